#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick::testkit {

// A fresh folder that is removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string read_bytes(const std::filesystem::path& file);
// The access rights of the path itself (a link is not followed).
mode_t mode_of(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& file, const std::string& content);

// Runs the action and returns the lines it printed on standard output.
template <typename Action>
std::vector<std::string> printed_lines(Action&& action);

std::vector<std::string> split_lines(const std::string& text);

// The files storage writes (systems file and listing caches) below the folder that contain the
// text.
std::vector<std::filesystem::path> storage_files_containing(const std::filesystem::path& folder,
                                                            const std::string& text);

template <typename Action>
std::vector<std::string> printed_lines(Action&& action) {
    ::testing::internal::CaptureStdout();
    action();
    return split_lines(::testing::internal::GetCapturedStdout());
}

// Makes every write past `bytes` into a file fail as on a full disk, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

}  // namespace tarnwick::testkit
