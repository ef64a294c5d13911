#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

#include "i18n/ts_file.h"

namespace tarnwick {
namespace {

// A text that lupdate cannot see (a literal outside tr() or translate(), or one kept in a
// variable and translated later) is never asked for, and shows in German whatever the language.
// This finds string literals that read as prose outside every translation call.

// Literals that are prose but no message: font family names.
const std::set<QString> kNotMessages = {
    QStringLiteral("Helvetica Neue"),
    QStringLiteral("Segoe UI"),
};

// The code with comments removed; string and character literals kept as they are.
QString without_comments(const QString& code) {
    QString out;
    out.reserve(code.size());
    for (qsizetype i = 0; i < code.size();) {
        if (code.mid(i, 2) == QLatin1String("//")) {
            const qsizetype end = code.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? code.size() : end;
        } else if (code.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = code.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? code.size() : end + 2;
        } else if (code[i] == QLatin1Char('"') || code[i] == QLatin1Char('\'')) {
            const QChar quote = code[i];
            qsizetype end = i + 1;
            while (end < code.size() && code[end] != quote) {
                end += code[end] == QLatin1Char('\\') ? 2 : 1;
            }
            out += code.mid(i, end + 1 - i);
            i = end + 1;
        } else {
            out += code[i++];
        }
    }
    return out;
}

// The code with every translation call (its whole argument list) removed.
QString without_translation_calls(const QString& code) {
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:tr|translate|QT_TRANSLATE_NOOP|QT_TR_NOOP|QT_TRANSLATE_N_NOOP|QT_TR_N_NOOP)\s*\()re"));
    QString out;
    qsizetype position = 0;
    for (auto match = call.match(code, position); match.hasMatch();
         match = call.match(code, position)) {
        out += code.mid(position, match.capturedStart() - position);
        qsizetype end = match.capturedEnd();
        for (int depth = 1; end < code.size() && depth > 0; ++end) {
            if (code[end] == QLatin1Char('"')) {
                for (++end; end < code.size() && code[end] != QLatin1Char('"'); ++end) {
                    end += code[end] == QLatin1Char('\\') ? 1 : 0;
                }
            } else if (code[end] == QLatin1Char('(')) {
                ++depth;
            } else if (code[end] == QLatin1Char(')')) {
                --depth;
            }
        }
        position = end;
    }
    return out + code.mid(position);
}

// German letters, or a sentence: two words or more, a capital first, none of the signs of style
// sheets, markup, paths, URLs, formats or JSON, and no SQL (a statement begins with a keyword in
// capitals).
bool reads_as_prose(const QString& text) {
    static const QRegularExpression german(QStringLiteral("[äöüÄÖÜß]"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QRegularExpression technical(
        QStringLiteral(R"re([;{}<>=/\\]|::|%\d|^[A-Z]{2,}\b)re"));
    if (german.match(text).hasMatch()) {
        return true;
    }
    const auto words = word.globalMatch(text);
    qsizetype count = 0;
    for (auto it = words; it.hasNext(); it.next()) {
        ++count;
    }
    return count >= 2 && text.contains(QLatin1Char(' ')) && !text.isEmpty() &&
           text.front().isUpper() && !technical.match(text).hasMatch();
}

TEST(TranslationTest, EveryTextShownToAUserPassesThroughTheTranslation) {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QStringList found;
    for (const auto& [path, text] : source_files()) {
        const QString code = without_translation_calls(without_comments(text));
        for (const auto& match : literal.globalMatch(code)) {
            const QString literal_text = match.captured(1);
            if (reads_as_prose(literal_text) && !kNotMessages.contains(literal_text)) {
                found << path + QStringLiteral(": \"") + literal_text + QLatin1Char('"');
            }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << "texts that lupdate cannot see:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

// The check itself: what it must find and what it must leave.
TEST(TranslationTest, TheUntranslatedTextCheckFindsProseOutsideTranslationCalls) {
    const QString code = QStringLiteral(
        "label->setText(tr(\"Größe\"));\n"
        "// \"Kommentar über Dinge\"\n"
        "const char* kText = \"Die Datei fehlt\";\n"
        "box(QCoreApplication::translate(\"Ctx\", \"Alles gut (%1)\").arg(f(\"x\")));\n"
        "sheet(\"QLabel { color: red; }\");\n"
        "key(\"client_id\");\n"
        "sql(\"PRAGMA user_version\");\n");
    QStringList prose;
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    for (const auto& match :
         literal.globalMatch(without_translation_calls(without_comments(code)))) {
        if (reads_as_prose(match.captured(1))) {
            prose << match.captured(1);
        }
    }
    EXPECT_EQ(prose, QStringList{QStringLiteral("Die Datei fehlt")});
}

}  // namespace
}  // namespace tarnwick
