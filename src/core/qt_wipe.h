#pragma once

#include <string.h>  // explicit_bzero

#include <QByteArray>
#include <QString>

#include <string>

namespace tarnwick {

// Overwrites the bytes in place, without detaching: a copy that shares them (the keyring job's
// buffer, a line edit's text) is wiped with it, which is the point, since every holder of the
// secret is about to let go of it.
inline void wipe_shared(const QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        explicit_bzero(const_cast<char*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size()));
    }
}

inline void wipe_shared(const QString& text) {
    if (!text.isEmpty()) {
        explicit_bzero(const_cast<QChar*>(text.constData()),
                       static_cast<std::size_t>(text.size()) * sizeof(QChar));
    }
}

// The UTF-8 bytes as a std::string, the array wiped.
inline std::string take_secret(const QByteArray& bytes) {
    std::string secret(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    wipe_shared(bytes);
    return secret;
}

// The text as UTF-8, its conversion wiped (the text itself is left to its owner).
inline std::string secret_from(const QString& text) {
    return take_secret(text.toUtf8());
}

}  // namespace tarnwick
