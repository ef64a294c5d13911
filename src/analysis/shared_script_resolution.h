#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/shared_script_references.h"

namespace tarnwick {

// One script collection of the tenant as read from its archive.
struct ScriptCollection {
    std::string package_id;
    std::string id;
    std::string name;
    std::string version;
    // Paths below the collection's script folder; none when its archive could not be read.
    std::optional<std::vector<std::string>> scripts;
};

// One analysed flow's references to script collections.
struct FlowSharedScripts {
    std::string package_id;
    std::string flow_id;
    std::string flow_name;
    SharedScriptReferences references;
};

enum class SharedScriptStatus {
    found,               // the collection holds the script (or, without a script, exists)
    missing_script,      // the collection exists and lacks the script
    missing_collection,  // the tenant has no collection of that id
    unknown,             // the collection or the list it would stand in could not be read
};

// "found", "missing_script", "missing_collection", "unknown".
const char* status_word(SharedScriptStatus status);

// Whether the reference points at something known not to be there.
inline bool is_broken(SharedScriptStatus status) {
    return status == SharedScriptStatus::missing_script ||
           status == SharedScriptStatus::missing_collection;
}

struct ResolvedReference {
    SharedScriptReference reference;
    SharedScriptStatus status;
};

// A flow holding a reference that does not resolve.
struct BrokenReference {
    std::string flow_id;
    std::string flow_name;
    ResolvedReference resolved;
};

// Who uses one collection.
struct CollectionUse {
    ScriptCollection collection;
    // Script -> the ids of the flows whose steps name it, in flow order; every script of the
    // collection has an entry.
    std::map<std::string, std::vector<std::string>> used_by;
    // The ids of every flow naming the collection in a step or its manifest, in flow order.
    std::vector<std::string> flows;
    // The collection's scripts no flow names; none while not every flow of the tenant has been
    // analysed in full, since one of the others may name them.
    std::optional<std::vector<std::string>> unused_scripts;
    // References to this collection that do not resolve (scripts it lacks).
    std::vector<BrokenReference> broken;
};

struct SharedScriptResolution {
    // In the order of the collections given.
    std::vector<CollectionUse> collections;
    // Flow id -> its references with their status, in the flow's order.
    std::map<std::string, std::vector<ResolvedReference>> flows;
    // Every reference that is not found, in flow order (unknown ones included).
    std::vector<BrokenReference> broken;
};

// Resolves the flows' references against the tenant's collections. `collections_complete` says
// whether the collection lists of every package could be read (else an unknown id is unknown,
// not missing); `every_flow_analysed` whether `flows` holds every flow of the tenant (else no
// script is called unused). A flow whose references are not complete counts as not analysed.
SharedScriptResolution resolve_shared_scripts(const std::vector<ScriptCollection>& collections,
                                              bool collections_complete,
                                              const std::vector<FlowSharedScripts>& flows,
                                              bool every_flow_analysed);

}  // namespace tarnwick
