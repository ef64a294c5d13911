#include "records/json.h"
#include "core/translated.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarnwick {
namespace {

std::string position_text(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line =
        static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t line_start = before.rfind('\n');
    const std::size_t column =
        offset - (line_start == std::string_view::npos ? 0 : line_start + 1) + 1;
    return filled(QCoreApplication::translate("Records", "Zeile %1, Spalte %2"), line, column);
}

[[noreturn]] void throw_beyond_limit(std::string_view text, std::size_t offset, const char* what,
                                     std::size_t limit) {
    throw JsonLimitError(QCoreApplication::translate("JsonText", what)
                             .arg(limit)
                             .arg(QString::fromStdString(position_text(text, offset)))
                             .toStdString());
}

// Fails at the first bracket that opens a level beyond the depth limit, at the first comma
// that makes a list longer than its limit, and at the first value beyond the value limit,
// before the parser has built anything. Brackets and commas inside strings do not count; for
// text that is JSON up to that point this is exactly the parser's nesting. Commas stand for
// the values after the first of a list or object, which each bracket stands for.
void check_limits(std::string_view text) {
    constexpr std::uint32_t kObject = UINT32_MAX;  // an open object; else a list's commas
    std::vector<std::uint32_t> open;
    std::size_t values = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                if (open.size() >= kMaxJsonDepth) {
                    throw JsonSyntaxError(
                        filled(QCoreApplication::translate("Records",
                                                           "%1: mehr als %2 verschachtelte Ebenen"),
                               position_text(text, i), kMaxJsonDepth));
                }
                open.push_back(c == '{' ? kObject : 0);
                [[fallthrough]];
            case ',':
                if (++values > kMaxJsonValues) {
                    throw_beyond_limit(text, i,
                                       QT_TRANSLATE_NOOP("JsonText", "mehr als %1 Werte (%2)"),
                                       kMaxJsonValues);
                }
                if (c == ',' && !open.empty() && open.back() != kObject &&
                    ++open.back() >= kMaxJsonListLength) {
                    throw_beyond_limit(
                        text, i,
                        QT_TRANSLATE_NOOP("JsonText", "eine Liste mit mehr als %1 Einträgen (%2)"),
                        kMaxJsonListLength);
                }
                break;
            case ']':
            case '}':
                if (!open.empty()) {
                    open.pop_back();
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace

Json parse_json(std::string_view text) {
    check_limits(text);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& failure) {
        // `byte` counts the characters read, the offending one included.
        throw JsonSyntaxError(position_text(text, failure.byte > 0 ? failure.byte - 1 : 0));
    } catch (const Json::exception&) {
        throw JsonSyntaxError(filled(QCoreApplication::translate("Records", "nicht lesbar")));
    }
}

}  // namespace tarnwick
