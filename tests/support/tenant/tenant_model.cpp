#include "support/tenant/tenant_model.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>

#include "support/archive/archive_builder.h"

namespace tarnwick::testkit {
namespace {

using Json = nlohmann::ordered_json;

// These are the unreserved characters of RFC 3986; every other byte in a key value is
// percent-encoded.
bool unreserved(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

// The value between the quotes of a URL key, written the way a tenant expects it.
std::string key_literal(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        // A quote is emitted twice before encoding, as OData doubles quotes inside a literal.
        // Because a quote is not unreserved, "a'b" becomes "a%27%27b". Every other byte outside
        // the unreserved set, including non-ASCII bytes, becomes %XX in uppercase hex.
        for (int copies = c == '\'' ? 2 : 1; copies > 0; --copies) {
            if (unreserved(c)) {
                out += c;
            } else {
                auto byte = static_cast<unsigned char>(c);
                out += '%';
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            }
        }
    }
    return out;
}

// Returns -1 for anything that is not a hex digit, which makes the caller reject the value.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reads a quoted key value as sent; nothing but unreserved bytes and %XX may stand between the
// quotes, and quotes inside the decoded value must come doubled.
std::optional<std::string> read_key_value(std::string_view quoted) {
    // The text needs at least its two surrounding quotes; "''" is a valid empty value.
    if (quoted.size() < 2 || quoted.front() != '\'' || quoted.back() != '\'') {
        return std::nullopt;
    }
    std::string_view raw = quoted.substr(1, quoted.size() - 2);
    std::string decoded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%') {
            // A '%' followed by fewer than two hex digits rejects the whole value, as at the end
            // of "'ab%4'".
            int high = i + 1 < raw.size() ? hex_value(raw[i + 1]) : -1;
            int low = i + 2 < raw.size() ? hex_value(raw[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // Decoding happens before the quote check, so quotes count only after decoding.
            // "%27%27" yields one quote, while a lone "%27" is rejected.
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (unreserved(raw[i])) {
            decoded += raw[i];
        } else {
            return std::nullopt;
        }
    }
    std::string value;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == '\'') {
            if (i + 1 >= decoded.size() || decoded[i + 1] != '\'') {
                return std::nullopt;
            }
            // Skips the second quote of a doubled pair, so each pair adds one quote to the value.
            ++i;
        }
        value += decoded[i];
    }
    return value;
}

// One path segment: "Name" or "Name(Key='v',Other='w')" or "Name('v')".
struct Segment {
    std::string name;
    // A key written without a name, as in "Name('v')", is stored under the empty name.
    std::map<std::string, std::string> keys;
    // Set to false when the closing parenthesis is missing, when a key value cannot be read, or
    // when a key name repeats.
    bool valid = true;
};

Segment read_segment(std::string_view text) {
    Segment segment;
    std::size_t open = text.find('(');
    if (open == std::string_view::npos) {
        segment.name = std::string(text);
        return segment;
    }
    segment.name = std::string(text.substr(0, open));
    // Rejects text such as "Name(" or "Name(x" that has no closing parenthesis at the end.
    if (text.back() != ')') {
        segment.valid = false;
        return segment;
    }
    // This is the text between the first '(' and the final ')'. It is split on every comma, so a
    // comma inside a key value must be percent-encoded.
    std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    while (!inside.empty() && segment.valid) {
        std::size_t comma = inside.find(',');
        std::string_view part = inside.substr(0, comma);
        std::size_t equals = part.find('=');
        std::string key =
            equals == std::string_view::npos ? "" : std::string(part.substr(0, equals));
        auto value =
            read_key_value(equals == std::string_view::npos ? part : part.substr(equals + 1));
        // A repeated key name such as "A(Id='x',Id='y')" makes the segment invalid, and the loop
        // stops at the first invalid part.
        segment.valid = value.has_value() && !segment.keys.count(key);
        if (value) {
            segment.keys[key] = *value;
        }
        inside = comma == std::string_view::npos ? std::string_view() : inside.substr(comma + 1);
    }
    return segment;
}

// Splits on '/'. A trailing slash adds no segment, an empty path yields none, and "a//b" yields a
// segment with an empty name between the two.
std::vector<Segment> read_path(std::string_view path) {
    std::vector<Segment> segments;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        segments.push_back(read_segment(path.substr(0, slash)));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return segments;
}

// Reads name='value' pairs joined by '&', each value quoted like a key. A pair without '=', an
// unreadable value or a repeated name rejects the whole query, so "Id='a'&Id='b'" gives no value.
// An empty query gives an empty map.
std::optional<std::map<std::string, std::string>> read_query(std::string_view query) {
    std::map<std::string, std::string> values;
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view part = query.substr(0, amp);
        std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        auto value = read_key_value(part.substr(equals + 1));
        std::string key(part.substr(0, equals));
        if (!value || values.count(key)) {
            return std::nullopt;
        }
        values[key] = *value;
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return values;
}

ScriptedReply odata_error(int status, const std::string& message) {
    Json body = {
        {"error",
         {{"code", std::to_string(status)}, {"message", {{"lang", "en"}, {"value", message}}}}}};
    return ScriptedReply{status, body.dump()};
}

ScriptedReply odata_list(const Json& entities) {
    // Wraps the array as {"d":{"results":[...]}}, the shape that every list reply of the model
    // uses.
    return ScriptedReply{200, Json{{"d", {{"results", entities}}}}.dump()};
}

// Whether the archive entry holds the resource of that name (its file, in whatever folder).
bool holds_resource(const std::string& path, const std::string& name) {
    // Matches the whole path or its last component. "a.groovy" matches
    // "src/main/resources/script/a.groovy" but not "x/ba.groovy".
    return path == name || path.ends_with("/" + name);
}

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

// Strict base64 with padding; no value for anything else.
std::optional<std::string> base64_decoded(std::string_view text) {
    // The length must be a multiple of four. An empty input decodes to an empty string.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may carry '=', counted at its last two positions. In any earlier
        // group a '=' maps to -1 and is rejected below.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // A single '=' must be the last character: "ab=c" counts one '=' but has it at position 2,
        // so it is rejected.
        if (padding == 1 && text[i + 2] == '=') {
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            const int value =
                k >= 4 - padding ? 0 : base64_value(text[i + static_cast<std::size_t>(k)]);
            if (value < 0) {
                return std::nullopt;
            }
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
        }
        // Four 6-bit values make 24 bits, which are written as three bytes, or fewer with padding.
        // A group ending in one '=' gives two bytes, and one ending in "==" gives one.
        out += static_cast<char>((bits >> 16) & 0xFF);
        if (padding < 2) {
            out += static_cast<char>((bits >> 8) & 0xFF);
        }
        if (padding < 1) {
            out += static_cast<char>(bits & 0xFF);
        }
    }
    return out;
}

bool is_draft_key(const std::string& version) {
    // Both spellings name an artifact's draft.
    return version == "Active" || version == "active";
}

// Returns the lower-cased text after the last dot, or "" when there is no dot: "Script.GROOVY"
// gives "groovy".
std::string lower_extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

}  // namespace

// Lists only files under src/main/resources/. It skips directory entries, whose name is empty, as
// well as .iflw flows and the two parameter files. The resource name is the last path component,
// and when two folders hold the same name only the first entry is kept.
std::vector<ModelResource> listed_resources(const ModelEntries& entries) {
    const std::string folder = "src/main/resources/";
    std::vector<ModelResource> resources;
    std::set<std::string> names;
    for (const auto& [path, content] : entries) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (!path.starts_with(folder) || name.empty() || path.ends_with(".iflw") ||
            name == "parameters.prop" || name == "parameters.propdef" ||
            !names.insert(name).second) {
            continue;
        }
        resources.push_back({name, lower_extension(name), content});
    }
    return resources;
}

// The token reply is scripted first. The fallback captures this, so the model must outlive the
// tenant's serving, or the fallback must be replaced before the model is destroyed.
TenantModel::TenantModel(StandInTenant& tenant, std::string access_token)
    : tenant_(tenant), access_token_(std::move(access_token)) {
    token_url_ = tenant_.serve_token(access_token_);
    tenant_.set_fallback([this](const RecordedRequest& request) { return handle(request); });
}

void TenantModel::add_package(ModelPackage package) {
    std::lock_guard lock(mutex_);
    packages_.push_back(std::move(package));
}

void TenantModel::add_artifact(ModelArtifact artifact) {
    std::lock_guard lock(mutex_);
    if (!is_draft_key(artifact.version)) {
        // A non-draft version gets a snapshot of the current content. try_emplace keeps any
        // snapshot the caller already supplied for that version.
        artifact.saved_contents.try_emplace(
            artifact.version, ModelVersion{artifact.resources, artifact.archive_entries});
    }
    artifacts_.push_back(std::move(artifact));
}

void TenantModel::add_collection(ModelCollection collection) {
    std::lock_guard lock(mutex_);
    collections_.push_back(std::move(collection));
}

// Unlike add_artifact, this overwrites the snapshot of the current version. If no artifact has the
// id, nothing is stored.
void TenantModel::replace_artifact(ModelArtifact artifact) {
    std::lock_guard lock(mutex_);
    if (!is_draft_key(artifact.version)) {
        artifact.saved_contents[artifact.version] =
            ModelVersion{artifact.resources, artifact.archive_entries};
    }
    ModelArtifact* held = find_artifact(artifact.id);
    if (held != nullptr) {
        *held = std::move(artifact);
    }
}

void TenantModel::clear() {
    std::lock_guard lock(mutex_);
    packages_.clear();
    artifacts_.clear();
    collections_.clear();
}

// Returns a copy taken under the lock, so callers never hold references into artifacts_ while
// requests change it.
std::optional<ModelArtifact> TenantModel::artifact(const std::string& id) const {
    std::lock_guard lock(mutex_);
    for (const ModelArtifact& candidate : artifacts_) {
        if (candidate.id == id) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The caller must hold mutex_. The pointer stays valid only until artifacts_ next grows or is
// cleared.
ModelArtifact* TenantModel::find_artifact(const std::string& id) {
    for (ModelArtifact& candidate : artifacts_) {
        if (candidate.id == id) {
            return &candidate;
        }
    }
    return nullptr;
}

ScriptedReply TenantModel::handle(const RecordedRequest& request) {
    // The token must match exactly. A missing header gives no value, which never equals the
    // string, so it gets 401 before any lock or CSRF check.
    if (request.header("Authorization") != "Bearer " + access_token_) {
        return ScriptedReply{401, "Unauthorized", "text/plain"};
    }
    std::lock_guard lock(mutex_);
    // The CSRF fetch is the only request served outside /api/v1/.
    if (request.target == "/" && request.method == "GET") {
        return fetch_csrf_token(request);
    }
    std::string_view target = request.target;
    std::size_t question = target.find('?');
    std::string path(target.substr(0, question));
    std::string query =
        question == std::string_view::npos ? "" : std::string(target.substr(question + 1));
    if (!path.starts_with("/api/v1/")) {
        return odata_error(404, "Unknown path");
    }
    // Drops the eight characters of "/api/v1/", leaving for example "IntegrationPackages".
    path = path.substr(8);
    // A GET with a query is not a read. Like PATCH, it falls through to the 400 below.
    if (request.method == "GET" && query.empty()) {
        return handle_read(request, path);
    }
    if (request.method == "POST" || request.method == "DELETE" || request.method == "PUT") {
        // Every write needs a valid session token. The 403 carries "x-csrf-token: Required", which
        // tells a client to fetch a new token.
        if (!csrf_valid(request)) {
            return ScriptedReply{
                403, "CSRF token validation failed", "text/plain", {{"x-csrf-token", "Required"}}};
        }
        return handle_write(request, path, query);
    }
    return odata_error(400, "Unsupported request");
}

ScriptedReply TenantModel::fetch_csrf_token(const RecordedRequest& request) {
    auto header = request.header("X-CSRF-TOKEN");
    // The value is compared exactly, so "fetch" in lower case gets the plain HTML page and no
    // token.
    if (!header || header != "Fetch") {
        return ScriptedReply{200, "<html/>", "text/html"};
    }
    auto cookie = request.cookies.find("JSESSIONID");
    // A known cookie gets its session's token again. Any other request, including one with an
    // unknown cookie, opens a new session numbered by count: the first is "session-1" with
    // "csrf-1".
    for (const Session& session : sessions_) {
        if (cookie != request.cookies.end() && cookie->second == session.cookie) {
            return ScriptedReply{200, "", "", {{"x-csrf-token", session.csrf_token}}};
        }
    }
    std::string number = std::to_string(sessions_.size() + 1);
    sessions_.push_back(Session{"session-" + number, "csrf-" + number});
    return ScriptedReply{
        200,
        "",
        "",
        {{"x-csrf-token", sessions_.back().csrf_token},
         {"Set-Cookie", "JSESSIONID=" + sessions_.back().cookie + "; Path=/; Secure; HttpOnly"}}};
}

bool TenantModel::csrf_valid(const RecordedRequest& request) const {
    auto token = request.header("X-CSRF-TOKEN");
    auto cookie = request.cookies.find("JSESSIONID");
    if (!token || cookie == request.cookies.end()) {
        return false;
    }
    // The token and the cookie must belong to the same session. A token valid in a different
    // session fails.
    return std::any_of(sessions_.begin(), sessions_.end(), [&](const Session& session) {
        return session.cookie == cookie->second && session.csrf_token == *token;
    });
}

Json TenantModel::artifact_entity(const ModelArtifact& artifact) const {
    // The self URL carries both keys encoded with key_literal. It is reused for the metadata id,
    // the media link and the deferred links. ModifiedAt is null when modified_at is unset.
    std::string self =
        tenant_.url("/api/v1/IntegrationDesigntimeArtifacts(Id='" + key_literal(artifact.id) +
                    "',Version='" + key_literal(artifact.version) + "')");
    return Json{{"__metadata", {{"id", self}, {"media_src", self + "/$value"}}},
                {"Id", artifact.id},
                {"Version", artifact.version},
                {"PackageId", artifact.package_id},
                {"Name", artifact.name},
                {"Description", ""},
                {"Sender", nullptr},
                {"Receiver", nullptr},
                {"CreatedBy", "model"},
                {"CreatedAt", "1700000000000"},
                {"ModifiedBy", "model"},
                {"ModifiedAt", artifact.modified_at ? Json(*artifact.modified_at) : Json()},
                {"ArtifactContent", nullptr},
                {"Configurations", {{"__deferred", {{"uri", self + "/Configurations"}}}}},
                {"Resources", {{"__deferred", {{"uri", self + "/Resources"}}}}}};
}

Json TenantModel::collection_entity(const ModelCollection& collection) const {
    std::string self = tenant_.url("/api/v1/ScriptCollectionDesigntimeArtifacts(Id='" +
                                   key_literal(collection.id) + "',Version='" +
                                   key_literal(collection.version) + "')");
    return Json{{"__metadata", {{"id", self}, {"media_src", self + "/$value"}}},
                {"Id", collection.id},
                {"Version", collection.version},
                {"PackageId", collection.package_id},
                {"Name", collection.name},
                {"Description", ""},
                {"CreatedBy", "model"},
                {"CreatedAt", "1700000000000"},
                {"ModifiedBy", "model"},
                {"ModifiedAt", "1700000000000"}};
}

ScriptedReply TenantModel::handle_read(const RecordedRequest&, const std::string& path) {
    std::vector<Segment> segments = read_path(path);
    if (std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return !s.valid; })) {
        return odata_error(400, "Malformed key");
    }
    const Segment& first = segments.front();
    if (first.name == "IntegrationPackages") {
        // The list form takes no keys and reports every package with the fixed version "1.0.0".
        if (segments.size() == 1 && first.keys.empty()) {
            Json packages = Json::array();
            for (const ModelPackage& package : packages_) {
                std::string self =
                    tenant_.url("/api/v1/IntegrationPackages('" + key_literal(package.id) + "')");
                packages.push_back(
                    Json{{"Id", package.id},
                         {"Name", package.name},
                         {"Version", "1.0.0"},
                         {"IntegrationDesigntimeArtifacts",
                          {{"__deferred", {{"uri", self + "/IntegrationDesigntimeArtifacts"}}}}}});
            }
            return odata_list(packages);
        }
        // Only the unnamed key is looked up. "IntegrationPackages('p')" finds package p, while
        // "IntegrationPackages(Id='p')" gets 404.
        auto id = first.keys.find("");
        auto package = std::find_if(packages_.begin(), packages_.end(), [&](const ModelPackage& p) {
            return id != first.keys.end() && p.id == id->second;
        });
        if (package == packages_.end()) {
            return odata_error(404, "Integration package not found");
        }
        if (segments.size() == 1) {
            return ScriptedReply{
                200, Json{{"d", {{"Id", package->id}, {"Name", package->name}}}}.dump()};
        }
        if (segments.size() == 2 && segments[1].name == "IntegrationDesigntimeArtifacts") {
            Json artifacts = Json::array();
            for (const ModelArtifact& artifact : artifacts_) {
                if (artifact.package_id == package->id) {
                    artifacts.push_back(artifact_entity(artifact));
                }
            }
            return odata_list(artifacts);
        }
        if (segments.size() == 2 && segments[1].name == "ScriptCollectionDesigntimeArtifacts") {
            Json collections = Json::array();
            for (const ModelCollection& collection : collections_) {
                if (collection.package_id == package->id) {
                    collections.push_back(collection_entity(collection));
                }
            }
            return odata_list(collections);
        }
        return odata_error(404, "Unknown path");
    }
    // A collection download needs exactly the Id and Version keys followed by $value, and both
    // must match the collection.
    if (first.name == "ScriptCollectionDesigntimeArtifacts" && first.keys.size() == 2 &&
        first.keys.count("Id") && first.keys.count("Version") && segments.size() == 2 &&
        segments[1].name == "$value") {
        for (const ModelCollection& collection : collections_) {
            if (collection.id == first.keys.at("Id") &&
                collection.version == first.keys.at("Version")) {
                return ScriptedReply{200, testkit::make_archive(collection.archive_entries),
                                     "application/zip"};
            }
        }
        return odata_error(404, "Script collection not found");
    }
    // An artifact read needs exactly the two keys Id and Version; any other key set is an unknown
    // path.
    if (first.name != "IntegrationDesigntimeArtifacts" || !first.keys.count("Id") ||
        !first.keys.count("Version") || first.keys.size() != 2) {
        return odata_error(404, "Unknown path");
    }
    // The artifact is found by Id alone; the Version key is checked next.
    ModelArtifact* artifact = find_artifact(first.keys.at("Id"));
    const std::string& version = first.keys.at("Version");
    if (artifact == nullptr) {
        return odata_error(404, "Integration artifact not found");
    }
    // The draft is also what the listed version shows; an older saved version shows what it
    // held when it was saved.
    const ModelVersion* saved = nullptr;
    // For example, take an artifact at "1.0.1" with saved_versions {"1.0.0", "1.0.1"} but no
    // snapshot for "1.0.0". Reading Version='1.0.0' then falls back to the current content, while
    // a version in neither list gets 404.
    if (!is_draft_key(version) && version != artifact->version) {
        const auto found = artifact->saved_contents.find(version);
        const bool listed_as_saved =
            std::find(artifact->saved_versions.begin(), artifact->saved_versions.end(), version) !=
            artifact->saved_versions.end();
        if (found != artifact->saved_contents.end()) {
            saved = &found->second;
        } else if (!listed_as_saved) {
            return odata_error(404, "Integration artifact not found");
        }
    }
    const std::vector<ModelResource>& listed = saved ? saved->resources : artifact->resources;
    const ModelEntries& entries = saved ? saved->archive_entries : artifact->archive_entries;
    if (segments.size() == 1) {
        // The entity always describes the artifact as it is now, whatever version the key names.
        return ScriptedReply{200, Json{{"d", artifact_entity(*artifact)}}.dump()};
    }
    if (segments.size() == 2 && segments[1].name == "$value") {
        return ScriptedReply{200, testkit::make_archive(entries), "application/zip"};
    }
    if (segments.size() == 2 && segments[1].name == "Resources" && segments[1].keys.empty()) {
        Json resources = Json::array();
        for (const ModelResource& resource : listed) {
            resources.push_back(Json{{"Name", resource.name},
                                     {"ResourceType", resource.resource_type},
                                     {"ReferencedResourceType", nullptr},
                                     {"ResourceContent", nullptr}});
        }
        return odata_list(resources);
    }
    // Reading resource content needs both Name and ResourceType keys; a Name key alone gets 404.
    if (segments.size() == 3 && segments[1].name == "Resources" && segments[2].name == "$value") {
        for (const ModelResource& resource : listed) {
            if (segments[1].keys.size() == 2 && segments[1].keys.count("Name") &&
                resource.name == segments[1].keys.at("Name") &&
                segments[1].keys.count("ResourceType") &&
                resource.resource_type == segments[1].keys.at("ResourceType")) {
                return ScriptedReply{200, resource.content, "text/plain; charset=utf-8"};
            }
        }
        return odata_error(404, "Resource not found");
    }
    return odata_error(404, "Unknown path");
}

ScriptedReply TenantModel::handle_write(const RecordedRequest& request, const std::string& path,
                                        const std::string& query) {
    std::vector<Segment> segments = read_path(path);
    if (std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return !s.valid; })) {
        return odata_error(400, "Malformed key");
    }
    if (request.method == "POST" && segments.size() == 1 &&
        segments[0].name == "IntegrationDesigntimeArtifactSaveAsVersion" &&
        segments[0].keys.empty()) {
        // The values must be quoted like keys, as in "Id='Flow_1'&SaveAsVersion='1.0.1'", and no
        // other names are allowed.
        auto values = read_query(query);
        if (!values || values->size() != 2 || !values->count("Id") ||
            !values->count("SaveAsVersion")) {
            return odata_error(400, "Malformed query");
        }
        ModelArtifact* artifact = find_artifact(values->at("Id"));
        if (artifact == nullptr) {
            return odata_error(404, "Integration artifact not found");
        }
        const std::string& version = values->at("SaveAsVersion");
        // A version already listed is refused, so saving the same number twice returns 400.
        if (std::find(artifact->saved_versions.begin(), artifact->saved_versions.end(), version) !=
            artifact->saved_versions.end()) {
            return odata_error(400, "Version " + version + " already exists");
        }
        artifact->saved_versions.push_back(version);
        // The current content is snapshotted before the version switches. Later draft uploads
        // therefore leave what the saved version shows unchanged.
        artifact->saved_contents[version] =
            ModelVersion{artifact->resources, artifact->archive_entries};
        artifact->version = version;
        return ScriptedReply{200, Json{{"d", artifact_entity(*artifact)}}.dump()};
    }
    // A PUT accepts either spelling of the draft key, and only then replaces the content.
    if (request.method == "PUT" && query.empty() && segments.size() == 1 &&
        segments[0].name == "IntegrationDesigntimeArtifacts" && segments[0].keys.size() == 2 &&
        segments[0].keys.count("Id") && segments[0].keys.count("Version") &&
        is_draft_key(segments[0].keys.at("Version"))) {
        ModelArtifact* artifact = find_artifact(segments[0].keys.at("Id"));
        if (artifact == nullptr) {
            return odata_error(404, "Integration artifact not found");
        }
        return update_content(*artifact, request);
    }
    // A DELETE must name Version exactly "Active", unlike the PUT above.
    if (request.method != "DELETE" || !query.empty() || segments.empty() ||
        segments[0].name != "IntegrationDesigntimeArtifacts" || segments[0].keys.size() != 2 ||
        !segments[0].keys.count("Id") || segments[0].keys.count("Version") == 0 ||
        segments[0].keys.at("Version") != "Active") {
        return odata_error(400, "Unsupported request");
    }
    ModelArtifact* artifact = find_artifact(segments[0].keys.at("Id"));
    if (artifact == nullptr) {
        return odata_error(404, "Integration artifact not found");
    }
    if (segments.size() == 1) {
        // Discarding the draft only changes the version, to the last saved one or to "1.0.0" when
        // none is listed. The resources and archive entries stay as they are.
        if (artifact->version != "Active") {
            return odata_error(404, "No draft to delete");
        }
        artifact->version =
            artifact->saved_versions.empty() ? "1.0.0" : artifact->saved_versions.back();
        return ScriptedReply{200, "", ""};
    }
    // Resource removal has the form ".../$links/Resources(Name='x',ResourceType='y')", with
    // exactly these two keys.
    const Segment* resource_key =
        segments.size() == 3 && segments[1].name == "$links" && segments[2].name == "Resources" &&
                segments[2].keys.size() == 2 && segments[2].keys.count("Name") &&
                segments[2].keys.count("ResourceType")
            ? &segments[2]
            : nullptr;
    if (resource_key == nullptr) {
        return odata_error(400, "Unsupported request");
    }
    const std::string& name = resource_key->keys.at("Name");
    const std::string& type = resource_key->keys.at("ResourceType");
    auto resource = std::find_if(
        artifact->resources.begin(), artifact->resources.end(),
        [&](const ModelResource& r) { return r.name == name && r.resource_type == type; });
    if (resource == artifact->resources.end()) {
        return odata_error(404, "Resource " + name + " of type " + type + " not found");
    }
    // Removes the first matching list entry. It then removes every archive entry whose file has
    // that name, in whatever folder.
    artifact->resources.erase(resource);
    std::erase_if(artifact->archive_entries,
                  [&](const auto& entry) { return holds_resource(entry.first, name); });
    return ScriptedReply{200, "", ""};
}

ScriptedReply TenantModel::update_content(ModelArtifact& artifact, const RecordedRequest& request) {
    // Parsing with exceptions off yields a discarded value for invalid JSON. That value is not an
    // object, so bad JSON gets the same 400 as missing fields.
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("Name") || !body["Name"].is_string() ||
        !body.contains("ArtifactContent") || !body["ArtifactContent"].is_string()) {
        return odata_error(400, "Name and ArtifactContent are required");
    }
    const std::optional<std::string> archive =
        base64_decoded(body["ArtifactContent"].get<std::string>());
    if (!archive) {
        return odata_error(400, "ArtifactContent is not base64");
    }
    ModelEntries entries;
    try {
        // read_archive throws on bytes it cannot read as an archive; that exception is turned into
        // a 400.
        entries = read_archive(*archive);
    } catch (const std::exception&) {
        return odata_error(400, "ArtifactContent is not a readable archive");
    }
    // The artifact changes only after the content has decoded and been read, so a rejected upload
    // leaves it as it was.
    artifact.name = body["Name"].get<std::string>();
    // Content that is not saved as a version is the flow's draft.
    artifact.version = "Active";
    // The resources are taken from the new entries; saved_versions and their snapshots are left
    // untouched.
    artifact.resources = listed_resources(entries);
    artifact.archive_entries = std::move(entries);
    return ScriptedReply{200, "", ""};
}

}  // namespace tarnwick::testkit
