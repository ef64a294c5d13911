/*
 * File helpers for the settings folder, and each failure becomes a translated Error that names the
 * path. read_file reads only regular files, without following links and up to a size limit.
 * write_file_atomically writes to a TemporaryFile in the same folder, syncs and closes it, renames
 * it over the target and then syncs the folder. TemporaryFile owns the temporary's name and
 * descriptor and unlinks it unless mark_committed was called after the rename.
 * create_private_directory and keep_file_aside close folders and copies to group and others,
 * working through descriptors so that a link in the path's place is neither followed nor changed.
 */
#include "storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>

#include "core/error.h"
#include "core/file_descriptor.h"
#include "core/translated.h"

namespace tarnwick {

namespace {

// Only the C library's text for the errno value, which throw_file_error puts after the colon.
std::string system_reason(int error_number) {
    return std::strerror(error_number);
}

// Closes the descriptor and removes the temporary unless the write went through.
class TemporaryFile {
public:
    // mkostemp replaces the six X's in place, so name_ must be writable and holds the real name
    // afterwards: for "a/list.json" it becomes "a/list.json.tmp-" plus six characters, in the
    // target's own folder so that the later rename stays on one file system.
    explicit TemporaryFile(const std::filesystem::path& target)
        : name_(target.string() + ".tmp-XXXXXX") {
        descriptor_ = mkostemp(name_.data(), O_CLOEXEC);
        if (descriptor_ < 0) {
            throw_file_error(
                target,
                filled(QCoreApplication::translate("Storage", "kann nicht geschrieben werden")),
                errno);
        }
    }
    // A copy would close the same descriptor and unlink the same name twice.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // After a successful rename the temporary's name is the target's, so unlinking it then would
    // delete the new file; committed_ is what prevents that.
    ~TemporaryFile() {
        close_descriptor();
        if (!committed_) {
            ::unlink(name_.c_str());
        }
    }

    int descriptor() const { return descriptor_; }
    const std::string& name() const { return name_; }
    // Returns close's result so that a failed close counts as a failed write; the descriptor is
    // set to -1 so the destructor never closes it a second time.
    int close_descriptor() {
        const int result = descriptor_ >= 0 ? ::close(descriptor_) : 0;
        descriptor_ = -1;
        return result;
    }
    void mark_committed() { committed_ = true; }

private:
    std::string name_;
    int descriptor_ = -1;
    bool committed_ = false;
};

// write may take fewer bytes than asked, so the written part is dropped from the front and the
// rest is sent again; a call cut short by a signal (EINTR) is simply repeated.
void write_all(int descriptor, std::string_view content, const std::filesystem::path& target) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw_file_error(
                target,
                filled(QCoreApplication::translate("Storage", "kann nicht geschrieben werden")),
                errno);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

// Closes a file or folder to group and others through a descriptor of the entry itself: a link
// in its place is left as it is, never the file it leads to.
void make_private(const std::filesystem::path& path) {
    // Every failure returns quietly: O_NOFOLLOW makes open fail on a link, and O_NONBLOCK keeps a
    // FIFO from blocking the open.
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return;
    }
    const FileDescriptor entry(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return;
    }
    // Anything that is neither a regular file nor a folder keeps its rights.
    if (S_ISREG(status.st_mode)) {
        ::fchmod(descriptor, kPrivateFile);
    } else if (S_ISDIR(status.st_mode)) {
        ::fchmod(descriptor, kPrivateFolder);
    }
}

}  // namespace

// For "/s/list.json", what "kann nicht gelesen werden" and ENOENT, the message is "'/s/list.json'
// kann nicht gelesen werden: " followed by the system's text for ENOENT.
void throw_file_error(const std::filesystem::path& path, std::string_view what, int error_number) {
    throw Error(filled(QCoreApplication::translate("Storage", "'%1' %2: %3"), path.string(), what,
                       system_reason(error_number)));
}

// An empty folder means the target was a bare file name in the current directory, so "." is
// synced; open and fsync failures are ignored.
void sync_folder(const std::filesystem::path& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Only the last folder is made with 0700 (and the umask may take more away); the parents get
// create_directories' usual rights.
void create_private_directory(const std::filesystem::path& folder, bool with_parents) {
    if (with_parents && folder.has_parent_path()) {
        std::error_code failure;
        std::filesystem::create_directories(folder.parent_path(), failure);
        if (failure) {
            throw Error(filled(QCoreApplication::translate(
                                   "Storage", "Der Ordner '%1' kann nicht angelegt werden: %2"),
                               folder.parent_path().string(), failure.message()));
        }
    }
    // EEXIST is accepted, so an existing entry of any type goes on to the open below, which
    // rejects links and anything that is not a folder.
    if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
        throw Error(filled(QCoreApplication::translate(
                               "Storage", "Der Ordner '%1' kann nicht angelegt werden: %2"),
                           folder.string(), system_reason(errno)));
    }
    // The folder itself, never what a link in its place leads to: the settings and secrets
    // copies would land, and rights would be changed, wherever the link points.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        // Saved first because lstat may overwrite errno before the generic message needs it.
        const int error_number = errno;
        struct stat link {};
        if (::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            throw Error(QCoreApplication::translate(
                            "SettingsFolder",
                            "Der Ordner '%1' ist ein symbolischer Link. Tarnwick folgt ihm nicht, "
                            "damit Einstellungen und Listen nicht an einem anderen Ort landen. "
                            "Bitte ersetzen Sie den Link durch einen Ordner.")
                            .arg(QString::fromStdString(folder.string()))
                            .toStdString());
        }
        throw Error(filled(QCoreApplication::translate(
                               "Storage", "Der Ordner '%1' kann nicht angelegt werden: %2"),
                           folder.string(), system_reason(error_number)));
    }
    // A folder from an earlier version was made 0755: close it to others (best effort; the
    // folder may belong to someone else).
    struct stat existing {};
    // Only when group or others have any bit: st_mode & 0700 keeps the owner's bits and drops the
    // type bits, so 0755 becomes 0700.
    if (::fstat(descriptor, &existing) == 0 && (existing.st_mode & 077) != 0) {
        ::fchmod(descriptor, existing.st_mode & kPrivateFolder);
    }
    ::close(descriptor);
}

bool path_exists(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status does not follow the last link, so a broken link counts as present; errors are
    // ignored and only not_found counts as absent.
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

std::string read_file(const std::filesystem::path& path, std::size_t max_size) {
    const auto unreadable = [&path](int error_number) {
        throw_file_error(
            path, filled(QCoreApplication::translate("Storage", "kann nicht gelesen werden")),
            error_number);
    };
    // Never through a link, and never waiting on a FIFO or a device that has nothing to read.
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        // ELOOP is how O_NOFOLLOW reports a link at the path itself, so that case gets its own
        // message.
        if (errno == ELOOP) {
            throw Error(
                filled(QCoreApplication::translate("Storage",
                                                   "'%1' ist ein symbolischer Link; Tarnwick folgt "
                                                   "ihm nicht"),
                       path.string()));
        }
        unreadable(errno);
    }
    const FileDescriptor file(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        unreadable(errno);
    }
    // Folders, FIFOs and devices open fine with these flags and are rejected only here.
    if (!S_ISREG(status.st_mode)) {
        throw Error(
            filled(QCoreApplication::translate("Storage", "'%1' ist keine gewöhnliche Datei"),
                   path.string()));
    }
    const auto too_large = [&path, max_size] {
        throw Error(filled(QCoreApplication::translate(
                               "Storage", "'%1' ist größer als %2 Bytes und wird nicht gelesen"),
                           path.string(), max_size));
    };
    // The size is checked before anything is read, so an oversized file is never loaded.
    if (static_cast<std::uint64_t>(status.st_size) > max_size) {
        too_large();
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            unreadable(errno);
        }
        // content never exceeds max_size, so the subtraction cannot wrap: with a limit of 100 and
        // 90 bytes read, a further 20 gives 20 > 10 and fails.
        if (static_cast<std::size_t>(count) > max_size - content.size()) {
            too_large();  // it grew while being read
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

void write_file_atomically(const std::filesystem::path& target, std::string_view content) {
    TemporaryFile temporary(target);
    // mkostemp already creates 0600; said again so that no umask or platform changes it.
    if (::fchmod(temporary.descriptor(), kPrivateFile) != 0) {
        throw_file_error(
            target, filled(QCoreApplication::translate("Storage", "kann nicht geschrieben werden")),
            errno);
    }
    write_all(temporary.descriptor(), content, target);
    // fsync fails first or close is tried; errno comes from whichever call failed, and after a
    // failed fsync the destructor still closes the descriptor and removes the temporary.
    if (::fsync(temporary.descriptor()) != 0 || temporary.close_descriptor() != 0) {
        throw_file_error(
            target, filled(QCoreApplication::translate("Storage", "kann nicht geschrieben werden")),
            errno);
    }
    // rename swaps the target's name over to the new file in one step within a file system.
    if (::rename(temporary.name().c_str(), target.c_str()) != 0) {
        throw_file_error(
            target, filled(QCoreApplication::translate("Storage", "kann nicht ersetzt werden")),
            errno);
    }
    // Marked before the folder sync so the destructor can never unlink the new file, whatever
    // happens next.
    temporary.mark_committed();
    sync_folder(target.parent_path());
}

std::filesystem::path keep_file_aside(const std::filesystem::path& file) {
    for (int number = 0;; ++number) {
        const std::filesystem::path copy =
            file.string() + ".bak" + (number == 0 ? "" : "." + std::to_string(number));
        // A second name for the same file keeps the original in place until it is replaced; a
        // folder or a file system without such links is moved aside instead.
        if (::link(file.c_str(), copy.c_str()) == 0) {
            make_private(copy);  // the file itself is about to be replaced
            return copy;
        }
        // The name is taken, so the next one is tried: with ".bak" present the copy becomes
        // ".bak.1".
        if (errno == EEXIST) {
            continue;
        }
        // Any other link failure with the name still taken also moves on; otherwise the file is
        // renamed, which takes it from its place.
        if (path_exists(copy)) {
            continue;
        }
        if (::rename(file.c_str(), copy.c_str()) != 0) {
            throw_file_error(
                file,
                filled(QCoreApplication::translate("Storage", "kann nicht beiseitegelegt werden")),
                errno);
        }
        make_private(copy);
        return copy;
    }
}

void print_storage_line(std::string_view line) {
    // endl flushes, so each line shows at once even when output goes to a pipe.
    std::cout << line << std::endl;
}

}  // namespace tarnwick
