#include "records/json.h"
#include "core/translated.h"

#include <algorithm>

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

// Fails at the first bracket that opens a level beyond the limit. Brackets inside strings do
// not count; for text that is JSON up to that point this is exactly the parser's nesting.
void check_depth(std::string_view text) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                throw JsonSyntaxError(filled(
                    QCoreApplication::translate("Records", "%1: mehr als %2 verschachtelte Ebenen"),
                    position_text(text, i), kMaxJsonDepth));
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

}  // namespace

Json parse_json(std::string_view text) {
    check_depth(text);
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
