/*
 * Scans a flow archive held in memory. It can list every entry with a given ending together with
 * its text, or gather the script names that the archive's flow and mapping XML refer to.
 * FlowArchive gives indexed access to the entries, and parse_xml turns an XML entry into an
 * XmlElement tree that the helpers walk depth-first. Script names come out in the order in which
 * entries and elements are met.
 */
#include <algorithm>
#include <functional>

#include "analysis/flow_archive.h"
#include "tenant/artifact_client.h"
#include "tenant/xml_element.h"

namespace tarnwick {
namespace {

constexpr std::string_view kIflNamespace = "http:///com.sap.ifl.model/Ifl.xsd";
constexpr std::string_view kXiNamespace = "urn:sap-com:xi";

// Visits every element below the given one in document order, each parent before its children; the
// starting element itself is not visited.
void for_each_descendant(const XmlElement& element,
                         const std::function<void(const XmlElement&)>& visit) {
    for (const auto& child : element.children) {
        visit(*child);
        for_each_descendant(*child, visit);
    }
}

// Only direct children match, by namespace and local name; the order of the children is kept.
std::vector<const XmlElement*> children_named(const XmlElement& parent, std::string_view ns,
                                              std::string_view name) {
    std::vector<const XmlElement*> matching;
    for (const auto& child : parent.children) {
        if (child->is(ns, name)) {
            matching.push_back(child.get());
        }
    }
    return matching;
}

// Looks the attribute up in no namespace; an absent attribute never matches.
bool has_attribute(const XmlElement& element, std::string_view name, std::string_view value) {
    const std::string* found = element.attribute("", name);
    return found != nullptr && *found == value;
}

// .//ifl:property[key='script'] -> the text of each match's first `value` child.
void collect_flow_scripts(const XmlElement& root, std::vector<std::string>& scripts) {
    for_each_descendant(root, [&scripts](const XmlElement& property) {
        if (!property.is(kIflNamespace, "property")) {
            return;
        }
        // A property counts when any of its un-namespaced `key` children has exactly the text
        // script, compared via text_content.
        bool names_script = false;
        for (const XmlElement* key : children_named(property, "", "key")) {
            names_script = names_script || key->text_content() == "script";
        }
        if (!names_script) {
            return;
        }
        auto values = children_named(property, "", "value");
        if (!values.empty()) {
            // Takes the first value's own text; a flow name is pushed even when it is empty or
            // already listed, unlike mapping names below.
            scripts.push_back(values.front()->text);
        }
    });
}

// .//xi:lnkRole[@role='UsedFuncLib']/xi:lnk/xi:key[@typeID='gsh']/xi:elem -> the base name of
// each ".groovy" link not listed yet.
void collect_mapping_scripts(const XmlElement& root, std::vector<std::string>& scripts) {
    for_each_descendant(root, [&scripts](const XmlElement& role) {
        if (!role.is(kXiNamespace, "lnkRole") || !has_attribute(role, "role", "UsedFuncLib")) {
            return;
        }
        for (const XmlElement* link : children_named(role, kXiNamespace, "lnk")) {
            for (const XmlElement* key : children_named(*link, kXiNamespace, "key")) {
                if (!has_attribute(*key, "typeID", "gsh")) {
                    continue;
                }
                for (const XmlElement* elem : children_named(*key, kXiNamespace, "elem")) {
                    const std::string& text = elem->text;
                    // Only links ending in .groovy count.
                    if (text.empty() || !text.ends_with(".groovy")) {
                        continue;
                    }
                    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole text
                    // is kept; for a/b/x.groovy the name is x.groovy.
                    std::string name = text.substr(text.rfind('/') + 1);
                    // Skips a name already gathered, whether it came from this mapping, an earlier
                    // entry or a flow file.
                    if (std::find(scripts.begin(), scripts.end(), name) == scripts.end()) {
                        scripts.push_back(std::move(name));
                    }
                }
            }
        }
    });
}

}  // namespace

std::vector<ArtifactClient::ExtractedFile> ArtifactClient::find_and_extract_groovy_files(
    std::string_view zip_file_io) {
    return _find_and_extract_files(zip_file_io, ".groovy");
}

std::vector<ArtifactClient::ExtractedFile> ArtifactClient::_find_and_extract_files(
    std::string_view zip_file_io, std::string_view file_extension) {
    FlowArchive archive(zip_file_io);
    std::vector<ExtractedFile> files;
    for (std::size_t index = 0; index < archive.entry_count(); ++index) {
        const std::string& path = archive.path(index);
        // Matches on the ending of the whole entry path; each match's text is copied out of the
        // archive into the result.
        if (path.ends_with(file_extension)) {
            files.emplace_back(path, std::string(archive.read_text(index)));
        }
    }
    return files;
}

std::vector<std::string> ArtifactClient::find_and_parse_iflw(std::string_view zip_file_io) {
    FlowArchive archive(zip_file_io);
    std::vector<std::string> scripts;
    for (std::size_t index = 0; index < archive.entry_count(); ++index) {
        const std::string& path = archive.path(index);
        // Entries ending in neither .iflw nor .mmap are skipped; the path goes to parse_xml with
        // the bytes, and the root goes to the collector for that kind.
        if (path.ends_with(".iflw")) {
            collect_flow_scripts(*parse_xml(archive.read_bytes(index), path), scripts);
        } else if (path.ends_with(".mmap")) {
            collect_mapping_scripts(*parse_xml(archive.read_bytes(index), path), scripts);
        }
    }
    return scripts;
}

}  // namespace tarnwick
