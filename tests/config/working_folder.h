#pragma once

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "tests/config/enter_folder.h"

namespace VTR {

// While it lives, every write that would make a file larger than bytes fails as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
        const rlimit limit{bytes, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

// A fresh folder of its own in the temporary folder, named "<prefix>XXXXXX" so that no two
// tests, runs or processes share one; it goes away with everything in it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const char* prefix = "vtr-") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a folder like " << pattern;
            return;
        }
        folder = pattern;
    }
    ~TemporaryFolder() {
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when it could not be made.
    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

// Each test runs in a fresh temporary folder, since the configuration files live in the
// working folder; the folder and everything in it go away afterwards.
class WorkingFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::filesystem::current_path().string();
        made.emplace("vtr-config-");
        folder = made->path().string();
        ASSERT_FALSE(folder.empty());
        // Nothing may run while the working folder is anywhere else.
        ASSERT_TRUE(enterFolder(folder));
        ASSERT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder));
    }

    void TearDown() override {
        EXPECT_TRUE(enterFolder(home));
        made.reset();
    }

    static void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }

    // At most 64 KiB, so that a file wrongly left linked to /dev/full fails a test, not hangs it.
    static std::string readFile(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        std::string text(1 << 16, '\0');
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(file.gcount()));
        return text;
    }

    static bool exists(const std::string& name) { return std::filesystem::exists(name); }

    // Names in the working folder, to show that nothing (a temporary) was left behind.
    static std::set<std::string> entries() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string home;
    std::string folder;

private:
    std::optional<TemporaryFolder> made;
};

}  // namespace VTR
