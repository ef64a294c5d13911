#pragma once

#include <QLocale>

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

// TARNWICK_LANG=de|en decides; otherwise the locale for messages (LC_ALL, LC_MESSAGES, LANG, the
// first one set): German for a de* locale and for C, POSIX or none, English for any other.
Language choose_language(const EnvironmentLookup& environment);
Language choose_language();  // from the process environment

// The locale whose dates, times and numbers go with a language.
QLocale locale_of(Language language);

// Installs the language's translation into the application (German needs none) and makes its
// locale the default. Returns false when the English translation cannot be loaded; the texts
// stay German then.
bool install_language(QCoreApplication& application, Language language);
bool install_language(QCoreApplication& application);  // choose_language()

// The language installed last; German before any.
Language installed_language();

}  // namespace tarnwick
