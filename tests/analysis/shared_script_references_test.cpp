// Which script collections a flow archive uses, read from its script steps and its manifest, and
// which scripts a collection's archive holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analysis/shared_script_references.h"
#include "core/error.h"
#include "tests/support/archive/archive_builder.h"

namespace tarnwick {
namespace {

using testkit::make_archive;
using Refs = std::vector<SharedScriptReference>;

// A folder below TARNWICK_REALFLOWS_DIR holding a real flow archive and the script collection
// archive it uses.
const std::string kPairFolder =
    std::string(TARNWICK_REALFLOWS_DIR) +
    "/sap-integration-recipes__openSAP_btp3_JMS_Flow_with_ScriptCollection/";

// Reads a whole file as bytes. A missing file fails the expectation, and the function then returns
// an empty string.
std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "missing " << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Wraps a body in the definitions and process elements that hold a flow, declaring the ifl prefix
// used by property.
std::string flow_file(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<definitions xmlns:ifl=\"http:///com.sap.ifl.model/Ifl.xsd\"><process id=\"P\">" +
           body + "</process></definitions>";
}

// One key and value pair, in the property form the step reader looks for.
std::string property(const std::string& key, const std::string& value) {
    return "<ifl:property><key>" + key + "</key><value>" + value + "</value></ifl:property>";
}

// A call activity whose extension elements hold the given properties. The properties of one step
// count together.
std::string step(const std::string& properties) {
    return "<callActivity id=\"S\"><extensionElements>" + properties +
           "</extensionElements></callActivity>";
}

// The flow goes at the integration-flow path next to a manifest. The default manifest has no
// Require-Capability header, so all references come from steps.
SharedScriptReferences references_of(const std::string& flow,
                                     const std::string& manifest = "Manifest-Version: 1.0\r\n") {
    return find_shared_script_references(
        make_archive({{"src/main/resources/scenarioflows/integrationflow/F.iflw", flow},
                      {"META-INF/MANIFEST.MF", manifest}}));
}

TEST(SharedScriptReferences, TheRealPairNamesTheCollectionScriptThatTheCollectionHolds) {
    const SharedScriptReferences found =
        find_shared_script_references(read_file(kPairFolder + "JMS Flow.zip"));
    EXPECT_TRUE(found.complete);
    // The one script the flow names is one of the two scripts that the collection archive holds.
    EXPECT_EQ(found.references, (Refs{{"SC_MPL_Utils", "MPLCustomHeader.groovy"}}));
    EXPECT_EQ(collection_scripts(read_file(kPairFolder + "SC_MPL_Utils.zip")),
              (std::vector<std::string>{"MPLAttachment.groovy", "MPLCustomHeader.groovy"}));
}

TEST(SharedScriptReferences, StepsAreReadWhateverTheOrderSpacingAndEscapesOfTheirProperties) {
    struct Case {
        const char* what;
        std::string flow;
        Refs expected;
    };
    // A step gives a reference only when it has both a non-empty scriptBundleId and a script;
    // activityType is not needed. Keys must match exactly and be unqualified. Values are trimmed
    // and decoded, and a repeated pair keeps its first place.
    const std::vector<Case> cases = {
        {"script before bundle",
         step(property("script", "A.groovy") + property("activityType", "Script") +
              property("scriptBundleId", "SC_One")),
         {{"SC_One", "A.groovy"}}},
        {"white space and line breaks around key and value",
         step("<ifl:property>\n  <key> scriptBundleId\n</key>\n  <value>\n\tSC_One  </value>"
              "</ifl:property>" +
              property("script", "  A.groovy\n")),
         {{"SC_One", "A.groovy"}}},
        {"entities and character references",
         step(property("scriptBundleId", "SC&amp;Co") +
              property("script", "&#x41;&lt;1&gt;.groovy")),
         {{"SC&Co", "A<1>.groovy"}}},
        {"CDATA value",
         step(property("scriptBundleId", "<![CDATA[SC_One]]>") + property("script", "A.groovy")),
         {{"SC_One", "A.groovy"}}},
        {"a local script step (empty bundle) is no shared reference",
         step(property("scriptBundleId", "") + property("script", "Local.groovy")),
         {}},
        {"a step without script names no shared script",
         step(property("scriptBundleId", "SC_One")),
         {}},
        {"key in a namespace or with another case does not count",
         step("<ifl:property><x:key xmlns:x=\"urn:x\">scriptBundleId</x:key><value>SC_One"
              "</value></ifl:property>" +
              property("Script", "A.groovy") + property("script", "B.groovy")),
         {}},
        {"properties of two steps are not mixed",
         step(property("scriptBundleId", "SC_One")) + step(property("script", "A.groovy")),
         {}},
        {"two steps, one repeated: each reference once, in document order",
         step(property("scriptBundleId", "SC_Two") + property("script", "B.groovy")) +
             step(property("scriptBundleId", "SC_One") + property("script", "A.groovy")) +
             step(property("scriptBundleId", "SC_Two") + property("script", "B.groovy")),
         {{"SC_Two", "B.groovy"}, {"SC_One", "A.groovy"}}},
        {"only the first value of a property counts",
         step("<ifl:property><key>scriptBundleId</key><value>SC_One</value><value>SC_X</value>"
              "</ifl:property>" +
              property("script", "A.groovy")),
         {{"SC_One", "A.groovy"}}},
    };
    for (const Case& c : cases) {
        // Every flow here is well formed, so each result must also be complete.
        const SharedScriptReferences found = references_of(flow_file(c.flow));
        EXPECT_EQ(found.references, c.expected) << c.what;
        EXPECT_TRUE(found.complete) << c.what;
    }
}

TEST(SharedScriptReferences, ManifestClausesAddCollectionsThatNoStepNames) {
    // Continuation lines start with a space, and one of them splits SC_Long_Name in the middle.
    // The comma inside the quoted "a,b" separates no clauses.
    const std::string manifest =
        "Manifest-Version: 1.0\r\n"
        "Require-Capability: scriptcollection.SC_One;resolution:=optional;bundleType:St\r\n"
        " ring=\"ScriptCollection\";source:String=\"reference\",scriptcollection.SC_Lo\r\n"
        " ng_Name;bundleType:String=\"a,b\",osgi.ee;filter:=\"(x=1)\"\r\n"
        "Bundle-Name: F\r\n";
    const SharedScriptReferences found = references_of(
        flow_file(step(property("scriptBundleId", "SC_One") + property("script", "A.groovy"))),
        manifest);
    // SC_One, already named by a step, is not added again. SC_Long_Name comes only from the
    // manifest, so it has no script and is listed after the step references.
    EXPECT_EQ(found.references, (Refs{{"SC_One", "A.groovy"}, {"SC_Long_Name", std::nullopt}}));
}

TEST(SharedScriptReferences, ManifestHeadersAreUnfoldedWhateverTheLineEnds) {
    struct Case {
        const char* what;
        std::string manifest;
        std::vector<std::string> expected;
    };
    // In the CR case the continuation joins "A" and "Bc" into one id. A clause needs the
    // namespace, a dot and a non-empty id, and it only counts in Require-Capability.
    const std::vector<Case> cases = {
        {"LF line ends",
         "Require-Capability: scriptcollection.A;x:=1,\n scriptcollection.B\n",
         {"A", "B"}},
        {"CR line ends, id split", "Require-Capability: scriptcollection.A\r Bc\r", {"ABc"}},
        {"header name in another case", "require-capability: scriptcollection.A\n", {"A"}},
        {"two headers, repeated id",
         "Require-Capability: scriptcollection.A\nRequire-Capability: scriptcollection.A,"
         "scriptcollection.B\n",
         {"A", "B"}},
        {"other namespaces and an empty id",
         "Require-Capability: osgi.ee,scriptcollection.;x:=y,scriptcollectionX\n",
         {}},
        {"a comma inside quotes splits nothing",
         "Require-Capability: scriptcollection.A;f:=\"a,scriptcollection.B\"\n",
         {"A"}},
        {"the clause in another header", "Provide-Capability: scriptcollection.A\n", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(required_script_collections(c.manifest), c.expected) << c.what;
    }
}

TEST(SharedScriptReferences, AFlowFileThatIsNotWellFormedKeepsWhatCameBeforeAndIsIncomplete) {
    const std::string good =
        step(property("scriptBundleId", "SC_One") + property("script", "A.groovy"));
    // A cut flow ending in an unclosed tag, and a flow with a document type that declares an
    // entity, must both come back incomplete.
    for (const std::string& flow : {
             flow_file(good).substr(0, flow_file(good).size() - 10) + "<broken",
             "<!DOCTYPE x [<!ENTITY a \"b\">]>" + flow_file(good),
         }) {
        const SharedScriptReferences found = references_of(flow);
        EXPECT_FALSE(found.complete);
    }
    // The cut falls inside the closing tags after the step, so the step's reference is still
    // reported.
    const SharedScriptReferences truncated =
        references_of(flow_file(good).substr(0, flow_file(good).size() - 10));
    EXPECT_EQ(truncated.references, (Refs{{"SC_One", "A.groovy"}}));
    EXPECT_FALSE(truncated.complete);
}

TEST(SharedScriptReferences, CollectionScriptsAreTheFilesBelowTheScriptFolder) {
    const std::string archive = make_archive({{"META-INF/MANIFEST.MF", "SAP-BundleType: x\n"},
                                              {"src/main/resources/script/", ""},
                                              {"src/main/resources/script/A.groovy", "a"},
                                              {"src/main/resources/script/lib/B.js", "b"},
                                              {"src/main/resources/C.groovy", "c"},
                                              {"script/D.groovy", "d"}});
    // The folder entry and files outside src/main/resources/script/ are left out. Names are given
    // relative to that folder, keeping any subfolder.
    EXPECT_EQ(collection_scripts(archive), (std::vector<std::string>{"A.groovy", "lib/B.js"}));
    // Bytes that are not an archive make the call throw Error.
    EXPECT_THROW(collection_scripts("no archive"), Error);
}

}  // namespace
}  // namespace tarnwick
