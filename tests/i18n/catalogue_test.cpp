/*
 * Tests that the plural texts of the English and German catalogues agree, and that an installed
 * language gives the expected singular and plural forms. The first test walks the English
 * catalogue returned by read_ts and collects each counted (numerus) message. For each one it
 * checks that a finished German entry exists with two forms, and that those forms differ unless
 * the source is listed in kSameInGerman. It then checks that every German entry is one of the
 * collected keys. The other tests install a language on the running application and compare
 * translated strings, formatted lines and the buttons of a Qt message box, and two of them
 * reinstall German before they end.
 */
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

#include "core/language.h"
#include "i18n/ts_file.h"
#include "ui/flows/listing_summary.h"
#include "ui/flows/package_run_summary.h"

namespace tarnwick {
namespace {

// Path fixed at compile time from the source directory. It is read alongside kCommitted, the
// English catalogue from ts_file.h.
const QString kGerman = QStringLiteral(TARNWICK_SOURCE_DIR "/translations/tarnwick_de.ts");

// German texts that read the same for one and for more: wordings fixed whatever the count, and
// nouns whose plural is their singular.
const std::set<QString> kSameInGerman = {
    QStringLiteral("<b>%n ungenutzte Datei(en)</b> können gelöscht werden"),
    QStringLiteral("%n Ressource(n) gelöscht"),
    QStringLiteral("%Ln Packages"),
    QStringLiteral("%Ln Artefakten"),
    QStringLiteral("%1 (%Ln leere ausgeblendet)"),
    QStringLiteral("+%Ln Artefakte"),
    QStringLiteral("-%Ln Artefakte"),
    QStringLiteral("%Ln Packages (Offline-Modus)"),
    QStringLiteral("%Ln Fehler"),
};

TEST(Catalogues, EveryCountSaysOneAndMoreInItsOwnFormInBothLanguages) {
    const Messages english = read_ts(kCommitted);
    const Messages german = read_ts(kGerman);
    std::set<MessageKey> counted;
    for (const auto& [key, message] : english) {
        // Only counted messages are compared; a plain text has a single form and nothing to check
        // here.
        if (!message.numerus) {
            continue;
        }
        // Remembered so that the second loop can reject German entries that no longer match an
        // English count text.
        counted.insert(key);
        // An ASSERT inside the loop ends the whole test at the first message without exactly two
        // forms, because forms[1] below needs both.
        ASSERT_EQ(message.forms.size(), 2) << describe(key);
        EXPECT_NE(message.forms[0], message.forms[1]) << "English: " << describe(key);
        const auto found = german.find(key);
        ASSERT_NE(found, german.end()) << "no German plural forms: " << describe(key);
        const Message& forms = found->second;
        ASSERT_EQ(forms.forms.size(), 2) << describe(key);
        EXPECT_TRUE(forms.type.isEmpty()) << "unfinished: " << describe(key);
        // The lookup uses only the source text, the second element of the key, so a listed text is
        // treated as the same in every context.
        if (kSameInGerman.contains(std::get<1>(key))) {
            EXPECT_EQ(forms.forms[0], forms.forms[1]) << "German: " << describe(key);
        } else {
            EXPECT_NE(forms.forms[0], forms.forms[1]) << "German: " << describe(key);
        }
    }
    // The German catalogue is expected to hold only count texts: an entry whose English message is
    // gone, or is no longer numerus, fails here.
    for (const auto& [key, message] : german) {
        EXPECT_TRUE(counted.contains(key)) << "not a count text any more: " << describe(key);
    }
    // Without this, an English catalogue that could not be read would yield an empty map and the
    // test would pass.
    EXPECT_FALSE(counted.empty());
}

TEST(Catalogues, GermanCountsTakeTheirSingularAndPlural) {
    ASSERT_TRUE(install_language(*QCoreApplication::instance(), Language::german));
    // With n = 1 the %Ln source takes the singular "Artefakt"; with 3 below it takes the plural.
    EXPECT_EQ(
        QCoreApplication::translate("PackageCleanupSummary",
                                    "%Ln Artefakte nicht begonnen, da angehalten", nullptr, 1),
        QStringLiteral("1 Artefakt nicht begonnen, da angehalten"));
    EXPECT_EQ(
        QCoreApplication::translate("PackageCleanupSummary",
                                    "%Ln Artefakte nicht begonnen, da angehalten", nullptr, 3),
        QStringLiteral("3 Artefakte nicht begonnen, da angehalten"));
}

TEST(Catalogues, EnglishCountsTakeTheirSingularAndPlural) {
    ASSERT_TRUE(install_language(*QCoreApplication::instance(), Language::english));
    EXPECT_EQ(listing_line(1, 1), QStringLiteral("1 package with 1 artifact"));
    // 1234 gets the English group separator as "1,234", while the one hidden package takes the
    // singular.
    EXPECT_EQ(first_load_line(2, 1234, 1),
              QStringLiteral("2 packages with 1,234 artifacts (1 empty package hidden)"));
    // The expected total of 2 is the one artifact with unused resources plus the one error, with
    // none clean.
    EXPECT_EQ(package_run_summary_line({1, 1, 0, {{QStringLiteral("F"), QStringLiteral("e")}}}),
              QStringLiteral("2 artifacts analysed: 1 with unused resources (1 file), 0 clean, "
                             "1 error"));
    // The result is not asserted: this switches back to German, where the same line uses "1.234"
    // and forms that kSameInGerman lists as identical for one and many.
    install_language(*QCoreApplication::instance(), Language::german);
    EXPECT_EQ(first_load_line(2, 1234, 1),
              QStringLiteral("2 Packages mit 1.234 Artefakten (1 leere ausgeblendet)"));
}

TEST(Catalogues, QtsOwnButtonsSpeakTheChosenLanguage) {
    // A new box is built on each call, so its button texts come from whichever translator is
    // installed at that moment.
    const auto buttons = [] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No);
        return std::pair(box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text());
    };
    ASSERT_TRUE(install_language(*QCoreApplication::instance(), Language::german));
    // These texts come from Qt's own catalogue, so this checks that install_language also brings
    // in Qt's translations. The "&" marks the mnemonic letter.
    EXPECT_EQ(buttons(), std::pair(QStringLiteral("&Ja"), QStringLiteral("&Nein")));
    ASSERT_TRUE(install_language(*QCoreApplication::instance(), Language::english));
    EXPECT_EQ(buttons(), std::pair(QStringLiteral("&Yes"), QStringLiteral("&No")));
    install_language(*QCoreApplication::instance(), Language::german);
}

}  // namespace
}  // namespace tarnwick
