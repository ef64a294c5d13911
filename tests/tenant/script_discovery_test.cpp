#include <gtest/gtest.h>

#include "core/error.h"
#include "support/archive/archive_builder.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"

namespace tarnwick::testkit {
namespace {

using Files = std::vector<ArtifactClient::ExtractedFile>;
using Names = std::vector<std::string>;

std::string flow(const std::string& properties) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<definitions xmlns:ifl="http:///com.sap.ifl.model/Ifl.xsd">
  <process><callActivity><extensionElements>)" +
           properties + R"(</extensionElements></callActivity></process>
</definitions>)";
}

std::string property(const std::string& key, const std::string& value) {
    return "<ifl:property><key>" + key + "</key><value>" + value + "</value></ifl:property>";
}

std::string mapping(const std::string& links) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<xi:XiObject xmlns:xi="urn:sap-com:xi"><xi:content><xi:lnkRole role="UsedFuncLib">)" +
           links + R"(</xi:lnkRole></xi:content></xi:XiObject>)";
}

std::string link(const std::string& elem, const std::string& type = "gsh") {
    return R"(<xi:lnk><xi:key typeID=")" + type + R"("><xi:elem>)" + elem +
           "</xi:elem></xi:key></xi:lnk>";
}

// The scans need no tenant; the client is only their home.
class TenantScriptDiscoveryTest : public ::testing::Test {
protected:
    StandInTenant tenant;
    ArtifactClient client{connect(tenant)};
};

TEST_F(TenantScriptDiscoveryTest, ExtractsGroovyEntriesByCaseSensitiveSuffixInArchiveOrder) {
    std::string archive = testkit::make_archive({
        {"src/main/resources/script/b.groovy", "println 'b'"},
        {"src/main/resources/script/Upper.Groovy", "no"},
        {"src/main/resources/script/a.groovy", "def ä = 1"},
        {"src/main/resources/xsd/a.xsd", "<x/>"},
    });
    EXPECT_EQ(client.find_and_extract_groovy_files(archive),
              (Files{{"src/main/resources/script/b.groovy", "println 'b'"},
                     {"src/main/resources/script/a.groovy", "def ä = 1"}}));
    EXPECT_EQ(client._find_and_extract_files(archive, ".xsd"),
              (Files{{"src/main/resources/xsd/a.xsd", "<x/>"}}));
}

TEST_F(TenantScriptDiscoveryTest, ExtractionFailsWholeOnBadArchivesAndBadText) {
    EXPECT_THROW(client.find_and_extract_groovy_files("not a zip"), Error);
    std::string latin1 =
        testkit::make_archive({{"ok.groovy", "fine"}, {"bad.groovy", "Gr\xFC\xDF"}});
    EXPECT_THROW(client.find_and_extract_groovy_files(latin1), Error);
    EXPECT_NO_THROW(client._find_and_extract_files(latin1, ".xsd"));
}

TEST_F(TenantScriptDiscoveryTest, FlowPropertiesSelectedOnlyByAPlainKeyWithTextScript) {
    std::string properties =
        property("script", "first.groovy") +    // found
        property("script", "first.groovy") +    // found again: no de-duplication
        property("Script", "capital.groovy") +  // key text differs
        "<ifl:property><ifl:key>script</ifl:key><value>ns.groovy</value></ifl:property>" +
        "<ifl:property><key>scr<b>ipt</b></key><value>split key.groovy</value></ifl:property>" +
        "<ifl:property><key>script</key></ifl:property>" +  // no value: nothing
        property("script", "") +                            // empty value: empty entry
        "<ifl:property><key>script</key><value> a.groovy <x/>tail</value>"
        "<value>second.groovy</value></ifl:property>" +
        "<property><key>script</key><value>no-namespace.groovy</value></property>" +
        property("script", "noext");
    std::string archive =
        testkit::make_archive({{"src/main/resources/scenarioflows/f.iflw", flow(properties)}});
    EXPECT_EQ(
        client.find_and_parse_iflw(archive),
        (Names{"first.groovy", "first.groovy", "split key.groovy", "", " a.groovy ", "noext"}));
}

TEST_F(TenantScriptDiscoveryTest, MappingLinksAddBaseNamesOnceAcrossFlowAndMappingFiles) {
    std::string archive = testkit::make_archive({
        {"src/main/resources/scenarioflows/f.iflw", flow(property("script", "common.groovy"))},
        {"src/main/resources/mapping/m.mmap",
         mapping(link("lib/common.groovy") + link("/x/y/util.groovy") + link("SHOUT.GROOVY") +
                 link("util.groovy") + link("other.groovy", "xsd") + link(""))},
        {"src/main/resources/mapping/n.mmap",
         R"(<xi:XiObject xmlns:xi="urn:sap-com:xi"><xi:lnkRole role="Other">)" +
             link("skipped.groovy") + "</xi:lnkRole></xi:XiObject>"},
        {"src/main/resources/mapping/flow.IFLW", "not even xml"},
    });
    EXPECT_EQ(client.find_and_parse_iflw(archive), (Names{"common.groovy", "util.groovy"}));
}

TEST_F(TenantScriptDiscoveryTest, FlowFilesAreReadInTheEncodingTheyDeclare) {
    std::string latin1 = flow(property("script", "\xE4.groovy"));
    latin1.replace(latin1.find("UTF-8"), 5, "ISO-8859-1");
    const std::string archive = testkit::make_archive(
        {{"src/main/resources/scenarioflows/integrationflow/F.iflw", latin1}});
    EXPECT_EQ(client.find_and_parse_iflw(archive), Names{"\u00E4.groovy"});
}

TEST_F(TenantScriptDiscoveryTest, MalformedFlowOrMappingFailsTheCall) {
    for (const char* path :
         {"src/main/resources/scenarioflows/f.iflw", "src/main/resources/mapping/m.mmap"}) {
        std::string archive = testkit::make_archive({{path, "<a><b></a>"}});
        EXPECT_NE(error_text([&] { client.find_and_parse_iflw(archive); }).find(path),
                  std::string::npos)
            << path;
    }
    EXPECT_THROW(client.find_and_parse_iflw(""), Error);
}

// A document type could declare entities that expand a small file into gigabytes.
TEST_F(TenantScriptDiscoveryTest, AFlowOrMappingWithADocumentTypeIsRefused) {
    const std::string expanding = R"(<?xml version="1.0"?>
<!DOCTYPE definitions [<!ENTITY k "script">]>
<definitions xmlns:ifl="http:///com.sap.ifl.model/Ifl.xsd">
<ifl:property><key>&k;</key><value>a.groovy</value></ifl:property></definitions>)";
    std::string with_doctype = mapping(link("s.groovy"));
    with_doctype.insert(with_doctype.find('\n'), "<!DOCTYPE xi:XiObject>");
    const std::pair<std::string, std::string> cases[] = {
        {"src/main/resources/scenarioflows/f.iflw", expanding},
        {"src/main/resources/mapping/m.mmap", with_doctype},
    };
    for (const auto& [path, xml] : cases) {
        const std::string archive = testkit::make_archive({{path, xml}});
        const std::string error = error_text([&] { client.find_and_parse_iflw(archive); });
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("DOCTYPE"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tarnwick::testkit
