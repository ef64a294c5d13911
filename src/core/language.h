#pragma once

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QCoreApplication;

namespace tarnwick {

// German is the program's own language and the source of every text; English is the one
// translation.
enum class Language { german, english };

// Reads one environment variable; no value when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

struct LanguageChoice {
    Language language = Language::german;
    // Dates, times and numbers: the locale's own region when it speaks the chosen language
    // (de_AT, de_CH, en_GB keep their forms), else the language's usual one.
    QLocale locale;
    // A TARNWICK_LANG value that names no language of the program, to be said once.
    std::optional<std::string> unknown_override;
};

// As GNU programs choose: TARNWICK_LANG=de|en (any case) decides; then the first entry of the
// LANGUAGE list that names German or English, unless the messages locale is C or POSIX; then the
// messages locale (LC_ALL, LC_MESSAGES, LANG, the first one set): German for a de* locale and
// for C, POSIX or none, English for any other.
LanguageChoice choose_language_and_locale(const EnvironmentLookup& environment);
Language choose_language(const EnvironmentLookup& environment);
LanguageChoice choose_language_and_locale();  // from the process environment

// The usual locale of a language, for dates, times and numbers.
QLocale locale_of(Language language);

// Installs the chosen language's catalogues into the application (Tarnwick's own and Qt's, for
// the texts of its buttons, menus and dialogs), replacing those of an earlier call, and makes
// the chosen locale the default. A catalogue that cannot be loaded is said once on standard
// error; returns false when Tarnwick's own could not be loaded (the texts stay German then).
bool install_language(QCoreApplication& application, const LanguageChoice& choice);
bool install_language(QCoreApplication& application, Language language);
bool install_language(QCoreApplication& application);  // from the process environment

// The language installed last; German before any.
Language installed_language();

// Where Qt's own catalogues (qtbase_de.qm, ...) are looked for.
QString qt_catalogue_folder();

}  // namespace tarnwick
