#include <windows.h>

#include <cstdio>
#include <string>

#include "app/files_folder.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/start_window.h"
#include "app/start_with_windows.h"
#include "app/working_folder.h"
#include "config/file_kind.h"
#include "config/settings.h"
#include "core/log.h"
#include "core/main_loop.h"
#include "input/backend_choice.h"
#include "input/joystick_bank.h"

namespace {

// A start of the same folder that runs already: its window comes forward, and it may still be
// building it.
int handOverToRunningStart(const VTR::FolderInstance& instance) {
    for (int tries = 0; tries < 50 && !instance.bringRunningWindowForward(); ++tries) {
        Sleep(100);
    }
    return 0;
}

// Where the files are kept, when it is not the folder the user started in, or on the first
// start.
void sayFilesFolder(bool firstStart) {
    std::string text = VTR::movedFilesText();
    if (text.empty() && firstStart) {
        text = VTR::filesFolderText();
    }
    if (!text.empty()) {
        std::printf("%s\n", text.c_str());
        VTR::logMessage(1, text);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    // Trace and error lines are read through pipes when redirected; keep them prompt and in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Windows starts a Run entry in its own folder; the entry names the folder to go back to.
    const std::string startFolder = VTR::folderOfStartCommand(commandLine ? commandLine : "");
    if (!startFolder.empty()) {
        VTR::enterWorkingFolder(startFolder);
    }
    const VTR::FilesFolder folder = VTR::settleFilesFolder();
    const VTR::FolderInstance folderInstance(folder.path);
    if (!folderInstance.isFirst()) {
        return handOverToRunningStart(folderInstance);
    }
    const bool firstStart = VTR::fileKind("vantrel.ini") == VTR::FileKind::missing;
    if (VTR::startWindowedProgram(instance, showCommand) != 0) {
        // The program opens no console: the error stream is seen only when redirected.
        MessageBoxA(nullptr, "Vantrel cannot start: its window could not be created.", "Vantrel",
                    MB_OK | MB_ICONERROR);
        VTR::closeMainWindow();
        return 1;
    }
    folderInstance.markWindow(VTR::mainWindow.getWindowHandle());
    sayFilesFolder(firstStart);
    VTR::chooseBackends(VTR::settings->getInjector(), VTR::settings->getKeyboardLayout(),
                        VTR::settings->getJoystick());
    while (VTR::running) {
        VTR::runOnce();
    }
    VTR::closeMainWindow();
    VTR::closePlatformInputInjector();
    // Its joysticks close through the device I/O, a static made after this global and so
    // destroyed before it.
    VTR::joystickBank.reset();
    return 0;
}
