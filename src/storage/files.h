#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarnwick {

// Whether anything stands at the path, a broken link included.
bool path_exists(const std::filesystem::path& path);

// Throws Error "'<path>' <what>: <the system's text for error_number>".
[[noreturn]] void throw_file_error(const std::filesystem::path& path, std::string_view what,
                                   int error_number);

// Asks the disk to keep the folder's entries (files created or renamed in it); best effort.
void sync_folder(const std::filesystem::path& folder);

// The most a file of the settings folder may hold: far above any systems file, listing cache
// or journal.
inline constexpr std::size_t kMaxReadFileSize = std::size_t{64} << 20;

// The whole content of a regular file of at most `max_size` bytes. A symbolic link is not
// followed and a FIFO or device is not waited for: each fails like a file that cannot be read.
// Throws Error naming the file.
std::string read_file(const std::filesystem::path& path, std::size_t max_size = kMaxReadFileSize);

// Creates the folder readable by its owner only (0700), the folders above it with the usual
// rights; an existing folder loses any access rights of group and others. A symbolic link in the
// folder's place is neither followed nor changed. Throws Error naming the folder when it cannot
// be created or is such a link.
void create_private_directory(const std::filesystem::path& folder, bool with_parents = false);

// Replaces the file with `content`: the bytes go to a temporary file in the same folder, reach the
// disk, and only then is the temporary renamed over the target, so that a crash or a full disk
// leaves either the old file or the new one, never a part of it. The new file is readable by its
// owner only (0600), whatever the rights of the file it replaces. Throws Error on failure; the
// target is then unchanged and no temporary is left behind.
void write_file_atomically(const std::filesystem::path& target, std::string_view content);

// Keeps the file under the first free name among "<name>.bak", "<name>.bak.1", ... in the same
// folder (an existing copy is never overwritten), readable by its owner only, and returns that
// path. Throws Error on failure.
std::filesystem::path keep_file_aside(const std::filesystem::path& file);

// Prints one line on standard output, the way storage reports its failures.
void print_storage_line(std::string_view line);

}  // namespace tarnwick
