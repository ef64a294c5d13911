/*
 * Turns a libzip error code into a user-facing message translated under the "ZipError" context.
 * untranslated_text maps codes to source texts marked with QT_TRANSLATE_NOOP, so the translation
 * tools collect them without translating them at that point. zip_error_text then translates the
 * chosen text. For codes with no mapping it translates a generic message that carries the number
 * instead.
 */
#include "analysis/zip_error_text.h"

#include <zip.h>

#include <QCoreApplication>

namespace tarnwick {
namespace {

const char* untranslated_text(int code) {
    switch (code) {
        case ZIP_ER_MULTIDISK:
            return QT_TRANSLATE_NOOP("ZipError",
                                     "mehrteilige ZIP-Archive werden nicht unterstützt");
        // Seek, read and tell failures share one text, since all three mean the data could not be
        // read.
        case ZIP_ER_SEEK:
        case ZIP_ER_READ:
        case ZIP_ER_TELL:
            return QT_TRANSLATE_NOOP("ZipError", "die Daten lassen sich nicht lesen");
        case ZIP_ER_CRC:
            return QT_TRANSLATE_NOOP("ZipError", "die Prüfsumme stimmt nicht");
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
            return QT_TRANSLATE_NOOP("ZipError", "die komprimierten Daten sind beschädigt");
        case ZIP_ER_MEMORY:
            return QT_TRANSLATE_NOOP("ZipError", "nicht genug Arbeitsspeicher");
        case ZIP_ER_COMPNOTSUPP:
            return QT_TRANSLATE_NOOP("ZipError", "die Kompressionsmethode wird nicht unterstützt");
        case ZIP_ER_EOF:
            return QT_TRANSLATE_NOOP("ZipError", "die Daten enden vorzeitig");
        case ZIP_ER_NOZIP:
            return QT_TRANSLATE_NOOP("ZipError", "keine gültige ZIP-Struktur");
        case ZIP_ER_INCONS:
            return QT_TRANSLATE_NOOP(
                "ZipError", "Inhaltsverzeichnis und Einträge des Archivs widersprechen sich");
        case ZIP_ER_ENCRNOTSUPP:
            return QT_TRANSLATE_NOOP("ZipError",
                                     "die Verschlüsselungsmethode wird nicht unterstützt");
        // A missing password and a wrong password both mean the entry is encrypted and is not
        // read.
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return QT_TRANSLATE_NOOP("ZipError", "der Eintrag ist verschlüsselt");
        // nullptr tells zip_error_text to fall back to the generic text.
        default:
            return nullptr;
    }
}

}  // namespace

std::string zip_error_text(int code) {
    if (const char* text = untranslated_text(code)) {
        return QCoreApplication::translate("ZipError", text).toStdString();
    }
    // %1 is replaced by the code, e.g. code 99 puts 99 into the translated text.
    return QCoreApplication::translate("ZipError", "Fehler %1 der ZIP-Bibliothek")
        .arg(code)
        .toStdString();
}

}  // namespace tarnwick
