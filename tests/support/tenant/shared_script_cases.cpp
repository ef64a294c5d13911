/*
 * Builds the script-collection test cases inside a TenantModel from two real archives read from
 * disk and three small generated flows. Each generated flow has a process step that names a
 * collection and a script, and a manifest that requires that collection. add_shared_script_cases
 * is the entry point. The helpers only assemble archive entries, and add_flow wraps them into an
 * artifact with one saved version "1.0.0" and a resource list taken from those entries.
 */
#include "support/tenant/shared_script_cases.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/archive/archive_builder.h"

namespace tarnwick::testkit {
namespace {

ModelEntries real_archive(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that cannot be opened leaves the stream failed. A missing pair folder therefore
    // surfaces here as std::runtime_error rather than as an empty archive handed to read_archive.
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return read_archive(bytes.str());
}

// The step carries three properties: the collection id, the activity type and the script name. The
// values go into the XML exactly as given.
std::string script_step(const std::string& collection, const std::string& script) {
    return "<callActivity id=\"Script_1\" name=\"Shared script\"><extensionElements>"
           "<ifl:property><key>scriptBundleId</key><value>" +
           collection +
           "</value></ifl:property>"
           "<ifl:property><key>activityType</key><value>Script</value></ifl:property>"
           "<ifl:property><key>script</key><value>" +
           script + "</value></ifl:property></extensionElements></callActivity>";
}

ModelEntries flow_using(const std::string& name, const std::string& collection,
                        const std::string& script) {
    // The capability line of the manifest is folded. A line that begins with one space continues
    // the line before it, so the source value reads across the break as one word.
    return {
        {"src/main/resources/scenarioflows/integrationflow/" + name + ".iflw",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<definitions xmlns:ifl=\"http:///com.sap.ifl.model/Ifl.xsd\"><process id=\"Process_1\">" +
             script_step(collection, script) + "</process></definitions>"},
        {"META-INF/MANIFEST.MF",
         "Manifest-Version: 1.0\r\nBundle-SymbolicName: " + name +
             "\r\nRequire-Capability: scriptcollection." + collection +
             ";resolution:=optional;bundleType:String=\"ScriptCollection\";source:String=\"re\r\n"
             " ference\"\r\n\r\n"}};
}

void add_flow(TenantModel& model, const std::string& id, const std::string& package,
              ModelEntries entries) {
    ModelArtifact flow;
    flow.id = id;
    flow.name = id;
    flow.package_id = package;
    flow.saved_versions = {"1.0.0"};
    flow.archive_entries = std::move(entries);
    // This must come after the entries are moved into the artifact, because the resource list is
    // taken from flow.archive_entries.
    flow.resources = listed_resources(flow.archive_entries);
    model.add_artifact(std::move(flow));
}

}  // namespace

void add_shared_script_cases(TenantModel& model, const std::filesystem::path& realflows) {
    const std::filesystem::path pair = realflows / kRealPairFolder;
    model.add_package({kCollectionPackage, "Gemeinsame Skripte"});
    model.add_collection({kRealCollection, "SC MPL_Utils", kCollectionPackage, "1.0.0",
                          real_archive(pair / "SC_MPL_Utils.zip")});
    // The real flow is added only when it is absent, so a model that already holds it keeps its
    // copy. In that case its package is not added a second time either.
    if (!model.artifact(kRealFlow)) {
        model.add_package({"Recipes", "SAP Integration Recipes (Apache-2.0)"});
        add_flow(model, kRealFlow, "Recipes", real_archive(pair / "JMS Flow.zip"));
    }

    model.add_package({kUsersPackage, "Nutzer gemeinsamer Skripte"});
    ModelEntries second = flow_using(kSecondUserFlow, kRealCollection, "MPLCustomHeader.groovy");
    // The flow gets a local file with the same name as the collection's script. The flow therefore
    // holds that script both locally and through the collection.
    second.emplace_back("src/main/resources/script/MPLCustomHeader.groovy",
                        "def Message processData(Message message) { return message }\n");
    add_flow(model, kSecondUserFlow, kUsersPackage, std::move(second));
    // This script name differs from the collection's script by one letter.
    add_flow(model, kMissingScriptFlow, kUsersPackage,
             flow_using(kMissingScriptFlow, kRealCollection, "MPLCustomHeaders.groovy"));
    add_flow(model, kMissingCollectionFlow, kUsersPackage,
             flow_using(kMissingCollectionFlow, "SC_Retired", "Cleanup.groovy"));
}

}  // namespace tarnwick::testkit
