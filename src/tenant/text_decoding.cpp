#include "tenant/text_decoding.h"

#include <iconv.h>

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
    std::string input = body;
    std::string output(input.size() * 4 + 16, '\0');
    char* in = input.data();
    std::size_t in_left = input.size();
    char* out = output.data();
    std::size_t out_left = output.size();
    if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
        throw Error(
            filled(QCoreApplication::translate(
                       "TenantReply", "Die Antwort ist kein gültiger Text im Zeichensatz %1"),
                   charset));
    }
    output.resize(output.size() - out_left);
    return output;
}

}  // namespace tarnwick
