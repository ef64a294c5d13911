/*
 * Shared helpers for the i18n tests. read_ts parses a Qt Linguist .ts file into a map keyed by
 * context, source and disambiguation. source_files loads every .cpp and .h file under src, and
 * describe formats a key for failure messages. read_ts walks the XML as a stream, keeps the
 * current context and message in local variables, and files each message when its closing tag is
 * reached. The helpers report problems through gtest's ADD_FAILURE and EXPECT, so they are only
 * usable inside a running test.
 */
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Reading the committed translation file for the tests.
namespace tarnwick {

// Declared inline, so every test file that includes this header shares the one English catalogue
// path.
inline const QString kCommitted =
    QStringLiteral(TARNWICK_SOURCE_DIR "/translations/tarnwick_en.ts");

// One catalogue entry: the translation's type attribute, its forms, and whether it is a counted
// text.
struct Message {
    QString type;  // "unfinished", "vanished", ... ; empty when finished
    // A plain text holds one form. A counted text holds its numerusform elements in file order,
    // which for English is the singular then the plural.
    QStringList forms;
    bool numerus = false;
};

// (context, source text, disambiguation)
using MessageKey = std::tuple<QString, QString, QString>;
using Messages = std::map<MessageKey, Message>;

inline Messages read_ts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        // Returns an empty map after recording the failure, so callers that check for emptiness
        // also fail.
        return {};
    }
    Messages messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QString comment;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // The context's <name> sets the context for every following message until the next
            // one.
            if (name == QLatin1StringView("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1StringView("message")) {
                // Everything is reset at each <message> so that no source, comment or form carries
                // over from the previous entry.
                source.clear();
                comment.clear();
                message = Message{};
                message.numerus = xml.attributes().value(QLatin1StringView("numerus")) ==
                                  QLatin1StringView("yes");
            } else if (name == QLatin1StringView("source")) {
                source = xml.readElementText();
            } else if (name == QLatin1StringView("comment")) {
                comment = xml.readElementText();
            } else if (name == QLatin1StringView("translation")) {
                message.type = xml.attributes().value(QLatin1StringView("type")).toString();
                // A counted translation's text lives in its numerusform children. Reading the
                // element text here would consume them, so the loop instead descends and collects
                // them below.
                if (!message.numerus) {
                    message.forms << xml.readElementText();
                }
            } else if (name == QLatin1StringView("numerusform")) {
                message.forms << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1StringView("message")) {
            // Filed at </message>. emplace keeps the first entry for a key, so a later duplicate
            // is dropped.
            messages.emplace(MessageKey{context, source, comment}, message);
        }
    }
    // A parse error is recorded, but the messages read up to that point are still returned.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// Every C++ file below src/, with its path and its text.
inline std::vector<std::pair<QString, QString>> source_files() {
    std::vector<std::pair<QString, QString>> files;
    // Walks src recursively, keeping only files whose names end in .cpp or .h.
    QDirIterator walk(QStringLiteral(TARNWICK_SOURCE_DIR "/src"),
                      {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        QFile file(walk.next());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
            continue;
        }
        files.emplace_back(file.fileName(), QString::fromUtf8(file.readAll()));
    }
    return files;
}

// Gives "context: "source"" without the disambiguation, so two keys that differ only in comment
// read the same.
inline std::string describe(const MessageKey& key) {
    return (std::get<0>(key) + QStringLiteral(": \"") + std::get<1>(key) + QLatin1Char('"'))
        .toStdString();
}

}  // namespace tarnwick
