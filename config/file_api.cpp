/*
 * Gives callers one switchable set of file calls: the installed object if there is one, otherwise
 * an adapter that forwards to PlatformFiles.
 */
#include "config/file_api.h"

#include "config/platform_files.h"

namespace VTR {

namespace {

class PlatformFileApi final : public FileApi {
public:
    FileHandle createNew(const char* name, FileReaders readers) override {
        return PlatformFiles::createNew(name, readers);
    }
    bool writeText(FileHandle file, const std::string& text) override {
        return PlatformFiles::writeText(file, text);
    }
    bool flushToDisk(FileHandle file) override { return PlatformFiles::flushToDisk(file); }
    bool close(FileHandle file) override { return PlatformFiles::close(file); }
    bool remove(const char* name) override { return PlatformFiles::remove(name); }
    bool replace(const char* source, const char* target) override {
        return PlatformFiles::replace(source, target);
    }
};

FileApi* installedFileApi = nullptr;  // not owned

}  // namespace

FileApi& fileApi() {
    // Chosen anew at each call, so a change by setFileApi doesn't reach a reference obtained
    // earlier.
    return installedFileApi != nullptr ? *installedFileApi : platformFileApi();
}

void setFileApi(FileApi* api) {
    installedFileApi = api;
}

FileApi& platformFileApi() {
    // Built on first use and kept until the program exits, so the returned reference stays valid.
    static PlatformFileApi api;
    return api;
}

}  // namespace VTR
