/*
 * Works out from a flow archive which script collections and scripts the flow uses, and lists the
 * scripts held in a collection archive. find_shared_script_references sends each ".iflw" entry
 * through read_flow_steps. That is a streaming XML pass that keeps the open elements on a stack
 * and turns each element whose property children set a collection id and a script into a
 * reference. It then adds, via required_script_collections, the collections the manifest requires
 * that no step named. A read or parse failure of an entry or the manifest only clears the result's
 * complete flag, so callers can tell a partial list from a full one.
 */
#include "analysis/shared_script_references.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <exception>

#include "analysis/flow_archive.h"
#include "core/ascii.h"

namespace tarnwick {
namespace {

// Only `property` elements in this namespace are read; their key and value children must have no
// namespace.
constexpr std::string_view kIflNamespace = "http:///com.sap.ifl.model/Ifl.xsd";
constexpr std::string_view kManifestPath = "META-INF/MANIFEST.MF";
// Matched case-sensitively; the rest of the capability after it is the collection id, e.g.
// "scriptcollection.Utils" gives "Utils".
constexpr std::string_view kCollectionNamespace = "scriptcollection.";
// Flow files nest a few levels deep; a file nesting far deeper is no flow file.
constexpr std::size_t kMaxDepth = 256;

// Only these four ASCII white-space bytes are trimmed; other Unicode spaces stay.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// A linear search keeps first-seen order and drops exact duplicates, comparing both collection and
// script (an absent script differs from an empty one).
void add_once(std::vector<SharedScriptReference>& references, SharedScriptReference reference) {
    if (std::find(references.begin(), references.end(), reference) == references.end()) {
        references.push_back(std::move(reference));
    }
}

// One open element of a flow file: a step collects what its `ifl:property` children say, a
// property its key and first value.
struct OpenElement {
    // `other` covers steps and any unrelated element; such an element may still collect bundle_id
    // and script from its property children.
    enum class Kind { other, property, key, value } kind = Kind::other;
    // Set when a child property with key scriptBundleId or script closes; a later property with
    // the same key overwrites it.
    std::optional<std::string> bundle_id;
    std::optional<std::string> script;
    // Concatenated text of every key child, which the reader may deliver in several Characters
    // events.
    std::string key;
    // Engaged as soon as the first value child opens, so an empty value element gives an empty
    // string rather than none; later value children are ignored.
    std::optional<std::string> value;
};

// Adds the steps of one flow file that name a collection and a script; false when the file is
// not well-formed XML (what came before the fault is kept).
bool read_flow_steps(std::string_view bytes, std::vector<SharedScriptReference>& references) {
    // fromRawData wraps the bytes without copying them, which is enough because the reader lives
    // only for this call.
    QXmlStreamReader reader(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    std::vector<OpenElement> open;
    // The key or value element whose text is being collected, as its depth in `open`.
    std::optional<std::size_t> capture;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::DTD:
                return false;  // entities it declares could expand without bound
            case QXmlStreamReader::StartElement: {
                // Refusing to push past the limit makes the file count as not well-formed.
                if (open.size() >= kMaxDepth) {
                    return false;
                }
                OpenElement element;
                // Key and value count only as direct children of a property.
                const bool in_property =
                    !open.empty() && open.back().kind == OpenElement::Kind::property;
                const QString ns = reader.namespaceUri().toString();
                const QString name = reader.name().toString();
                if (name == u"property" &&
                    ns == QString::fromUtf8(kIflNamespace.data(), kIflNamespace.size())) {
                    element.kind = OpenElement::Kind::property;
                } else if (in_property && ns.isEmpty() && !capture) {
                    if (name == u"key") {
                        element.kind = OpenElement::Kind::key;
                    } else if (name == u"value" && !open.back().value) {
                        element.kind = OpenElement::Kind::value;
                        open.back().value.emplace();
                    }
                }
                if (element.kind == OpenElement::Kind::key ||
                    element.kind == OpenElement::Kind::value) {
                    // The key or value element is about to sit at capture + 1, directly above its
                    // property.
                    capture = open.size() - 1;  // the property's place
                }
                open.push_back(std::move(element));
                break;
            }
            case QXmlStreamReader::Characters:
                if (capture) {
                    // Text of elements nested in the key or value is appended too, because capture
                    // stays set until that key or value element itself closes.
                    OpenElement& property = open[*capture];
                    const std::string text = reader.text().toUtf8().toStdString();
                    if (open[*capture + 1].kind == OpenElement::Kind::key) {
                        property.key += text;
                    } else {
                        *property.value += text;
                    }
                }
                break;
            case QXmlStreamReader::EndElement: {
                OpenElement closed = std::move(open.back());
                open.pop_back();
                // After the pop, size equals capture + 1 only when the element that started the
                // capture was the one just closed.
                if (capture && open.size() == *capture + 1) {
                    capture.reset();
                }
                // A property hands its trimmed key and value to its parent; a property at the root
                // has no parent and is dropped. E.g. key " script " with value "a.groovy" sets the
                // parent's script to "a.groovy".
                if (closed.kind == OpenElement::Kind::property && !open.empty()) {
                    const std::string key = trimmed(closed.key);
                    const std::string value = trimmed(closed.value.value_or(""));
                    if (key == "scriptBundleId") {
                        open.back().bundle_id = value;
                    } else if (key == "script") {
                        open.back().script = value;
                    }
                } else if (closed.bundle_id && !closed.bundle_id->empty() && closed.script) {
                    add_once(references, {*closed.bundle_id, *closed.script});
                }
                break;
            }
            default:
                break;
        }
    }
    // The loop also ends on a parse error, which hasError then reports.
    return !reader.hasError();
}

// The manifest's lines with continuation lines joined to the line they continue.
std::vector<std::string> unfolded_lines(std::string_view manifest) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < manifest.size()) {
        // Lines end at \r, \n or \r\n; the last line needs no terminator.
        std::size_t end = manifest.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            end = manifest.size();
        }
        const std::string_view line = manifest.substr(at, end - at);
        // A line that starts with one space continues the previous line and loses only that space,
        // e.g. "Require-Capability: scriptcollection.A," followed by " scriptcollection.B" joins
        // into one header. A continuation with no line before it is kept as a line of its own.
        if (line.starts_with(' ') && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.emplace_back(line);
        }
        at = end;
        // A \r\n pair is consumed as one break, so it adds no empty line.
        if (at < manifest.size() && manifest[at] == '\r') {
            ++at;
        }
        if (at < manifest.size() && manifest[at] == '\n') {
            ++at;
        }
    }
    return lines;
}

// The clauses of a header value: split at commas outside double quotes.
std::vector<std::string_view> clauses_of(std::string_view value) {
    std::vector<std::string_view> clauses;
    bool quoted = false;
    std::size_t start = 0;
    // Going on to index == size closes the last clause, so even an empty value gives one empty
    // clause.
    for (std::size_t index = 0; index <= value.size(); ++index) {
        if (index == value.size() || (value[index] == ',' && !quoted)) {
            clauses.push_back(value.substr(start, index - start));
            start = index + 1;
        } else if (value[index] == '"') {
            quoted = !quoted;
        }
    }
    return clauses;
}

}  // namespace

// Lines are matched by the trimmed header name before the first colon; the value after that colon
// is split into clauses.
std::vector<std::string> required_script_collections(std::string_view manifest) {
    std::vector<std::string> ids;
    for (const std::string& line : unfolded_lines(manifest)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos ||
            !equal_ignoring_ascii_case(trimmed(line.substr(0, colon)), "Require-Capability")) {
            continue;
        }
        for (const std::string_view clause : clauses_of(std::string_view(line).substr(colon + 1))) {
            // The namespace is the part of the clause before its first ';', e.g. "
            // scriptcollection.X;resolution:=optional" gives "scriptcollection.X".
            const std::string capability = trimmed(clause.substr(0, clause.find(';')));
            if (!capability.starts_with(kCollectionNamespace)) {
                continue;
            }
            std::string id = capability.substr(kCollectionNamespace.size());
            // A bare "scriptcollection." gives an empty id and is skipped; a repeated id keeps its
            // first position.
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(std::move(id));
            }
        }
    }
    return ids;
}

SharedScriptReferences find_shared_script_references(std::string_view archive_bytes) {
    // Failures of the constructor propagate: an unreadable archive is an error, not an incomplete
    // result.
    FlowArchive archive(archive_bytes);
    SharedScriptReferences found;
    for (std::size_t index = 0; index < archive.entry_count(); ++index) {
        if (!archive.path(index).ends_with(".iflw")) {
            continue;
        }
        try {
            // read_flow_steps runs before the &&, so every flow file is still parsed after an
            // earlier one failed.
            found.complete =
                read_flow_steps(archive.read_bytes(index), found.references) && found.complete;
        } catch (const std::exception&) {
            found.complete = false;
        }
    }
    // Without a manifest, complete stays as the flow files left it.
    if (const auto manifest = archive.find(kManifestPath)) {
        try {
            for (std::string& id : required_script_collections(archive.read_bytes(*manifest))) {
                // Manifest ids become references without a script only for collections that no
                // step names, and they come after all step references.
                const bool named_by_a_step = std::any_of(
                    found.references.begin(), found.references.end(),
                    [&id](const auto& reference) { return reference.collection == id; });
                if (!named_by_a_step) {
                    add_once(found.references, {std::move(id), std::nullopt});
                }
            }
        } catch (const std::exception&) {
            found.complete = false;
        }
    }
    return found;
}

std::vector<std::string> collection_scripts(std::string_view archive_bytes) {
    FlowArchive archive(archive_bytes);
    std::vector<std::string> scripts;
    for (std::size_t index = 0; index < archive.entry_count(); ++index) {
        // Directory entries end in '/' and are skipped; nested paths keep their subfolders, e.g.
        // "src/main/resources/script/util/a.groovy" gives "util/a.groovy".
        const std::string& path = archive.path(index);
        if (path.starts_with(kCollectionScriptFolder) && !path.ends_with('/') &&
            path.size() > kCollectionScriptFolder.size()) {
            scripts.push_back(path.substr(kCollectionScriptFolder.size()));
        }
    }
    return scripts;
}

}  // namespace tarnwick
