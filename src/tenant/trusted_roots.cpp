/*
 * Reads the CA bundle that connections trust in place of the system's roots. The file is opened
 * once, its status comes from that same descriptor, and it is refused unless it is a regular file
 * that neither group nor others may write, owned by the running user or by root. It is then read
 * in 64 KiB chunks up to 16 MiB. Each refusal or read failure throws Error with a translated text
 * naming the path, and own_roots_note only builds the note text without touching any file.
 */
#include "tenant/trusted_roots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/error.h"
#include "core/file_descriptor.h"
#include "core/translated.h"

namespace tarnwick {
namespace {

// Many times the size of a distribution's whole bundle.
constexpr std::size_t kMaxBundleSize = std::size_t{16} << 20;
// QT_TRANSLATE_NOOP only marks the German text for translation, and translate() is applied where
// it is thrown. Both size checks below share it, so the limit in the text has to match
// kMaxBundleSize, which is 16 << 20 = 16,777,216 bytes.
constexpr const char* kTooLarge = QT_TRANSLATE_NOOP(
    "TrustedRoots",
    "Die Zertifikatsdatei '%1' ist größer als 16 MiB und wird nicht als Liste von "
    "Wurzelzertifikaten gelesen.");

// The checks run in order, so a directory or a device is refused as not regular before its rights
// or owner are looked at.
void check_owner_and_rights(const struct stat& file, const std::string& path) {
    if (!S_ISREG(file.st_mode)) {
        throw Error(
            filled(QCoreApplication::translate(
                       "TrustedRoots", "Die Zertifikatsdatei '%1' ist keine gewöhnliche Datei."),
                   path));
    }
    // Any write bit for group or others refuses the file, whoever owns it: mode 0664 or 0646
    // fails, while 0644 or 0600 passes.
    if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        throw Error(
            filled(QCoreApplication::translate("TrustedRoots",
                                               "Die Zertifikatsdatei '%1' wird nicht verwendet: "
                                               "Gruppe oder andere Benutzer dürfen "
                                               "sie ändern und damit bestimmen, welchen Servern "
                                               "vertraut wird. Bitte entziehen Sie "
                                               "ihnen das Schreibrecht (chmod go-w)."),
                   path));
    }
    // The owner is compared with the effective user id. A bundle owned by root also passes, as one
    // in a system folder usually is.
    if (file.st_uid != ::geteuid() && file.st_uid != 0) {
        throw Error(
            filled(QCoreApplication::translate("TrustedRoots",
                                               "Die Zertifikatsdatei '%1' wird nicht verwendet: "
                                               "sie gehört weder Ihnen noch root."),
                   path));
    }
}

}  // namespace

std::string read_trusted_roots(const std::string& path) {
    // O_NONBLOCK keeps the open of a FIFO without a writer from hanging before the regular-file
    // check can refuse it. O_NOCTTY keeps a terminal device from becoming the controlling
    // terminal. open follows links, so everything below checks and reads the target.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        throw Error(
            filled(QCoreApplication::translate(
                       "TrustedRoots", "Die Zertifikatsdatei '%1' kann nicht gelesen werden: %2"),
                   path, std::strerror(errno)));
    }
    struct stat status {};
    // fstat on the open descriptor rather than stat on the path, so the file whose owner and
    // rights are checked is the very file that is read.
    if (::fstat(file.get(), &status) != 0) {
        throw Error(
            filled(QCoreApplication::translate(
                       "TrustedRoots", "Die Zertifikatsdatei '%1' kann nicht gelesen werden: %2"),
                   path, std::strerror(errno)));
    }
    check_owner_and_rights(status, path);
    // st_size refuses an oversized file before any byte is read. A file of exactly 16,777,216
    // bytes passes, and one byte more fails.
    if (static_cast<std::uint64_t>(status.st_size) > kMaxBundleSize) {
        throw Error(filled(QCoreApplication::translate("TrustedRoots", kTooLarge), path));
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        // A read of 0 bytes is the end of the file. EINTR, an interrupted read, is simply retried.
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error(filled(
                QCoreApplication::translate(
                    "TrustedRoots", "Die Zertifikatsdatei '%1' kann nicht gelesen werden: %2"),
                path, std::strerror(errno)));
        }
        // Checked again while reading, because the file can grow after fstat. Content never
        // exceeds the limit, since a chunk that would pass it throws before it is appended.
        if (content.size() + static_cast<std::size_t>(count) > kMaxBundleSize) {
            throw Error(filled(QCoreApplication::translate("TrustedRoots", kTooLarge), path));
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

std::string own_roots_note(const std::string& path) {
    return filled(
        QCoreApplication::translate(
            "TrustedRoots", "Es gelten nur die Wurzelzertifikate aus %1, nicht die des Systems."),
        path);
}

}  // namespace tarnwick
