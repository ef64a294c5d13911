#include "tenant/trusted_roots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include "core/error.h"

namespace tarnwick {
namespace {

std::string translated(const char* text, const std::string& path) {
    return QCoreApplication::translate("TrustedRoots", text)
        .arg(QString::fromStdString(path))
        .toStdString();
}

std::string translated(const char* text, const std::string& path, const std::string& detail) {
    return QCoreApplication::translate("TrustedRoots", text)
        .arg(QString::fromStdString(path), QString::fromStdString(detail))
        .toStdString();
}

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) {
            ::close(value_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return value_; }

private:
    int value_;
};

void check_owner_and_rights(const struct stat& file, const std::string& path) {
    if (!S_ISREG(file.st_mode)) {
        throw Error(translated("Die Zertifikatsdatei '%1' ist keine gewöhnliche Datei.", path));
    }
    if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        throw Error(translated(
            "Die Zertifikatsdatei '%1' wird nicht verwendet: Gruppe oder andere Benutzer dürfen "
            "sie ändern und damit bestimmen, welchen Servern vertraut wird. Bitte entziehen Sie "
            "ihnen das Schreibrecht (chmod go-w).",
            path));
    }
    if (file.st_uid != ::geteuid() && file.st_uid != 0) {
        throw Error(translated(
            "Die Zertifikatsdatei '%1' wird nicht verwendet: sie gehört weder Ihnen noch root.",
            path));
    }
}

}  // namespace

std::string read_trusted_roots(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        throw Error(translated("Die Zertifikatsdatei '%1' kann nicht gelesen werden: %2", path,
                               std::strerror(errno)));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw Error(translated("Die Zertifikatsdatei '%1' kann nicht gelesen werden: %2", path,
                               std::strerror(errno)));
    }
    check_owner_and_rights(status, path);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error(translated("Die Zertifikatsdatei '%1' kann nicht gelesen werden: %2", path,
                                   std::strerror(errno)));
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

std::string own_roots_note(const std::string& path) {
    return translated("Es gelten nur die Wurzelzertifikate aus %1, nicht die des Systems.", path);
}

}  // namespace tarnwick
