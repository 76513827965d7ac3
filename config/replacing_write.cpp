#include "config/replacing_write.h"

#include "config/file_api.h"
#include "config/file_create.h"

namespace VTR {

namespace {

ReplacedFileSink replacedFileSink = nullptr;

}  // namespace

void setReplacedFileSink(ReplacedFileSink sink) {
    replacedFileSink = sink;
}

int writeReplacing(const std::string& fileName, const std::string& text, FileReaders readers) {
    const std::string temporary = fileName + ".tmp";
    FileApi& files = fileApi();
    // A temporary never outlives a call, so one standing there is stale (left by a crash, or
    // planted): it goes, and the exclusive create refuses whatever takes its place meanwhile.
    if (!files.remove(temporary.c_str()) || !writeNewFile(temporary.c_str(), text, readers)) {
        return 1;
    }
    if (files.replace(temporary.c_str(), fileName.c_str())) {
        if (replacedFileSink != nullptr) {
            replacedFileSink(fileName);
        }
        return 0;
    }
    files.remove(temporary.c_str());
    return 1;
}

}  // namespace VTR
