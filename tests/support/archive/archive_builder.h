#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick::testkit {

enum class Compression { stored, deflated };

// Builds a ZIP archive in memory, entries in the order they were added (which is also the
// order of the central directory). Uses libzip, so the result is what a real writer produces.
class ArchiveBuilder {
public:
    ArchiveBuilder& add(std::string path, std::string bytes,
                        Compression compression = Compression::deflated);
    // Encrypts the entry with traditional PKWARE encryption (the one method every libzip
    // build can write).
    ArchiveBuilder& add_encrypted(std::string path, std::string bytes, std::string password);
    std::string build() const;

private:
    struct Entry {
        std::string path;
        std::string bytes;
        Compression compression;
        std::optional<std::string> password;
    };
    std::vector<Entry> entries_;
};

// Builds an archive from (path, bytes) pairs, all deflated.
std::string make_archive(const std::vector<std::pair<std::string, std::string>>& entries);

// The entries of an archive held in memory, in central-directory order; throws
// std::invalid_argument when the bytes are no archive or an entry cannot be read.
std::vector<std::pair<std::string, std::string>> read_archive(std::string_view bytes);

// Damage applied to built archive bytes; each names the entry by its path and throws
// std::invalid_argument when the archive does not hold it.

// Flips bytes in the middle of the entry's stored data: a deflated entry then fails to inflate
// or fails its checksum, a stored entry fails its checksum. Only the final read notices.
std::string corrupt_entry_data(std::string archive, std::string_view path);
// Writes another uncompressed size into the entry's local and central headers.
std::string set_declared_size(std::string archive, std::string_view path, std::uint32_t size);
// Writes another compression method into the entry's local and central headers.
std::string set_compression_method(std::string archive, std::string_view path,
                                   std::uint16_t method);
// Overwrites the signature of the entry's local header.
std::string corrupt_local_header(std::string archive, std::string_view path);
// Writes another name length into the entry's local header only.
std::string set_local_name_length(std::string archive, std::string_view path, std::uint16_t length);
// Clears the "name is UTF-8" flag in both of the entry's headers, as archivers do that write
// UTF-8 names without saying so.
std::string clear_utf8_flag(std::string archive, std::string_view path);
// Keeps only the first `length` bytes.
std::string truncate_archive(std::string archive, std::size_t length);

}  // namespace tarnwick::testkit
