#pragma once

#include <filesystem>

#include "support/tenant/tenant_model.h"

namespace tarnwick::testkit {

// The folder of the real pair: a flow using a script of a script collection, and that
// collection's archive.
inline constexpr const char* kRealPairFolder =
    "sap-integration-recipes__openSAP_btp3_JMS_Flow_with_ScriptCollection";

// Ids of what add_shared_script_cases adds.
inline constexpr const char* kCollectionPackage = "SharedScripts";
inline constexpr const char* kUsersPackage = "SharedScriptUsers";
inline constexpr const char* kRealCollection = "SC_MPL_Utils";
inline constexpr const char* kRealFlow = "JMS_Flow";
// Uses the real collection's MPLCustomHeader.groovy and holds a local script of that name.
inline constexpr const char* kSecondUserFlow = "Header_Copy";
// Names a script the real collection lacks.
inline constexpr const char* kMissingScriptFlow = "Script_Typo";
// Names a collection the tenant does not have.
inline constexpr const char* kMissingCollectionFlow = "Retired_Collection";

// Adds the script collection cases to the model: the real collection SC_MPL_Utils in its own
// package, the real flow JMS_Flow (unless the model has it already) in a package of its own,
// and in a third package a second user of the collection, a flow naming a script the collection
// lacks and one naming a collection that does not exist. `realflows` is the folder of the real
// flows; throws std::runtime_error when the pair is not there.
void add_shared_script_cases(TenantModel& model, const std::filesystem::path& realflows);

}  // namespace tarnwick::testkit
