/*
 * Matches each flow's script-collection references against the tenant's collections. It records,
 * per collection, which flows and scripts use it, and per flow, the status of each reference.
 * resolve_shared_scripts first indexes the collections by id. It then classifies every reference
 * through status_of and fills the usage maps and broken lists. Only when every flow is known and
 * fully read does it list the scripts no flow names.
 */
#include "analysis/shared_script_resolution.h"

#include <algorithm>
#include <unordered_map>

namespace tarnwick {
namespace {

void add_once(std::vector<std::string>& ids, const std::string& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
    }
}

// A collection is called missing only when all collection lists were read; a collection whose
// archive was unreadable leaves every reference to it unknown, even references without a script.
SharedScriptStatus status_of(const SharedScriptReference& reference,
                             const ScriptCollection* collection, bool collections_complete) {
    if (collection == nullptr) {
        return collections_complete ? SharedScriptStatus::missing_collection
                                    : SharedScriptStatus::unknown;
    }
    if (!collection->scripts) {
        return SharedScriptStatus::unknown;
    }
    // A manifest-only reference has no script, so it is enough that the collection exists.
    if (!reference.script) {
        return SharedScriptStatus::found;
    }
    const auto& scripts = *collection->scripts;
    return std::find(scripts.begin(), scripts.end(), *reference.script) != scripts.end()
               ? SharedScriptStatus::found
               : SharedScriptStatus::missing_script;
}

}  // namespace

// unknown and any value outside the enum both fall through to "unknown".
const char* status_word(SharedScriptStatus status) {
    switch (status) {
        case SharedScriptStatus::found:
            return "found";
        case SharedScriptStatus::missing_script:
            return "missing_script";
        case SharedScriptStatus::missing_collection:
            return "missing_collection";
        case SharedScriptStatus::unknown:
            break;
    }
    return "unknown";
}

SharedScriptResolution resolve_shared_scripts(const std::vector<ScriptCollection>& collections,
                                              bool collections_complete,
                                              const std::vector<FlowSharedScripts>& flows,
                                              bool every_flow_analysed) {
    SharedScriptResolution resolution;
    // Ids are unique on a tenant; should two packages list one id, the first counts.
    std::unordered_map<std::string, std::size_t> by_id;
    for (const ScriptCollection& collection : collections) {
        // emplace fails for a repeated id; the stored index is the slot the collection is about to
        // take in resolution.collections.
        if (!by_id.emplace(collection.id, resolution.collections.size()).second) {
            continue;
        }
        CollectionUse& use = resolution.collections.emplace_back();
        use.collection = collection;
        // Seeding each script with an empty list gives used_by an entry for every script, even one
        // no flow names, and the unused pass relies on that.
        for (const std::string& script : collection.scripts.value_or(std::vector<std::string>{})) {
            use.used_by[script];
        }
    }

    // One incomplete flow is enough to suppress the unused lists of every collection.
    bool all_complete = every_flow_analysed;
    for (const FlowSharedScripts& flow : flows) {
        all_complete = all_complete && flow.references.complete;
        // operator[] gives a flow an entry even when it has no references; a repeated flow id
        // appends to the same list.
        std::vector<ResolvedReference>& resolved = resolution.flows[flow.flow_id];
        for (const SharedScriptReference& reference : flow.references.references) {
            const auto found = by_id.find(reference.collection);
            // The pointer into collections stays valid because that vector no longer grows after
            // the first loop.
            CollectionUse* use =
                found == by_id.end() ? nullptr : &resolution.collections[found->second];
            const ResolvedReference entry{
                reference,
                status_of(reference, use ? &use->collection : nullptr, collections_complete)};
            resolved.push_back(entry);
            if (use != nullptr) {
                add_once(use->flows, flow.flow_id);
                // Only found references with a script mark a script as used; manifest-only ones
                // just add the flow to flows.
                if (entry.status == SharedScriptStatus::found && reference.script) {
                    add_once(use->used_by[*reference.script], flow.flow_id);
                }
            }
            // unknown is collected as broken here too, although is_broken does not count it.
            if (entry.status != SharedScriptStatus::found) {
                const BrokenReference broken{flow.flow_id, flow.flow_name, entry};
                resolution.broken.push_back(broken);
                if (use != nullptr) {
                    use->broken.push_back(broken);
                }
            }
        }
    }

    if (all_complete) {
        for (CollectionUse& use : resolution.collections) {
            if (!use.collection.scripts) {
                continue;  // what it holds is not known
            }
            std::vector<std::string> unused;
            for (const std::string& script : *use.collection.scripts) {
                if (use.used_by[script].empty()) {
                    // add_once drops a script that the collection lists twice.
                    add_once(unused, script);
                }
            }
            use.unused_scripts = std::move(unused);
        }
    }
    return resolution;
}

}  // namespace tarnwick
