/*
 * Builds a SystemConfig and turns it into, and back from, a JSON object of the systems file.
 * Required members are checked one by one, and a failure names the member but never its value.
 */
#include "storage/system_config.h"

#include "core/error.h"
#include "core/translated.h"

namespace tarnwick {

namespace {

std::string text_member(const nlohmann::ordered_json& data, const char* member) {
    const auto value = data.find(member);
    if (value == data.end()) {
        throw Error(filled(QCoreApplication::translate("Storage", "Feld '%1' fehlt"), member));
    }
    if (!value->is_string()) {
        throw Error(
            filled(QCoreApplication::translate("Storage", "Feld '%1' ist kein Text"), member));
    }
    return value->get<std::string>();
}

}  // namespace

SystemConfig::SystemConfig(std::string name, std::string client_id, std::string client_secret,
                           std::string token_url, std::string base_url)
    : name(std::move(name)),
      client_id(std::move(client_id)),
      client_secret(std::move(client_secret)),
      token_url(std::move(token_url)),
      base_url(std::move(base_url)) {}

nlohmann::ordered_json SystemConfig::to_dict() const {
    // The secret is left out, so a saved file never holds one.
    return {
        {"name", name}, {"client_id", client_id}, {"token_url", token_url}, {"base_url", base_url}};
}

SystemConfig SystemConfig::from_dict(const nlohmann::ordered_json& data) {
    if (!data.is_object()) {
        throw Error(filled(QCoreApplication::translate("Storage", "kein Objekt")));
    }
    auto name = text_member(data, "name");
    auto client_id = text_member(data, "client_id");
    auto token_url = text_member(data, "token_url");
    auto base_url = text_member(data, "base_url");
    // The secret member may be missing; if it is there, it must be text like the others.
    auto client_secret = data.contains("client_secret") ? text_member(data, "client_secret") : "";
    return SystemConfig(std::move(name), std::move(client_id), std::move(client_secret),
                        std::move(token_url), std::move(base_url));
}

}  // namespace tarnwick
