/*
 * Turns a flow's resource list and usage result into a JSON text for an analysis memory, and back
 * again. Resources are written as tenant-style entities, so reading them back goes through the
 * same Resource constructor as a live read; the usage fields go through nlohmann's conversions.
 * recall_analysis treats any document it cannot read as absent, and keep_analysis hands the text
 * over only when the memory has a keep function.
 */
#include "tenant/remembered_analysis.h"

#include <exception>

namespace tarnwick {

namespace {

// An absent value leaves the member out instead of writing null, so reading back sees a missing
// member.
void put_text(Json& object, const char* member, const OptionalText& value) {
    if (value) {
        object[member] = *value;
    }
}

// The resource as the tenant's entity reads, so that reading it back builds the same record.
Json resource_entity(const Resource& resource) {
    // Name is always written and the other texts only when present; the media links go into
    // __metadata, as in a tenant reply.
    Json entity = {{"Name", resource.name}};
    put_text(entity, "ResourceType", resource.resource_type);
    put_text(entity, "ReferencedResourceType", resource.referenced_resource_type);
    if (resource.resource_content) {
        entity["ResourceContent"] = *resource.resource_content;
    }
    Json metadata = Json::object();
    put_text(metadata, "media_src", resource.media_src);
    put_text(metadata, "edit_media", resource.edit_media);
    entity["__metadata"] = std::move(metadata);
    return entity;
}

Json shared_scripts_document(const SharedScriptReferences& shared) {
    Json references = Json::array();
    for (const SharedScriptReference& reference : shared.references) {
        // A missing script name is stored as null, and shared_scripts_from reads it back as no
        // value.
        references.push_back({{"collection", reference.collection},
                              {"script", reference.script ? Json(*reference.script) : Json()}});
    }
    return {{"references", std::move(references)}, {"complete", shared.complete}};
}

SharedScriptReferences shared_scripts_from(const Json& document) {
    SharedScriptReferences shared;
    // at() throws on a missing member and get<> on a wrong type; both end in recall_analysis's
    // catch.
    for (const Json& reference : document.at("references")) {
        const Json& script = reference.at("script");
        shared.references.push_back(
            {reference.at("collection").get<std::string>(),
             script.is_null() ? std::nullopt : std::optional(script.get<std::string>())});
    }
    shared.complete = document.at("complete").get<bool>();
    return shared;
}

std::string analysis_document(const std::vector<Resource>& resources, const ResourceUsage& usage) {
    Json resource_list = Json::array();
    for (const Resource& resource : resources) {
        resource_list.push_back(resource_entity(resource));
    }
    const Json document = {
        {"resources", std::move(resource_list)},
        {"used", usage.used_resources},
        {"unused", usage.unused_resources},
        {"referenced_in", usage.referenced_in},
        {"unused_dependencies", usage.unused_dependencies},
        {"unused_sizes", usage.unused_sizes},
        {"shared_scripts", shared_scripts_document(usage.shared_scripts)},
    };
    return document.dump();
}

RememberedAnalysis analysis_from(const std::string& text) {
    // Json::parse throws nlohmann's parse_error on bad text, which derives from std::exception.
    const Json document = Json::parse(text);
    RememberedAnalysis analysis;
    for (const Json& entity : document.at("resources")) {
        analysis.resources.emplace_back(entity);
    }
    document.at("used").get_to(analysis.usage.used_resources);
    document.at("unused").get_to(analysis.usage.unused_resources);
    document.at("referenced_in").get_to(analysis.usage.referenced_in);
    document.at("unused_dependencies").get_to(analysis.usage.unused_dependencies);
    document.at("unused_sizes").get_to(analysis.usage.unused_sizes);
    // A document kept before flows were read for script collections lacks the member: it fails
    // here and the flow is analysed afresh.
    analysis.usage.shared_scripts = shared_scripts_from(document.at("shared_scripts"));
    return analysis;
}

}  // namespace

std::optional<RememberedAnalysis> recall_analysis(const AnalysisMemory& memory,
                                                  const IntegrationDesigntimeArtifact& flow) {
    // A memory without a recall function remembers nothing.
    if (!memory.recall) {
        return std::nullopt;
    }
    const std::optional<std::string> document = memory.recall(flow);
    if (!document) {
        return std::nullopt;
    }
    try {
        // Any std::exception while reading back (bad syntax, a missing member, a wrong type, or a
        // Resource constructor that throws one) gives no value.
        return analysis_from(*document);
    } catch (const std::exception&) {
        // Analysed afresh, and the sound result replaces the unreadable one.
        return std::nullopt;
    }
}

void keep_analysis(const AnalysisMemory& memory, const IntegrationDesigntimeArtifact& flow,
                   const std::vector<Resource>& resources, const ResourceUsage& usage) {
    // Without a keep function the analysis is not kept anywhere.
    if (memory.keep) {
        memory.keep(flow, analysis_document(resources, usage));
    }
}

}  // namespace tarnwick
