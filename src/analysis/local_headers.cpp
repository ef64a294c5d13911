/*
 * Checks, from the raw bytes alone, that a zip archive's local headers match its central
 * directory. It first finds the end-of-directory record that ends the archive exactly, and gives
 * up on ZIP64, multi-disk or inconsistent directories. It then walks the central records in order,
 * checks each name against the given path, and compares that entry's local header field by field.
 * Each comparison yields an Agreement: agrees moves on, differs names the entry, and unsure
 * returns the default result. Record reads little-endian values without bounds checks, so every
 * caller first proves the bytes exist.
 */
#include "analysis/local_headers.h"

#include <cstdint>
#include <optional>

namespace tarnwick {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralRecord = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralRecordSize = 46;
constexpr std::size_t kEndOfDirectorySize = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
constexpr std::uint16_t kWinZipAesMethod = 99;
constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kWinZipAesField = 0x9901;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;

// Little-endian fields at fixed places of a record that is known to lie within the bytes.
class Record {
public:
    explicit Record(const char* at) : at_(reinterpret_cast<const unsigned char*>(at)) {}
    std::uint16_t u16(std::size_t offset) const {
        // Low byte first: the bytes 0x50 0x4b give 0x4b50.
        return static_cast<std::uint16_t>(at_[offset] | at_[offset + 1] << 8);
    }
    std::uint32_t u32(std::size_t offset) const {
        return std::uint32_t{u16(offset)} | std::uint32_t{u16(offset + 2)} << 16;
    }

private:
    const unsigned char* at_;
};

// The end-of-directory record that ends the archive exactly, its comment included.
std::optional<std::size_t> end_of_directory(std::string_view archive) {
    if (archive.size() < kEndOfDirectorySize) {
        return std::nullopt;
    }
    const std::size_t last = archive.size() - kEndOfDirectorySize;
    // The comment may be up to 65535 bytes long, so the record starts no earlier than last minus
    // that. The start is clamped at 0 for short archives.
    const std::size_t first = last > kLongestComment ? last - kLongestComment : 0;
    // Walks backwards from last down to first inclusive. The at-- > first form stops without
    // unsigned wraparound when first is 0.
    for (std::size_t at = last + 1; at-- > first;) {
        const Record record(archive.data() + at);
        // The signature must also carry a comment length that reaches exactly to the archive's
        // end. This rejects the same four bytes occurring inside data or a comment.
        if (record.u32(0) == kEndOfDirectory &&
            at + kEndOfDirectorySize + record.u16(20) == archive.size()) {
            return at;
        }
    }
    return std::nullopt;
}

enum class Agreement : std::uint8_t { agrees, differs, unsure };

// Extra fields that fill their area exactly, none of a kind that libzip reads for itself.
Agreement plain_extra_fields(std::string_view fields) {
    while (!fields.empty()) {
        // Fewer than four bytes cannot hold a field's id and length, so the fields do not fill
        // their area.
        if (fields.size() < 4) {
            return Agreement::differs;
        }
        const Record field(fields.data());
        const std::size_t length = field.u16(2);
        // Tested before the length check, so a truncated ZIP64 or AES field still yields unsure
        // rather than differs.
        if (field.u16(0) == kZip64Field || field.u16(0) == kWinZipAesField) {
            return Agreement::unsure;
        }
        if (fields.size() < 4 + length) {
            return Agreement::differs;
        }
        fields.remove_prefix(4 + length);
    }
    return Agreement::agrees;
}

// The local header at `offset` against its central record; the entry's data must end before
// the central directory.
Agreement local_header_agrees(std::string_view archive, const Record& central,
                              std::string_view name, std::size_t directory_offset) {
    const std::size_t offset = central.u32(42);
    // The second test runs only once offset is at most directory_offset, so the subtraction cannot
    // wrap.
    if (offset > directory_offset || directory_offset - offset < kLocalHeaderSize) {
        return Agreement::differs;
    }
    const Record local(archive.data() + offset);
    const std::size_t name_length = local.u16(26);
    const std::size_t extra_length = local.u16(28);
    const std::size_t compressed = central.u32(20);
    // The name, the extra fields and the compressed data must all fit between the local header and
    // the directory.
    if (local.u32(0) != kLocalHeader ||
        directory_offset - offset - kLocalHeaderSize < name_length + extra_length + compressed) {
        return Agreement::differs;
    }
    // Compares the version needed (the local one may be lower), the flags, the method and the DOS
    // time and date together as one 32-bit value.
    const bool same_header = local.u16(4) <= central.u16(6) && local.u16(6) == central.u16(8) &&
                             local.u16(8) == central.u16(10) && local.u32(10) == central.u32(12);
    const bool same_sizes = local.u32(14) == central.u32(16) && local.u32(18) == compressed &&
                            local.u32(22) == central.u32(24);
    // Written before the data was known: the sizes follow the data instead.
    const bool sizes_follow = (local.u16(6) & kDataDescriptorFlag) != 0 && local.u32(14) == 0 &&
                              local.u32(18) == 0 && local.u32(22) == 0;
    const std::size_t name_at = offset + kLocalHeaderSize;
    // Checked before any comparison, so an entry with ZIP64 local sizes ends as unsure, never as
    // differs.
    if (local.u32(18) == kZip64Marker || local.u32(22) == kZip64Marker) {
        return Agreement::unsure;
    }
    if (!same_header || !(same_sizes || sizes_follow) ||
        archive.substr(name_at, name_length) != name) {
        return Agreement::differs;
    }
    return plain_extra_fields(archive.substr(name_at + name_length, extra_length));
}

}  // namespace

LocalHeaderCheck check_local_headers(std::string_view archive,
                                     const std::vector<std::string>& paths) {
    // The default value: agree is false and no damaged entry is named.
    const LocalHeaderCheck unsure;
    const std::optional<std::size_t> end = end_of_directory(archive);
    if (!end) {
        return unsure;
    }
    const Record directory_end(archive.data() + *end);
    const std::size_t entries = directory_end.u16(10);
    const std::size_t directory_size = directory_end.u32(12);
    const std::size_t directory_offset = directory_end.u32(16);
    // A ZIP64 locator is 20 bytes long and sits directly before the end record.
    const bool zip64_locator =
        *end >= 20 && Record(archive.data() + *end - 20).u32(0) == kZip64Locator;
    // The disk numbers must be zero and the entry counts must match the paths. The directory must
    // also end exactly where the end record starts.
    if (zip64_locator || directory_end.u16(4) != 0 || directory_end.u16(6) != 0 ||
        directory_end.u16(8) != entries || entries != paths.size() || directory_offset > *end ||
        *end - directory_offset != directory_size) {
        return unsure;
    }
    std::size_t at = directory_offset;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (*end - at < kCentralRecordSize) {
            return unsure;
        }
        const Record central(archive.data() + at);
        const std::size_t name_length = central.u16(28);
        // The record's fixed 46 bytes plus its name, extra field and comment lengths.
        const std::size_t record_size =
            kCentralRecordSize + name_length + central.u16(30) + central.u16(32);
        // Gives up on AES entries, on a nonzero starting disk and on ZIP64 markers in the sizes or
        // the offset.
        if (central.u32(0) != kCentralRecord || *end - at < record_size ||
            central.u16(10) == kWinZipAesMethod || central.u16(34) != 0 ||
            central.u32(20) == kZip64Marker || central.u32(24) == kZip64Marker ||
            central.u32(42) == kZip64Marker) {
            return unsure;
        }
        const std::string_view name = archive.substr(at + kCentralRecordSize, name_length);
        if (name != paths[index]) {
            return unsure;
        }
        switch (local_header_agrees(archive, central, name, directory_offset)) {
            case Agreement::agrees:
                break;
            case Agreement::differs:
                // All earlier entries agreed, so index is the first entry that plainly differs.
                return {false, index};
            case Agreement::unsure:
                return unsure;
        }
        at += record_size;
    }
    // Agrees only when the records fill the directory exactly. Leftover bytes give false with no
    // damaged entry named.
    return {at == *end, std::nullopt};
}

}  // namespace tarnwick
