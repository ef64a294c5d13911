/*
 * Opens a flow's ZIP archive from bytes in memory with libzip, and reads its entries into one
 * reusable buffer, checked against a size limit and their own headers. The constructor opens the
 * bytes without extra checks and lists every path. It then compares the local headers byte for
 * byte. Only when that comparison fails does it reopen with libzip's consistency check, so that
 * the error names the fault. Every read goes through read_content, which fills buffer_ and
 * length_. read_bytes and read_text return views into that buffer, and the searchable reads hand
 * those views to readings_, so each read invalidates the views of the one before.
 */
#include "analysis/flow_archive.h"

#include <zip.h>

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cstring>

#include "analysis/local_headers.h"
#include "analysis/utf8.h"
#include "analysis/zip_error_text.h"
#include "core/translated.h"

namespace tarnwick {
namespace {

// A lying size field must not make us allocate gigabytes before a byte has been inflated.
constexpr std::size_t kLargestUpFrontBuffer = std::size_t{64} << 20;
// This ratio caps the inflated size implied by the compressed size. It shapes only the first
// buffer, because the read loop grows the buffer when the entry turns out larger.
constexpr std::size_t kLargestDeflateRatio = 1032;
// This is the floor for a newly allocated buffer. Entries with no stated size or a tiny one still
// read in large chunks, and later small entries reuse the buffer instead of reallocating it.
constexpr std::size_t kSmallestBuffer = std::size_t{64} << 10;

// Wraps a path in the quotation marks that every message here uses.
std::string quoted(std::string_view path) {
    return filled(QCoreApplication::translate("FlowArchive", "„%1“"), path);
}

// Counts whole mebibytes, rounded down by the shift: 256 << 20 bytes gives 256, and one and a half
// mebibytes gives 1.
std::string in_mebibytes(std::size_t bytes) {
    return filled(QCoreApplication::translate("FlowArchive", "%1 MiB"), bytes >> 20);
}

// A limit of at least one mebibyte is stated in MiB and a smaller one in bytes, so that a limit
// below 1 MiB never shows as 0 MiB.
[[noreturn]] void throw_too_large(std::string_view path, std::size_t limit) {
    throw Error(filled(
        QCoreApplication::translate("FlowArchive",
                                    "Der Eintrag %1 ist entpackt größer als %2, die Grenze für "
                                    "einen Eintrag eines Artefakts."),
        quoted(path),
        limit >= (std::size_t{1} << 20)
            ? in_mebibytes(limit)
            : filled(QCoreApplication::translate("FlowArchive", "%1 Bytes"), limit)));
}

// Closes an opened entry when the unique_ptr in read_content leaves scope, including when a read
// throws.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

// zip_discard closes the archive without writing anything back, which fits an archive opened
// read-only over a buffer.
void FlowArchive::ZipCloser::operator()(zip* archive) const {
    zip_discard(archive);
}

FlowArchive::FlowArchive(std::string_view bytes, std::size_t max_entry_size)
    : max_entry_size_(max_entry_size) {
    // libzip opens an empty buffer as an archive without entries; a download without any
    // bytes is no archive.
    if (bytes.empty()) {
        throw Error(filled(QCoreApplication::translate(
            "FlowArchive", "Das Archiv des Artefakts ist leer und kein ZIP-Archiv.")));
    }
    // Every entry's local header must agree with its central directory record: libzip does not
    // look at a local header when it opens an entry, so a damaged one would otherwise be read
    // as if whole, or skipped, and its references lost. The bytes are compared here first; when
    // that cannot vouch for the archive, libzip checks it on a second open and names the fault.
    archive_ = open_archive(bytes, 0);
    // The paths come from the first, unchecked open. The second open below replaces only archive_,
    // and paths_ is not read again.
    read_paths();
    const LocalHeaderCheck check = check_local_headers(bytes, paths_);
    if (!check.agree) {
        // check.damaged_entry indexes paths_, which lets the second open's error name the entry
        // whose header disagrees.
        archive_ = open_archive(bytes, ZIP_CHECKCONS,
                                check.damaged_entry ? &paths_[*check.damaged_entry] : nullptr);
    }
}

std::unique_ptr<zip, FlowArchive::ZipCloser> FlowArchive::open_archive(
    std::string_view bytes, int checks, const std::string* damaged_entry) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source reads the caller's bytes in place. The 0 tells libzip not to free them,
    // because the caller keeps them alive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string reason = zip_error_text(zip_error_code_zip(&error));
        zip_error_fini(&error);
        throw Error(QCoreApplication::translate(
                        "FlowArchive", "Das Archiv des Artefakts kann nicht geöffnet werden: %1.")
                        .arg(QString::fromStdString(reason))
                        .toStdString());
    }
    // On success the archive owns the source and frees it on close. ZIP_RDONLY applies to every
    // open, and `checks` adds ZIP_CHECKCONS on the second open.
    std::unique_ptr<zip, ZipCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | checks, &error));
    if (!archive) {
        zip_source_free(source);  // not taken over by a failed open
        const std::string reason = zip_error_text(zip_error_code_zip(&error));
        zip_error_fini(&error);
        if (damaged_entry != nullptr) {
            throw Error(QCoreApplication::translate(
                            "FlowArchive",
                            "Das Archiv des Artefakts ist kein lesbares ZIP-Archiv: "
                            "der Kopf des Eintrags %1 ist beschädigt (%2).")
                            .arg(QString::fromStdString(quoted(*damaged_entry)),
                                 QString::fromStdString(reason))
                            .toStdString());
        }
        throw Error(QCoreApplication::translate(
                        "FlowArchive", "Das Archiv des Artefakts ist kein lesbares ZIP-Archiv: %1.")
                        .arg(QString::fromStdString(reason))
                        .toStdString());
    }
    // The error struct is released on every path: here, and before each throw above.
    zip_error_fini(&error);
    return archive;
}

void FlowArchive::read_paths() {
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    // zip_get_num_entries gives -1 on failure. Clamping keeps the reserve from turning that into a
    // huge unsigned size, and the loop then runs no times.
    paths_.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        // The path as stored, byte for byte, whatever the archive says of its encoding.
        const char* name =
            zip_get_name(archive_.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name == nullptr) {
            throw Error(filled(QCoreApplication::translate(
                                   "FlowArchive", "Das Archiv des Artefakts ist beschädigt: %1"),
                               archive_error()));
        }
        // The name is copied into a std::string, so paths_ does not depend on libzip's pointer.
        paths_.emplace_back(name);
    }
}

FlowArchive::~FlowArchive() = default;

std::string FlowArchive::archive_error() const {
    return zip_error_text(zip_error_code_zip(zip_get_error(archive_.get())));
}

// Among duplicate paths, std::find returns the lowest index, that is the first in
// central-directory order.
std::optional<std::size_t> FlowArchive::find(std::string_view path) const {
    const auto found = std::find(paths_.begin(), paths_.end(), path);
    if (found == paths_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - paths_.begin());
}

// The view covers length_ bytes of buffer_, which the next read overwrites or reallocates.
std::string_view FlowArchive::read_bytes(std::size_t index) {
    read_content(index);
    return {buffer_.get(), length_};
}

std::string_view FlowArchive::read_text(std::size_t index) {
    const std::string_view text = read_bytes(index);
    // find_invalid_utf8 yields the offset of the first bad byte, which the message reports as its
    // position.
    if (const auto bad = find_invalid_utf8(text)) {
        throw UnreadableEntry(
            filled(QCoreApplication::translate("FlowArchive",
                                               "Der Eintrag %1 ist kein gültiger UTF-8-Text "
                                               "(ungültiges Byte an Position %2)."),
                   quoted(paths_[index]), *bad));
    }
    return text;
}

const TextReadings& FlowArchive::read_searchable(std::size_t index) {
    readings_.read(read_bytes(index));
    return readings_;
}

const TextReadings& FlowArchive::read_searchable_text(std::size_t index) {
    readings_.read(read_text(index));
    return readings_;
}

std::uint64_t FlowArchive::entry_size(std::size_t index) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A failed stat and a missing size both give 0, so a caller cannot tell them apart from an
    // empty entry.
    if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) < 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        return 0;
    }
    return stat.size;
}

void FlowArchive::read_content(std::size_t index) {
    const auto zip_index = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_.get(), zip_index, 0, &stat) < 0) {
        throw Error(filled(QCoreApplication::translate(
                               "FlowArchive", "Der Eintrag %1 kann nicht geöffnet werden: %2"),
                           quoted(paths_[index]), archive_error()));
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), zip_index, 0));
    if (!file) {
        throw Error(filled(QCoreApplication::translate(
                               "FlowArchive", "Der Eintrag %1 kann nicht geöffnet werden: %2"),
                           quoted(paths_[index]), archive_error()));
    }
    const bool size_known = (stat.valid & ZIP_STAT_SIZE) != 0;
    // A stated size above the limit fails before anything is inflated.
    if (size_known && stat.size > max_entry_size_) {
        throw_too_large(paths_[index], max_entry_size_);
    }
    // The first buffer is the stated size, capped at 64 MiB, or 0 when no size is stated.
    std::size_t wanted = size_known ? std::min<std::size_t>(stat.size, kLargestUpFrontBuffer) : 0;
    // Inflating cannot grow data by more than about a thousand times.
    if ((stat.valid & ZIP_STAT_COMP_SIZE) != 0 && stat.comp_size < wanted / kLargestDeflateRatio) {
        // Take a stated size of 100 MiB with 10 000 compressed bytes. wanted starts at 67 108 864,
        // and its share per ratio is 65 027. Since 10 000 is below that, wanted becomes 10 320
        // 000, and the loop grows the buffer if the data is larger after all.
        wanted = static_cast<std::size_t>(stat.comp_size) * kLargestDeflateRatio;
    }
    // The extra byte lets an entry of exactly the stated size end on a zip_fread that returns 0,
    // without growing the buffer first. A buffer that is already big enough is kept.
    if (capacity_ < wanted + 1) {
        capacity_ = std::max(wanted + 1, kSmallestBuffer);
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    length_ = 0;
    while (true) {
        if (length_ > max_entry_size_) {
            // length_ is reset before throwing, so the buffer never counts a partly read entry as
            // content.
            length_ = 0;
            throw_too_large(paths_[index], max_entry_size_);
        }
        if (length_ == capacity_) {
            // One byte beyond the limit is enough to tell that the entry is too large.
            const std::size_t grown = std::min(capacity_ * 2, max_entry_size_ + 1);
            auto larger = std::make_unique_for_overwrite<char[]>(grown);
            std::memcpy(larger.get(), buffer_.get(), length_);
            buffer_ = std::move(larger);
            capacity_ = grown;
        }
        // Reads into the free tail of the buffer. libzip may return fewer bytes than asked, so the
        // loop repeats until a read returns 0.
        const zip_int64_t got = zip_fread(file.get(), buffer_.get() + length_, capacity_ - length_);
        if (got < 0) {
            const std::string reason =
                zip_error_text(zip_error_code_zip(zip_file_get_error(file.get())));
            length_ = 0;
            throw UnreadableEntry(filled(
                QCoreApplication::translate(
                    "FlowArchive", "Der Eintrag %1 kann nicht vollständig gelesen werden: %2"),
                quoted(paths_[index]), reason));
        }
        if (got == 0) {
            break;
        }
        length_ += static_cast<std::size_t>(got);
    }
    // libzip does not compare an inflated entry's length with its headers.
    if (size_known && length_ != stat.size) {
        // The count is saved for the message before length_ is reset.
        const std::size_t read = length_;
        length_ = 0;
        throw UnreadableEntry(
            filled(QCoreApplication::translate(
                       "FlowArchive",
                       "Der Eintrag %1 ist beschädigt: %2 Bytes statt der angegebenen %3 Bytes."),
                   quoted(paths_[index]), read, stat.size));
    }
}

}  // namespace tarnwick
