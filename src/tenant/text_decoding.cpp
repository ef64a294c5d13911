#include "tenant/text_decoding.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "core/error.h"
#include "core/translated.h"
#include "tenant/ascii_text.h"

namespace tarnwick {
namespace {

std::string declared_charset(std::string_view content_type) {
    std::string type = ascii_lowercase(content_type);
    std::size_t at = type.find("charset=");
    if (at == std::string::npos) {
        return {};
    }
    std::string_view value = std::string_view(type).substr(at + 8);
    value = value.substr(0, value.find_first_of("; \t"));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

constexpr std::size_t kConversionFailed = static_cast<std::size_t>(-1);

}  // namespace

std::string decode_text(const std::string& body, std::string_view content_type) {
    std::string charset = declared_charset(content_type);
    if (charset.empty() || charset == "utf-8" || charset == "utf8") {
        return body;
    }
    iconv_t converter = iconv_open("UTF-8", charset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw Error(filled(
            QCoreApplication::translate("TenantReply", "Unbekannter Zeichensatz der Antwort: %1"),
            charset));
    }
    std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);
    // iconv only reads the input, whatever its signature says.
    char* in = const_cast<char*>(body.data());
    std::size_t in_left = body.size();
    // Most text needs at most as many bytes again; some code pages expand a byte to several
    // characters, so the output grows whenever it is full.
    std::string output(body.size() + body.size() / 2 + 16, '\0');
    std::size_t written = 0;
    bool flushing = false;
    while (true) {
        char* out = output.data() + written;
        std::size_t out_left = output.size() - written;
        // The last call, without input, writes what the converter still holds back (a letter
        // that a combining mark could still have followed, as in cp1255 and windows-1258).
        const std::size_t result = flushing ? iconv(converter, nullptr, nullptr, &out, &out_left)
                                            : iconv(converter, &in, &in_left, &out, &out_left);
        written = output.size() - out_left;
        if (result == kConversionFailed && errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        if (result == kConversionFailed) {
            throw Error(
                filled(QCoreApplication::translate(
                           "TenantReply", "Die Antwort ist kein gültiger Text im Zeichensatz %1"),
                       charset));
        }
        if (flushing) {
            break;
        }
        flushing = true;
    }
    output.resize(written);
    return output;
}

}  // namespace tarnwick
