/*
 * Tests the language and locale choice against a made-up environment rather than the process's
 * own. Each case gives its variables as a map, and a lookup lambda answers from that map,
 * returning nullopt for an absent name. The table pins down the precedence: TARNWICK_LANG first,
 * then LANGUAGE unless the locale is C or POSIX, then LC_ALL, LC_MESSAGES and LANG, with German
 * when nothing applies. Further tests cover the reporting of an unknown override and the number
 * and date formats of the chosen locale.
 */
#include "core/language.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarnwick {
namespace {

// One row of the table: the environment, the expected language, and optionally the expected locale
// name. A null locale means that row does not check it.
struct LanguageCase {
    std::map<std::string, std::string> environment;
    Language expected;
    const char* locale = nullptr;  // the formats' locale, when it matters
};

// Builds "NAME=value " for each entry, for failure messages. A std::map iterates sorted by name,
// so the order is alphabetical rather than as the case lists it.
std::string described(const std::map<std::string, std::string>& environment) {
    std::string text;
    for (const auto& [name, value] : environment) {
        text += name + "=" + value + " ";
    }
    return text;
}

LanguageChoice choose_in(const std::map<std::string, std::string>& environment) {
    return choose_language_and_locale([&](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        // Only an absent name gives nullopt, so cases that set LANG or LC_ALL to "" pass an empty
        // string rather than leaving the variable unset.
        return found == environment.end() ? std::nullopt : std::optional(found->second);
    });
}

TEST(LanguageTest, FollowsTheOverrideTheLanguageListAndTheMessagesLocaleAsGnuProgramsDo) {
    using enum Language;
    // Some rows read less plainly. "fr_FR" has no catalogue, so it gives English with American
    // formats. A bare "de" gives the de_DE locale. "Cy_GB" and "dee_XX" must not be mistaken for
    // the C locale or for German.
    const LanguageCase cases[] = {
        {{}, german, "de_DE"},
        {{{"LANG", "C"}}, german, "de_DE"},
        {{{"LANG", "C.UTF-8"}}, german},
        {{{"LANG", "POSIX"}}, german},
        {{{"LANG", ""}}, german},
        {{{"LANG", "de_DE.UTF-8"}}, german, "de_DE"},
        {{{"LANG", "de_AT@euro"}}, german, "de_AT"},
        {{{"LANG", "de_CH.UTF-8"}}, german, "de_CH"},
        {{{"LANG", "de"}}, german, "de_DE"},
        {{{"LANG", "en_US.UTF-8"}}, english, "en_US"},
        {{{"LANG", "en_GB.UTF-8"}}, english, "en_GB"},
        {{{"LANG", "fr_FR.UTF-8"}}, english, "en_US"},
        {{{"LANG", "Cy_GB"}}, english},   // not the C locale
        {{{"LANG", "dee_XX"}}, english},  // not German
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, english, "en_GB"},
        {{{"LC_MESSAGES", "de_CH.UTF-8"}, {"LANG", "en_US.UTF-8"}}, german, "de_CH"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, english},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, english},
        // LANGUAGE: the first entry with a catalogue wins, over the locale...
        {{{"LANGUAGE", "de_AT:en"}, {"LANG", "en_US.UTF-8"}}, german, "de_AT"},
        {{{"LANGUAGE", "fr:en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, english, "en_GB"},
        {{{"LANGUAGE", "fr:it"}, {"LANG", "de_DE.UTF-8"}}, german, "de_DE"},
        {{{"LANGUAGE", "::en"}, {"LANG", "de_DE.UTF-8"}}, english},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, english},
        // ...but not in the C locale, as GNU programs read it.
        {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, german},
        {{{"LANGUAGE", "en"}}, german},
        {{{"TARNWICK_LANG", "en"}}, english},
        {{{"TARNWICK_LANG", "EN"}, {"LANG", "de_DE.UTF-8"}}, english},
        {{{"TARNWICK_LANG", "De"}, {"LC_ALL", "en_US.UTF-8"}}, german},
        {{{"TARNWICK_LANG", "de"}, {"LANGUAGE", "en"}, {"LANG", "de_CH.UTF-8"}}, german, "de_CH"},
        {{{"TARNWICK_LANG", "en"}, {"LANG", "en_GB.UTF-8"}}, english, "en_GB"},
        {{{"TARNWICK_LANG", "xx"}, {"LANG", "en_US.UTF-8"}}, english},  // unknown: the locale
    };
    // Both entry points are run on every case, so choose_language must always agree with the
    // language part of choose_language_and_locale.
    for (const LanguageCase& test : cases) {
        const LanguageChoice choice = choose_in(test.environment);
        EXPECT_EQ(choice.language, test.expected) << described(test.environment);
        EXPECT_EQ(choose_language([&](const char* name) -> std::optional<std::string> {
                      const auto found = test.environment.find(name);
                      return found == test.environment.end() ? std::nullopt
                                                             : std::optional(found->second);
                  }),
                  test.expected);
        // The locale name is compared only for rows that give one.
        if (test.locale) {
            EXPECT_EQ(choice.locale.name().toStdString(), test.locale)
                << described(test.environment);
        }
    }
}

TEST(LanguageTest, AnUnknownOverrideIsKeptToBeSaidAndAKnownOneIsNot) {
    // An unknown value is kept exactly as given. "EN" is recognised regardless of case and so is
    // not kept, and an empty value counts as no override.
    EXPECT_EQ(choose_in({{"TARNWICK_LANG", "fr"}}).unknown_override, "fr");
    EXPECT_EQ(choose_in({{"TARNWICK_LANG", "EN"}}).unknown_override, std::nullopt);
    EXPECT_EQ(choose_in({{"TARNWICK_LANG", ""}}).unknown_override, std::nullopt);
}

TEST(LanguageTest, NumbersAndDatesFollowTheLanguageAndItsRegion) {
    // locale_of maps a bare language to its default region, so German groups thousands with "."
    // and English with ",".
    EXPECT_EQ(locale_of(Language::german).toString(1234567), QStringLiteral("1.234.567"));
    EXPECT_EQ(locale_of(Language::english).toString(1234567), QStringLiteral("1,234,567"));
    // 4 March is used because its day and month differ, which makes the order visible: British
    // 04/03/2026, American 3/4/26.
    const QDate day(2026, 3, 4);
    const LanguageChoice swiss = choose_in({{"LANG", "de_CH.UTF-8"}});
    // Only asserts that Swiss German is not grouped the German way; the trailing comment gives the
    // form it produces.
    EXPECT_NE(swiss.locale.toString(1234567), QStringLiteral("1.234.567"));  // 1’234’567
    const LanguageChoice british = choose_in({{"LANG", "en_GB.UTF-8"}});
    EXPECT_EQ(british.locale.toString(day, QLocale::ShortFormat), QStringLiteral("04/03/2026"));
    const LanguageChoice american = choose_in({{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(american.locale.toString(day, QLocale::ShortFormat), QStringLiteral("3/4/26"));
}

}  // namespace
}  // namespace tarnwick
