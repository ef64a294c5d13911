#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/text_readings.h"
#include "core/error.h"

struct zip;

namespace tarnwick {

// An entry was opened but its content could not be taken as text: damaged data, a checksum
// or size mismatch, or bytes that are not UTF-8; every other reader failure is a plain Error.
class UnreadableEntry : public Error {
public:
    using Error::Error;
};

// The most bytes an entry may inflate to: far above any real flow file, schema or script, and
// low enough that a small archive cannot make the program take gigabytes of memory.
inline constexpr std::size_t kMaxEntrySize = std::size_t{256} << 20;

// Read-only view of a flow's ZIP archive over bytes that the caller keeps alive; the bytes are
// never copied. Entries are numbered in central-directory order.
class FlowArchive {
public:
    // Throws Error when the bytes are not a readable ZIP archive. An entry that inflates to more
    // than `max_entry_size` bytes fails its read with an Error naming the limit.
    explicit FlowArchive(std::string_view bytes, std::size_t max_entry_size = kMaxEntrySize);
    ~FlowArchive();
    FlowArchive(const FlowArchive&) = delete;
    FlowArchive& operator=(const FlowArchive&) = delete;

    std::size_t entry_count() const { return paths_.size(); }
    const std::string& path(std::size_t index) const { return paths_[index]; }
    // The first entry stored under exactly this path; linear in the number of entries.
    std::optional<std::size_t> find(std::string_view path) const;
    // The entry's uncompressed size as the central directory states it; 0 when it states none.
    std::uint64_t entry_size(std::size_t index) const;

    // The entry's whole content, checked to be UTF-8. The view stays valid until the next read.
    // Throws Error when the entry cannot be opened (damaged header, encryption, unsupported
    // method) and UnreadableEntry when its content cannot be read in full or is not UTF-8.
    std::string_view read_text(std::size_t index);
    // The entry's whole content as stored, in whatever encoding; otherwise like read_text.
    std::string_view read_bytes(std::size_t index);
    // The readings of the entry's whole content that a search for names considers
    // (TextReadings). They stay valid until the next read. Throws like read_bytes.
    const TextReadings& read_searchable(std::size_t index);
    // The same for an entry that must be UTF-8 text; throws like read_text.
    const TextReadings& read_searchable_text(std::size_t index);

private:
    struct ZipCloser {
        void operator()(zip* archive) const;
    };
    // Opens the bytes with libzip, with the given extra checks (ZIP_CHECKCONS or none); a
    // failure names `damaged_entry` when it is known.
    static std::unique_ptr<zip, ZipCloser> open_archive(std::string_view bytes, int checks,
                                                        const std::string* damaged_entry = nullptr);
    // The German text of libzip's last error on the archive.
    std::string archive_error() const;
    void read_paths();
    void read_content(std::size_t index);

    std::unique_ptr<zip, ZipCloser> archive_;
    std::vector<std::string> paths_;
    std::unique_ptr<char[]> buffer_;  // reused by every read, grown on demand
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
    TextReadings readings_;  // of the last searchable text
    std::size_t max_entry_size_;
};

}  // namespace tarnwick
