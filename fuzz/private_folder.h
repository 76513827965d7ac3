#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace VTR {

// Makes a temporary folder of this process the working folder for its lifetime, so the
// configuration files the code under test reads and writes never meet the user's, and puts
// the old one back afterwards: libFuzzer reads its corpus and writes its findings relative
// to the folder it was started in. The folder is made on first use and removed at exit.
class InPrivateFolder {
public:
    InPrivateFolder();
    ~InPrivateFolder();
    InPrivateFolder(const InPrivateFolder&) = delete;
    InPrivateFolder& operator=(const InPrivateFolder&) = delete;

private:
    std::filesystem::path home;
};

std::string readWholeFile(const std::string& name);
void writeWholeFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Names in the working folder, sorted.
std::vector<std::string> folderEntries();

}  // namespace VTR
