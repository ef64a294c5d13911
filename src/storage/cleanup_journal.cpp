/*
 * Writes the journal of clean-ups and restores as one ASCII JSON object per line, appended to a
 * 0600 file with one open, write loop, fsync and close per line. The line_for overloads build each
 * kind on a common start (kind, format, time, run id) and, for run lines, the flow. The append
 * methods stamp the clock's UTC time and make sure the settings folder exists. They turn any
 * exception into a printed line and a JournalAppend that carries the message. A process-wide mutex
 * orders this process's appends, and O_APPEND puts each write at the file's current end.
 */
#include "storage/cleanup_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>

#include "core/error.h"
#include "core/translated.h"
#include "core/url_user_info.h"
#include "storage/files.h"
#include "storage/journal_keys.h"

namespace tarnwick {

namespace {

using Json = nlohmann::ordered_json;
namespace key = journal_keys;

constexpr mode_t kFileMode = 0600;

// Starting from an empty array writes an empty vector as [] rather than null.
Json names(const std::vector<std::string>& values) {
    Json list = Json::array();
    for (const std::string& value : values) {
        list.push_back(value);
    }
    return list;
}

// ASCII only, with \uXXXX escapes; a byte that is not UTF-8 becomes U+FFFD rather than costing
// the line.
std::string ascii_line(const Json& line) {
    // An indent of -1 gives a single line, and ensure_ascii escapes everything beyond ASCII; the
    // newline ends the JSONL record.
    return line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
}

class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (value_ >= 0) {
            ::close(value_);
        }
    }
    int get() const { return value_; }
    // Closes now so that the result can be checked, and sets the value to -1 so the destructor
    // does not close the number a second time.
    int release_and_close() {
        const int result = ::close(value_);
        value_ = -1;
        return result;
    }

private:
    int value_;
};

// Appends `line` at the end of the file. The file is only ever appended to: a short write is
// finished with a further write, and when that fails the line is left torn for the reader to
// skip (see read_journal). Cutting the file back could cut a line that another writer appended
// meanwhile.
void append_line(const std::filesystem::path& file, const std::string& line) {
    // Lines of this process go out one after the other, so a finished short write stays whole.
    static std::mutex appending;
    const std::lock_guard lock(appending);
    const std::string cannot_write =
        filled(QCoreApplication::translate("Storage", "kann nicht geschrieben werden"));
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link; a new file
    // is created with 0600.
    Descriptor descriptor(
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    if (descriptor.get() < 0) {
        throw_file_error(file, cannot_write, errno);
    }
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0) {
        throw_file_error(file, cannot_write, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw Error(
            filled(QCoreApplication::translate("Storage", "'%1' ist keine gewöhnliche Datei"),
                   file.string()));
    }
    // Masking with 07777 also compares the set-id and sticky bits, so a file with any other mode
    // is set back to 0600 before anything is written.
    if ((status.st_mode & 07777) != kFileMode && ::fchmod(descriptor.get(), kFileMode) != 0) {
        throw_file_error(file,
                         filled(QCoreApplication::translate(
                             "Storage", "Zugriffsrechte können nicht gesetzt werden")),
                         errno);
    }
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = ::write(descriptor.get(), line.data() + done, line.size() - done);
        // A write cut short by a signal is retried. One that writes nothing or fails throws with
        // the bytes written so far, as in "nur 40 von 100 Bytes", adding the system's error text
        // when there is one.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error_number = written < 0 ? errno : 0;
            const std::string torn = filled(
                QCoreApplication::translate("Storage", "'%1' %2: nur %3 von %4 Bytes geschrieben"),
                file.string(), cannot_write, done, line.size());
            throw Error(error_number != 0
                            ? filled(QCoreApplication::translate("Storage", "%1 (%2)"), torn,
                                     std::strerror(error_number))
                            : torn);
        }
        done += static_cast<std::size_t>(written);
    }
    // The line must reach the disk before the append counts as done; a failing close throws too.
    if (::fsync(descriptor.get()) != 0 || descriptor.release_and_close() != 0) {
        throw_file_error(file, cannot_write, errno);
    }
    // A size of zero when opened means the file may just have been created, so its folder is
    // synced to keep the new entry on disk.
    if (status.st_size == 0) {
        sync_folder(file.parent_path());
    }
}

// The members every line begins with, in this order; the kind first, where a reader finds the
// start of a line after a torn one.
Json line_start(const char* kind, UtcDateTime time, const std::string& run_id) {
    return Json{
        {key::kind, kind},
        {key::format, key::current_format},
        {key::time, CleanupJournal::format_utc(time)},
        {key::run_id, run_id},
    };
}

// The members every line of a run begins with: the start, then the flow.
Json line_head(const char* kind, UtcDateTime time, const std::string& run_id,
               const JournalFlow& flow) {
    Json line = line_start(kind, time, run_id);
    line[key::system_name] = flow.system_name;
    line[key::base_url] = without_user_info(flow.base_url);
    line[key::package_id] = flow.package_id;
    line[key::flow_id] = flow.flow_id;
    line[key::flow_name] = flow.flow_name;
    return line;
}

Json optional_text(const std::optional<std::string>& text) {
    // Absent text becomes null, so the key is written either way.
    return text ? Json(*text) : Json(nullptr);
}

}  // namespace

// file_ is built from settings_directory_, which is declared before it and so is already set, not
// from the moved-from parameter.
CleanupJournal::CleanupJournal(std::filesystem::path settings_directory,
                               std::shared_ptr<const Clock> clock)
    : settings_directory_(std::move(settings_directory)),
      file_(file_in(settings_directory_)),
      clock_(std::move(clock)) {}

std::filesystem::path CleanupJournal::file_in(const std::filesystem::path& settings_directory) {
    return settings_directory / "journal.jsonl";
}

template <typename Entry>
JournalAppend CleanupJournal::append_line_for(const Entry& entry) const {
    return append_text(line_for(entry, clock_->utc_now()));
}

JournalAppend CleanupJournal::append_text(const std::string& line) const {
    try {
        // The folder is created again on each append, so a settings folder removed meanwhile does
        // not stop the journal.
        create_private_directory(settings_directory_);
        append_line(file_, line);
        return {};
    } catch (const std::exception& failure) {
        print_storage_line(
            filled(QCoreApplication::translate(
                       "Storage", "Fehler beim Schreiben des Bereinigungsprotokolls: %1"),
                   failure.what()));
        // The message goes back in the result so the caller can record it; the printed line
        // reports it at once.
        return {failure.what()};
    }
}

JournalAppend CleanupJournal::append(const CleanupJournalEntry& entry) const {
    return append_line_for(entry);
}

JournalAppend CleanupJournal::append_start(const CleanupJournalStart& start) const {
    return append_line_for(start);
}

JournalAppend CleanupJournal::append_restore(const RestoreJournalEntry& entry) const {
    return append_line_for(entry);
}

JournalAppend CleanupJournal::append_interruption_noted(const std::string& run_id) const {
    // This line has only the common start, with no flow.
    return append_text(ascii_line(line_start(key::cleanup_interrupted, clock_->utc_now(), run_id)));
}

std::string CleanupJournal::format_utc(UtcDateTime time) {
    using namespace std::chrono;
    // floor, unlike truncation, keeps the time of day non-negative for times before the epoch. For
    // example, 3,723,456 ms after midnight prints as 01:02:03.456.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock_time{floor<milliseconds>(time - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()),
                  static_cast<long long>(clock_time.hours().count()),
                  static_cast<long long>(clock_time.minutes().count()),
                  static_cast<long long>(clock_time.seconds().count()),
                  static_cast<long long>(clock_time.subseconds().count()));
    return text;
}

std::string CleanupJournal::line_for(const CleanupJournalStart& start, UtcDateTime time) {
    Json line = line_head(key::cleanup_started, time, start.run_id, start.flow);
    line[key::backup_version] = start.backup_version;
    line[key::new_version] = start.new_version;
    line[key::planned] = names(start.planned);
    return ascii_line(line);
}

std::string CleanupJournal::line_for(const RestoreJournalEntry& entry, UtcDateTime time) {
    Json line = line_head(key::restore, time, entry.run_id, entry.flow);
    line[key::cleanup_run_id] = entry.cleanup_run_id;
    line[key::backup_version] = entry.backup_version;
    line[key::new_version] = entry.new_version;
    line[key::content_restored] = entry.content_restored;
    line[key::new_version_created] = entry.new_version_created;
    line[key::error] = optional_text(entry.error);
    return ascii_line(line);
}

std::string CleanupJournal::line_for(const CleanupJournalEntry& entry, UtcDateTime time) {
    Json deleted = Json::array();
    for (const auto& resource : entry.deleted) {
        // Each deletion is written as an object with its name and the type it was requested with.
        deleted.push_back({{key::name, resource.name}, {key::type, resource.type}});
    }
    // Failed and unknown deletions share this shape: the name and the error text.
    const auto with_errors = [](const std::vector<CleanupJournalEntry::Failed>& resources) {
        Json list = Json::array();
        for (const auto& resource : resources) {
            list.push_back({{key::name, resource.name}, {key::error, resource.error}});
        }
        return list;
    };
    Json line = line_head(key::cleanup, time, entry.run_id, entry.flow);
    line[key::analysed_version] = entry.analysed_version;
    line[key::completed] = entry.completed;
    line[key::abort_error] = optional_text(entry.abort_error);
    line[key::backup_version] = entry.backup_version;
    line[key::backup_created] = entry.backup_created;
    line[key::deleted] = std::move(deleted);
    line[key::failed] = with_errors(entry.failed);
    line[key::unknown] = with_errors(entry.unknown);
    line[key::skipped_in_use] = names(entry.skipped_in_use);
    line[key::skipped_missing] = names(entry.skipped_missing);
    line[key::new_version] = entry.new_version;
    line[key::new_version_created] = entry.new_version_created;
    line[key::new_version_unknown] = entry.new_version_unknown;
    line[key::new_version_error] = optional_text(entry.new_version_error);
    line[key::recheck_error] = optional_text(entry.recheck_error);
    line[key::journal_error] = optional_text(entry.journal_error);
    return ascii_line(line);
}

}  // namespace tarnwick
