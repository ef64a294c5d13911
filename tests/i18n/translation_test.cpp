/*
 * Checks the committed .ts catalogues against the sources and against the running translator. One
 * test copies each catalogue to a temporary folder and runs the update script on the copy, so that
 * keys added or dropped by the update show as failures. Another searches the sources with regular
 * expressions for translate() and tr() calls and checks that each literal is in the English
 * catalogue, which catches calls that lupdate skipped. The remaining tests check that every
 * English entry is finished and keeps its placeholders, and that installing English returns
 * exactly the committed text.
 */
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

#include "core/language.h"
#include "i18n/ts_file.h"

namespace tarnwick {
namespace {

std::set<QString> placeholders(const QString& text) {
    // Matches %1 to %99, %n, and their L variants such as %L1 and %Ln. For example "%Ln Artefakte
    // (%1)" gives {"%Ln", "%1"}. Using a set means order and repeats do not matter.
    static const QRegularExpression marker(QStringLiteral("%L?(\\d\\d?|n)"));
    std::set<QString> found;
    for (const auto& match : marker.globalMatch(text)) {
        // The whole match is kept, including the L, so "%n" and "%Ln" count as different markers.
        found.insert(match.captured());
    }
    return found;
}

// Both catalogues: English holds every text, German the plural forms of every count.
TEST(TranslationTest, CommittedCataloguesHoldEveryTextOfTheSources) {
    for (const QString& name :
         {QStringLiteral("tarnwick_en.ts"), QStringLiteral("tarnwick_de.ts")}) {
        const QString catalogue = QStringLiteral(TARNWICK_SOURCE_DIR "/translations/") + name;
        // The update runs on a copy in a temporary folder, so the committed catalogue stays
        // untouched and can be compared afterwards.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString updated = folder.filePath(name);
        ASSERT_TRUE(QFile::copy(catalogue, updated));
        QProcess lupdate;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Passes the lupdate path fixed at build time to the script through the LUPDATE variable.
        environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(TARNWICK_LUPDATE));
        lupdate.setProcessEnvironment(environment);
        lupdate.start(
            QStringLiteral("bash"),
            {QStringLiteral(TARNWICK_SOURCE_DIR "/tools/update-translations.sh"), updated});
        // A run that takes longer than 60 seconds fails the test.
        ASSERT_TRUE(lupdate.waitForFinished(60000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

        const Messages committed = read_ts(catalogue);
        const Messages current = read_ts(updated);
        // A key present after the update but not committed is a source text with no translation
        // yet.
        for (const auto& [key, message] : current) {
            EXPECT_TRUE(committed.contains(key))
                << name.toStdString()
                << ": new text without a translation, run tools/update-translations.sh and "
                   "translate it: "
                << describe(key);
        }
        // This is the reverse case: a key that is committed but absent after the update.
        for (const auto& [key, message] : committed) {
            EXPECT_TRUE(current.contains(key)) << name.toStdString()
                                               << ": translated text no longer in the sources, run "
                                                  "tools/update-translations.sh: "
                                               << describe(key);
        }
    }
}

// The C++ string literal's text: the pieces joined, the escapes the sources use undone.
QString literal_text(const QString& pieces) {
    // Group 1 is the content of each quoted piece, escapes included. Adjacent pieces such as "ab"
    // "cd" are joined as "abcd".
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QString joined;
    for (const auto& match : piece.globalMatch(pieces)) {
        joined += match.captured(1);
    }
    QString text;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined[i] == QLatin1Char('\\') && i + 1 < joined.size()) {
            const QChar escaped = joined[++i];
            text += escaped == QLatin1Char('n') ? QChar(u'\n') : escaped;
        } else {
            text += joined[i];
        }
    }
    return text;
}

// lupdate's parser skips a call it cannot follow (a cast among the arguments was one), and a
// skipped text would never be asked for: every call the sources hold must be in the file.
TEST(TranslationTest, LupdateFindsEveryTranslatedTextOfTheSources) {
    // One or more adjacent string literals, with only whitespace between them, captured as a
    // single group.
    static const QString literal = QStringLiteral(R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    // The context must be a single literal with no quotes inside it. A call whose context is not a
    // literal is not matched at all.
    static const QRegularExpression translate_call(
        QStringLiteral(R"re(QCoreApplication::translate\(\s*"([^"]+)",\s*)re") + literal);
    // The word boundary stops a name that merely ends in "tr" from matching, while a qualified
    // call such as Class::tr( still matches.
    static const QRegularExpression tr_call(QStringLiteral(R"re(\btr\(\s*)re") + literal);
    std::set<std::pair<QString, QString>> messages;
    std::set<QString> sources;
    for (const auto& [key, message] : read_ts(kCommitted)) {
        // translate() calls are checked as (context, source) pairs. tr() calls are checked by
        // source alone, because their context is the enclosing class and cannot be read from the
        // call. The disambiguation is not checked in either case.
        messages.emplace(std::get<0>(key), std::get<1>(key));
        sources.insert(std::get<1>(key));
    }
    // Counting the calls makes a regular expression that matches nothing fail instead of passing
    // silently.
    int calls = 0;
    for (const auto& [path, code] : source_files()) {
        for (const auto& call : translate_call.globalMatch(code)) {
            ++calls;
            EXPECT_TRUE(messages.contains({call.captured(1), literal_text(call.captured(2))}))
                << path.toStdString() << ": " << call.captured().toStdString();
        }
        for (const auto& call : tr_call.globalMatch(code)) {
            ++calls;
            EXPECT_TRUE(sources.contains(literal_text(call.captured(1))))
                << path.toStdString() << ": " << call.captured().toStdString();
        }
    }
    EXPECT_GT(calls, 0);
}

TEST(TranslationTest, EveryTextHasAFinishedEnglishTranslationWithItsPlaceholders) {
    const Messages committed = read_ts(kCommitted);
    for (const auto& [key, message] : committed) {
        // An empty type means the translation is finished; "unfinished" or "vanished" fails.
        EXPECT_TRUE(message.type.isEmpty()) << message.type.toStdString() << ": " << describe(key);
        // A counted text needs exactly a singular and a plural form, and any other text exactly
        // one form. The ASSERT ends the test at the first mismatch.
        ASSERT_EQ(message.forms.size(), message.numerus ? 2 : 1) << describe(key);
        const QString& source = std::get<1>(key);
        for (const QString& form : message.forms) {
            EXPECT_FALSE(form.isEmpty()) << describe(key);
        }
        // The singular of a plural may say "one" instead of %n; the plural carries every marker.
        EXPECT_EQ(placeholders(message.forms.back()), placeholders(source))
            << describe(key) << " -> " << message.forms.back().toStdString();
    }
}

TEST(TranslationTest, EnglishProgramsShowTheCommittedTranslation) {
    ASSERT_TRUE(install_language(*QCoreApplication::instance(), Language::english));
    const Messages committed = read_ts(kCommitted);
    for (const auto& [key, message] : committed) {
        const auto& [context, source, comment] = key;
        const QByteArray context_bytes = context.toUtf8();
        const QByteArray source_bytes = source.toUtf8();
        const QByteArray comment_bytes = comment.toUtf8();
        // An empty comment becomes a null disambiguation, which is how translate() looks up a
        // message that has none.
        const char* disambiguation = comment.isEmpty() ? nullptr : comment_bytes.constData();
        // Counted texts are tried with n = 7, which English treats as plural. The expected text
        // replaces %Ln and %n in the plural form with "7", which needs no group separator.
        if (message.numerus) {
            QString plural = message.forms.back();
            plural.replace(QStringLiteral("%Ln"), QStringLiteral("7"))
                .replace(QStringLiteral("%n"), QStringLiteral("7"));
            EXPECT_EQ(QCoreApplication::translate(context_bytes.constData(),
                                                  source_bytes.constData(), disambiguation, 7),
                      plural)
                << describe(key);
        } else {
            EXPECT_EQ(QCoreApplication::translate(context_bytes.constData(),
                                                  source_bytes.constData(), disambiguation),
                      message.forms.front())
                << describe(key);
        }
    }
    EXPECT_EQ(installed_language(), Language::english);
    // Also checks that install_language sets the default QLocale, so that 1234 is grouped the
    // English way.
    EXPECT_EQ(QLocale().toString(1234), QStringLiteral("1,234"));
}

}  // namespace
}  // namespace tarnwick
