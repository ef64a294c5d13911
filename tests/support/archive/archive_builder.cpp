/*
 * Builds ZIP archives in memory through libzip, reads them back as (name, content) pairs, and
 * patches single fields of a built archive to damage it in controlled ways. build() writes every
 * recorded entry into a growable libzip buffer in one zip_close, then copies that buffer out. Each
 * damage function finds its entry with locate_entry, which walks the central directory from the
 * end record. It then rewrites little-endian fields with write_le, and all of them take the
 * archive by value and return the changed copy.
 */
#include "archive_builder.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tarnwick::testkit {
namespace {

// Standard ZIP signatures and fixed record sizes, not counting the variable-length name, extra and
// comment fields that follow each record.
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectorySignature = 0x06054b50;
constexpr std::size_t kEndOfCentralDirectorySize = 22;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr time_t kFixedModificationTime = 1700000000;  // keeps built archives reproducible

// Assembles a little-endian number from the last byte down, so the bytes 50 4b 05 06 read as
// 0x06054b50; reading past the end throws std::invalid_argument.
std::uint32_t read_le(const std::string& bytes, std::size_t offset, int width) {
    if (offset + static_cast<std::size_t>(width) > bytes.size()) {
        throw std::invalid_argument("archive structure out of range");
    }
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value =
            (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Writes the low byte first, with no bounds check; every caller writes inside fields that read_le
// or the fixed-size end record already covered.
void write_le(std::string& bytes, std::size_t offset, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// Where one entry's headers and data lie in a built archive.
struct EntryLayout {
    std::size_t central_header;
    std::size_t local_header;
    std::size_t data_offset;
    std::size_t compressed_size;
};

// Assumes the end record is the archive's last 22 bytes, which holds only when the archive has no
// comment. It reads the entry count at offset 10 and the directory start at offset 16, then steps
// through the central headers. Each header spans 46 bytes plus its name, extra and comment
// lengths, so a header with only a 5-byte name advances the cursor by 51. The first header whose
// name matches byte for byte wins.
EntryLayout locate_entry(const std::string& archive, std::string_view path) {
    if (archive.size() < kEndOfCentralDirectorySize) {
        throw std::invalid_argument("not an archive");
    }
    const std::size_t end_record = archive.size() - kEndOfCentralDirectorySize;
    if (read_le(archive, end_record, 4) != kEndOfCentralDirectorySignature) {
        throw std::invalid_argument("archive has a comment or is damaged");
    }
    const std::uint32_t entry_count = read_le(archive, end_record + 10, 2);
    std::size_t header = read_le(archive, end_record + 16, 4);
    for (std::uint32_t i = 0; i < entry_count; ++i) {
        if (read_le(archive, header, 4) != kCentralHeaderSignature) {
            throw std::invalid_argument("damaged central directory");
        }
        const std::size_t name_length = read_le(archive, header + 28, 2);
        const std::size_t extra_length = read_le(archive, header + 30, 2);
        const std::size_t comment_length = read_le(archive, header + 32, 2);
        const std::string_view name(archive.data() + header + kCentralHeaderSize, name_length);
        if (name == path) {
            const std::size_t local = read_le(archive, header + 42, 4);
            // Data starts after the 30-byte local header plus the local name and extra fields,
            // whose lengths can differ from the central ones; the size returned is the compressed
            // size at central offset 20.
            const std::size_t data = local + kLocalHeaderSize + read_le(archive, local + 26, 2) +
                                     read_le(archive, local + 28, 2);
            return {header, local, data, read_le(archive, header + 20, 4)};
        }
        header += kCentralHeaderSize + name_length + extra_length + comment_length;
    }
    throw std::invalid_argument("archive holds no entry " + std::string(path));
}

struct ZipDeleter {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

[[noreturn]] void fail(const char* what, zip_t* archive) {
    throw std::runtime_error(std::string(what) + ": " + zip_strerror(archive));
}

// Copies the written archive out in 64 KiB reads, which needs the source to stay alive past
// zip_close; a read error ends the loop and throws once the source is closed.
std::string read_source(zip_source_t* source) {
    if (zip_source_open(source) < 0) {
        throw std::runtime_error(std::string("cannot reopen the written archive: ") +
                                 zip_error_strerror(zip_source_error(source)));
    }
    std::string bytes;
    char chunk[65536];
    zip_int64_t n = 0;
    while ((n = zip_source_read(source, chunk, sizeof chunk)) > 0) {
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    zip_source_close(source);
    if (n < 0) {
        throw std::runtime_error("cannot read the written archive");
    }
    return bytes;
}

}  // namespace

ArchiveBuilder& ArchiveBuilder::add(std::string path, std::string bytes, Compression compression) {
    entries_.push_back({std::move(path), std::move(bytes), compression, std::nullopt});
    return *this;
}

ArchiveBuilder& ArchiveBuilder::add_encrypted(std::string path, std::string bytes,
                                              std::string password) {
    entries_.push_back(
        {std::move(path), std::move(bytes), Compression::deflated, std::move(password)});
    return *this;
}

std::string ArchiveBuilder::build() const {
    if (entries_.empty()) {
        // libzip deletes an archive left without entries instead of writing one.
        std::string empty(kEndOfCentralDirectorySize, '\0');
        write_le(empty, 0, kEndOfCentralDirectorySignature, 4);
        return empty;
    }
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceDeleter> source(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!source) {
        throw std::runtime_error("cannot create an archive buffer");
    }
    std::unique_ptr<zip_t, ZipDeleter> archive(
        zip_open_from_source(source.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        throw std::runtime_error("cannot create an archive");
    }
    zip_source_keep(source.get());  // the archive's close would free it otherwise

    for (const Entry& entry : entries_) {
        zip_source_t* data =
            zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        if (data == nullptr) {
            fail("cannot add entry data", archive.get());
        }
        const zip_int64_t index =
            zip_file_add(archive.get(), entry.path.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // On a failed add the source was not taken by the archive, so it is freed here before
            // throwing.
            zip_source_free(data);
            fail("cannot add entry", archive.get());
        }
        const auto i = static_cast<zip_uint64_t>(index);
        const zip_int32_t method =
            entry.compression == Compression::stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive.get(), i, method, 0) < 0 ||
            zip_file_set_mtime(archive.get(), i, kFixedModificationTime, 0) < 0) {
            fail("cannot set entry properties", archive.get());
        }
        if (entry.password && zip_file_set_encryption(archive.get(), i, ZIP_EM_TRAD_PKWARE,
                                                      entry.password->c_str()) < 0) {
            fail("cannot encrypt entry", archive.get());
        }
    }
    // Compression and encryption run inside zip_close; on failure the archive stays open and its
    // unique_ptr discards it.
    if (zip_close(archive.get()) < 0) {
        fail("cannot write archive", archive.get());
    }
    archive.release();  // zip_close freed it
    return read_source(source.get());
}

std::string make_archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    ArchiveBuilder builder;
    for (const auto& [path, bytes] : entries) {
        builder.add(path, bytes);
    }
    return builder.build();
}

std::vector<std::pair<std::string, std::string>> read_archive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // Empty input is refused before libzip sees it; once the archive is open it owns the source,
    // and zip_discard frees both.
    zip_source_t* source =
        bytes.empty() ? nullptr : zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (zip == nullptr) {
        if (source != nullptr) {
            zip_source_free(source);
        }
        throw std::invalid_argument("not a zip archive");
    }
    std::vector<std::pair<std::string, std::string>> entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        std::string content;
        // Any failure to stat, open or read all stat.size bytes of an entry makes the whole call
        // throw, so no partial list is returned.
        bool read = zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
                    (file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0)) != nullptr;
        if (read) {
            content.resize(static_cast<std::size_t>(stat.size));
            read =
                zip_fread(file, content.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
            zip_fclose(file);
        }
        if (!read) {
            zip_discard(zip);
            throw std::invalid_argument("archive entry cannot be read");
        }
        entries.emplace_back(stat.name, std::move(content));
    }
    zip_discard(zip);
    return entries;
}

std::string corrupt_entry_data(std::string archive, std::string_view path) {
    const EntryLayout entry = locate_entry(archive, path);
    if (entry.compressed_size == 0) {
        throw std::invalid_argument("entry has no data to damage");
    }
    // Changes at most four bytes from the middle of the compressed data and never goes past its
    // end: data at 100 with 10 bytes changes bytes 105 to 108, and a single byte changes only
    // itself.
    const std::size_t middle = entry.data_offset + entry.compressed_size / 2;
    const std::size_t end = std::min(middle + 4, entry.data_offset + entry.compressed_size);
    for (std::size_t i = middle; i < end; ++i) {
        archive[i] = static_cast<char>(archive[i] ^ 0x5a);
    }
    return archive;
}

std::string set_declared_size(std::string archive, std::string_view path, std::uint32_t size) {
    const EntryLayout entry = locate_entry(archive, path);
    // The uncompressed size sits at offset 24 of the central header and offset 22 of the local
    // one; the compressed size and checksum stay as they were.
    write_le(archive, entry.central_header + 24, size, 4);
    write_le(archive, entry.local_header + 22, size, 4);
    return archive;
}

std::string set_compression_method(std::string archive, std::string_view path,
                                   std::uint16_t method) {
    const EntryLayout entry = locate_entry(archive, path);
    write_le(archive, entry.central_header + 10, method, 2);
    write_le(archive, entry.local_header + 8, method, 2);
    return archive;
}

std::string corrupt_local_header(std::string archive, std::string_view path) {
    const EntryLayout entry = locate_entry(archive, path);
    // The central directory still points at this header, so only a reader that follows it there
    // notices the damage.
    write_le(archive, entry.local_header, 0, 4);
    return archive;
}

std::string set_local_name_length(std::string archive, std::string_view path,
                                  std::uint16_t length) {
    const EntryLayout entry = locate_entry(archive, path);
    // Only the local copy changes, so the two name lengths disagree and a reader's computed data
    // offset shifts by the difference.
    write_le(archive, entry.local_header + 26, length, 2);
    return archive;
}

std::string clear_utf8_flag(std::string archive, std::string_view path) {
    const EntryLayout entry = locate_entry(archive, path);
    constexpr std::uint32_t kUtf8NameFlag = 1u << 11;
    // Bit 11 of the general-purpose flags sits at offset 8 in the central header and offset 6 in
    // the local one; the other flag bits are kept.
    for (const std::size_t flags : {entry.central_header + 8, entry.local_header + 6}) {
        write_le(archive, flags, read_le(archive, flags, 2) & ~kUtf8NameFlag, 2);
    }
    return archive;
}

std::string truncate_archive(std::string archive, std::size_t length) {
    archive.resize(std::min(length, archive.size()));
    return archive;
}

}  // namespace tarnwick::testkit
