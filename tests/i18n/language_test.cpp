#include "core/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarnwick {
namespace {

struct LanguageCase {
    std::map<std::string, std::string> environment;
    Language expected;
};

TEST(LanguageTest, FollowsTheMessagesLocaleAndTheOverride) {
    using enum Language;
    const LanguageCase cases[] = {
        {{}, german},
        {{{"LANG", "C"}}, german},
        {{{"LANG", "C.UTF-8"}}, german},
        {{{"LANG", "POSIX"}}, german},
        {{{"LANG", ""}}, german},
        {{{"LANG", "de_DE.UTF-8"}}, german},
        {{{"LANG", "de_AT@euro"}}, german},
        {{{"LANG", "de"}}, german},
        {{{"LANG", "en_US.UTF-8"}}, english},
        {{{"LANG", "fr_FR.UTF-8"}}, english},
        {{{"LANG", "Cy_GB"}}, english},   // not the C locale
        {{{"LANG", "dee_XX"}}, english},  // not German
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, english},
        {{{"LC_MESSAGES", "de_CH.UTF-8"}, {"LANG", "en_US.UTF-8"}}, german},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, english},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, english},
        {{{"TARNWICK_LANG", "en"}}, english},
        {{{"TARNWICK_LANG", "en"}, {"LANG", "de_DE.UTF-8"}}, english},
        {{{"TARNWICK_LANG", "de"}, {"LC_ALL", "en_US.UTF-8"}}, german},
        {{{"TARNWICK_LANG", "xx"}, {"LANG", "en_US.UTF-8"}}, english},  // unknown: the locale
    };
    for (const LanguageCase& test : cases) {
        const Language chosen =
            choose_language([&](const char* name) -> std::optional<std::string> {
                const auto found = test.environment.find(name);
                return found == test.environment.end() ? std::nullopt
                                                       : std::optional(found->second);
            });
        std::string described;
        for (const auto& [name, value] : test.environment) {
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(chosen, test.expected) << described;
    }
}

TEST(LanguageTest, NumbersAndDatesFollowTheLanguage) {
    EXPECT_EQ(locale_of(Language::german).toString(1234567), QStringLiteral("1.234.567"));
    EXPECT_EQ(locale_of(Language::english).toString(1234567), QStringLiteral("1,234,567"));
}

}  // namespace
}  // namespace tarnwick
