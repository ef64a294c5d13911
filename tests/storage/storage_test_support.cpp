/*
 * Implements the test helpers: a folder made unique with mkdtemp and removed recursively on
 * destruction, byte-exact file reads and writes, the mode bits of a path itself, line splitting, a
 * search of the files storage writes, and a scoped file size limit. FileSizeLimit changes
 * process-wide state, the SIGXFSZ handler and RLIMIT_FSIZE, and puts both back in its destructor,
 * so it must end with the step it guards.
 */
#include "storage_test_support.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace tarnwick::testkit {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-storage-XXXXXX");
    // mkdtemp replaces the six X characters in place, which is why pattern is a mutable string
    // passed through data().
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Errors are ignored so the destructor never throws. A folder that cannot be removed is left
    // behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    // An unopened file inserts nothing, so a missing file reads as an empty string.
    content << stream.rdbuf();
    return content.str();
}

mode_t mode_of(const std::filesystem::path& path) {
    struct stat status {};
    // lstat reports the link itself rather than its target. A failure is recorded as a test
    // failure, and the zeroed status then gives mode 0.
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    return status.st_mode & 07777;
}

void write_bytes(const std::filesystem::path& file, const std::string& content) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << content;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops each newline, so a trailing newline does not add an empty last line.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::filesystem::path> storage_files_containing(const std::filesystem::path& folder,
                                                            const std::string& text) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        // Only gui_systems.json and cache_*.json files are searched. A .bak copy that still holds
        // an older secret therefore does not count.
        const bool written_by_storage =
            entry.is_regular_file() &&
            (name == "gui_systems.json" || (name.starts_with("cache_") && name.ends_with(".json")));
        if (written_by_storage && read_bytes(entry.path()).find(text) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // Without this the process would be ended by the signal instead of seeing the write fail.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The saved values let the destructor restore the hard and
    // soft limits as they were.
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    // The limit is lifted before the handler comes back, so the signal's default action never
    // returns while the low limit still holds.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
}

}  // namespace tarnwick::testkit
