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

#include "core/error.h"
#include "core/translated.h"
#include "core/url_user_info.h"
#include "storage/files.h"

namespace tarnwick {

namespace {

using Json = nlohmann::ordered_json;

constexpr mode_t kFileMode = 0600;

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
    int release_and_close() {
        const int result = ::close(value_);
        value_ = -1;
        return result;
    }

private:
    int value_;
};

// Appends `line` in one write, so that the line is either whole in the file or not in it at
// all. A line left torn by an earlier crash is closed first, so that it cannot spoil this one.
void append_line(const std::filesystem::path& file, std::string line) {
    const std::string cannot_write =
        filled(QCoreApplication::translate("Storage", "kann nicht geschrieben werden"));
    Descriptor descriptor(
        ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode));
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
    if ((status.st_mode & 07777) != kFileMode && ::fchmod(descriptor.get(), kFileMode) != 0) {
        throw_file_error(file,
                         filled(QCoreApplication::translate(
                             "Storage", "Zugriffsrechte können nicht gesetzt werden")),
                         errno);
    }
    const off_t size_before = status.st_size;
    if (size_before > 0) {
        char last = '\n';
        if (::pread(descriptor.get(), &last, 1, size_before - 1) == 1 && last != '\n') {
            line.insert(line.begin(), '\n');
        }
    }
    ssize_t written = -1;
    do {
        written = ::write(descriptor.get(), line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        throw_file_error(file, cannot_write, errno);
    }
    if (static_cast<std::size_t>(written) != line.size()) {
        const int error_number = errno;
        // Nothing else appends to the journal, so cutting back to the old size removes exactly
        // the torn part.
        if (::ftruncate(descriptor.get(), size_before) != 0) {
            throw_file_error(file, cannot_write, errno);
        }
        const std::string torn = filled(
            QCoreApplication::translate("Storage", "'%1' %2: nur %3 von %4 Bytes geschrieben"),
            file.string(), cannot_write, written, line.size());
        throw Error(error_number != 0 ? filled(QCoreApplication::translate("Storage", "%1 (%2)"),
                                               torn, std::strerror(error_number))
                                      : torn);
    }
    if (::fsync(descriptor.get()) != 0 || descriptor.release_and_close() != 0) {
        throw_file_error(file, cannot_write, errno);
    }
    if (size_before == 0) {
        sync_folder(file.parent_path());
    }
}

// The members every line of a run begins with, in this order.
Json line_head(const char* kind, UtcDateTime time, const std::string& run_id,
               const JournalFlow& flow) {
    return Json{
        {"kind", kind},
        {"time", CleanupJournal::format_utc(time)},
        {"run_id", run_id},
        {"system_name", flow.system_name},
        {"base_url", without_user_info(flow.base_url)},
        {"package_id", flow.package_id},
        {"flow_id", flow.flow_id},
        {"flow_name", flow.flow_name},
    };
}

}  // namespace

CleanupJournal::CleanupJournal(std::filesystem::path settings_directory,
                               std::shared_ptr<const Clock> clock)
    : settings_directory_(std::move(settings_directory)),
      file_(settings_directory_ / "journal.jsonl"),
      clock_(std::move(clock)) {}

template <typename Entry>
bool CleanupJournal::append_line_for(const Entry& entry) const {
    try {
        const std::string line = line_for(entry, clock_->utc_now());
        create_private_directory(settings_directory_);
        append_line(file_, line);
        return true;
    } catch (const std::exception& failure) {
        print_storage_line(
            filled(QCoreApplication::translate(
                       "Storage", "Fehler beim Schreiben des Bereinigungsprotokolls: %1"),
                   failure.what()));
        return false;
    }
}

bool CleanupJournal::append(const CleanupJournalEntry& entry) const {
    return append_line_for(entry);
}

bool CleanupJournal::append_start(const CleanupJournalStart& start) const {
    return append_line_for(start);
}

bool CleanupJournal::append_restore(const RestoreJournalEntry& entry) const {
    return append_line_for(entry);
}

bool CleanupJournal::append_interruption_noted(const std::string& run_id) const {
    try {
        const Json line = {{"kind", "cleanup_interrupted"},
                           {"time", format_utc(clock_->utc_now())},
                           {"run_id", run_id}};
        create_private_directory(settings_directory_);
        append_line(file_, ascii_line(line));
        return true;
    } catch (const std::exception& failure) {
        print_storage_line(
            filled(QCoreApplication::translate(
                       "Storage", "Fehler beim Schreiben des Bereinigungsprotokolls: %1"),
                   failure.what()));
        return false;
    }
}

std::string CleanupJournal::format_utc(UtcDateTime time) {
    using namespace std::chrono;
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
    Json line = line_head("cleanup_started", time, start.run_id, start.flow);
    line["backup_version"] = start.backup_version;
    line["new_version"] = start.new_version;
    line["planned"] = names(start.planned);
    return ascii_line(line);
}

std::string CleanupJournal::line_for(const RestoreJournalEntry& entry, UtcDateTime time) {
    Json line = line_head("restore", time, entry.run_id, entry.flow);
    line["cleanup_run_id"] = entry.cleanup_run_id;
    line["backup_version"] = entry.backup_version;
    line["new_version"] = entry.new_version;
    line["content_restored"] = entry.content_restored;
    line["new_version_created"] = entry.new_version_created;
    line["error"] = entry.error ? Json(*entry.error) : Json(nullptr);
    return ascii_line(line);
}

std::string CleanupJournal::line_for(const CleanupJournalEntry& entry, UtcDateTime time) {
    Json deleted = Json::array();
    for (const auto& resource : entry.deleted) {
        deleted.push_back({{"name", resource.name}, {"type", resource.type}});
    }
    Json failed = Json::array();
    for (const auto& resource : entry.failed) {
        failed.push_back({{"name", resource.name}, {"error", resource.error}});
    }
    const Json line = {
        {"kind", "cleanup"},
        {"time", format_utc(time)},
        {"run_id", entry.run_id},
        {"system_name", entry.system_name},
        {"base_url", without_user_info(entry.base_url)},
        {"package_id", entry.package_id},
        {"flow_id", entry.flow_id},
        {"flow_name", entry.flow_name},
        {"analysed_version", entry.analysed_version},
        {"completed", entry.completed},
        {"abort_error", entry.abort_error ? Json(*entry.abort_error) : Json(nullptr)},
        {"backup_version", entry.backup_version},
        {"backup_created", entry.backup_created},
        {"deleted", std::move(deleted)},
        {"failed", std::move(failed)},
        {"skipped_in_use", names(entry.skipped_in_use)},
        {"skipped_missing", names(entry.skipped_missing)},
        {"new_version", entry.new_version},
        {"new_version_created", entry.new_version_created},
    };
    return ascii_line(line);
}

}  // namespace tarnwick
