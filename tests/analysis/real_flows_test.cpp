// The real flow archives, each with its listed resources as the tenant would list them (every
// file below src/main/resources/ apart from the flow files and the parameter files) and its
// expected result worked out from the entries and their SOURCE.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analysis/reference_scanner.h"
#include "analysis/resource_usage.h"
#include "usage_test_support.h"

namespace tarnwick {
namespace {

using Names = std::set<std::string>;

// Reads an archive below the real-flows directory as raw bytes. A missing file fails the test, but
// an empty string is still returned and analyzed.
std::string read_real_flow(const std::string& relative_path) {
    const std::string path = std::string(TARNWICK_REALFLOWS_DIR) + "/" + relative_path;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "missing real flow archive " << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Used to list every expected used and unused name as the archive's resources, so the analysis
// sees exactly the names the test judges.
Names unite(const Names& a, const Names& b) {
    Names all = a;
    all.insert(b.begin(), b.end());
    return all;
}

TEST(AnalysisRealFlows, AccessHeaderPropertyFollowsTheMappingToItsFunctionLibraries) {
    const std::string flow =
        "src/main/resources/scenarioflows/integrationflow/"
        "Accessing Header Property and Externalized Parameter from Message Mapping.iflw";
    const std::string mapping = "AccessHeaderPropertyExternalParam.mmap";
    // Only the mapping comes from the flow; the two scripts and two schemas are reached through
    // it.
    const Names used = {mapping, "script.gsh", "getLocation.gsh", "Person.xsd", "Target.xsd"};
    // Listed but named by nothing, although its name starts like getLocation.gsh.
    const Names unused = {"getLoc.gsh"};
    const ResourceUsage usage = analyze_checked(
        read_real_flow(
            "sap-integration-recipes__AccessHeaderPropertyFromMessageMapping/"
            "Accessing Header Property and Externalized Parameter from Message Mapping.zip"),
        unite(used, unused));
    // Both sets are compared whole, so a name in the wrong set, or an extra one, fails.
    EXPECT_EQ(usage.used_resources, used);
    EXPECT_EQ(usage.unused_resources, unused);
    // The flow names only the mapping; the mapping names its schemas and UsedFuncLib scripts.
    EXPECT_EQ(usage.referenced_in, (ReferenceLists{{mapping, {flow}},
                                                   {"script.gsh", {mapping}},
                                                   {"getLocation.gsh", {mapping}},
                                                   {"Person.xsd", {mapping}},
                                                   {"Target.xsd", {mapping}}}));
    // Each file the mapping names is used, so no unused dependency remains.
    EXPECT_TRUE(usage.unused_dependencies.empty());
}

TEST(AnalysisRealFlows, C014CustomerKeepsTheFunctionLibraryThatOnlyAMappingNames) {
    const std::string flow =
        "src/main/resources/scenarioflows/integrationflow/C014_Customer_ERP_S4HC_DEV.iflw";
    const std::string creation = "MM_ZZDEBMAS_businesspartnerReplicationCreation.mmap";
    const std::string update = "mm_ZZDEBMAS_businesspartnerReplicationUpdate.mmap";
    const std::string wsdl = "BUSINESSPARTNERSUITEBULKREPLIC.wsdl";
    const Names named_by_flow = {creation,
                                 update,
                                 "InitialPayload.gsh",
                                 "LogPayload_AM.gsh",
                                 "LogPayload_AM_C.gsh",
                                 "AfterPickUpBP.gsh"};
    // Three further names are reached only through the mappings.
    const Names used =
        unite(named_by_flow, {wsdl, "ZZ_DEBMAS_360.XSD", "UserDefinedFunctions.gsh"});
    // The .edmx that the flow names has another file name than the one in the archive.
    const Names unused = {"A_BusinessPartnerEntityGET.xsd", "LogAfterBPExists.gsh",
                          "ODATA_SAP_API_BUSINESS_PARTNER.edmx"};
    const ResourceUsage usage = analyze_checked(
        read_real_flow(
            "sap-integration-recipes__C014_Customer_ERP_S4HC_DEV/C014_Customer_ERP_S4HC_DEV.zip"),
        unite(used, unused));
    EXPECT_EQ(usage.used_resources, used);
    EXPECT_EQ(usage.unused_resources, unused);
    // Each resource the flow names directly has the flow as its one referrer.
    for (const std::string& name : named_by_flow) {
        expect_list(usage, name, {flow});
    }
    // The WSDL rule comes first; both mappings name the WSDL and the upper-case .XSD.
    expect_list(usage, wsdl, {flow}, {creation, update});
    // The upper-case schema is reached through the two mappings alone, never through the flow.
    expect_list(usage, "ZZ_DEBMAS_360.XSD", {}, {creation, update});
    expect_list(usage, "UserDefinedFunctions.gsh", {creation});
    // One referenced_in entry per used name: every used resource here has a referrer.
    EXPECT_EQ(usage.referenced_in.size(), used.size());
    EXPECT_TRUE(usage.unused_dependencies.empty());
}

TEST(AnalysisRealFlows, CrmCustomerLeavesTheUnnamedMappingUnusedButKeepsItsSharedSchemas) {
    const std::string flow =
        "src/main/resources/scenarioflows/integrationflow/CRM_Customer_S4HC_Dev.iflw";
    const Names named_by_flow = {"Crm_to_S4hc.mmap",
                                 "CRM_To_ECC.mmap",
                                 "Map_to_S4.mmap",
                                 "MapToS4_Update.mmap",
                                 "mmCustomerCRMtoECC.mmap",
                                 "mm_CRM_S4HC_Customer.mmap",
                                 "mm_root_CustomSalesArea.mmap",
                                 "Payload.groovy"};
    // Each schema with the used mappings that name it.
    const std::map<std::string, std::multiset<std::string>> schemas = {
        {"S4_root.xsd",
         {"Crm_to_S4hc.mmap", "Map_to_S4.mmap", "MapToS4_Update.mmap", "mm_CRM_S4HC_Customer.mmap",
          "mm_root_CustomSalesArea.mmap"}},
        {"CRM_erpaccountdetails.xsd", {"Crm_to_S4hc.mmap"}},
        {"CRM_erpaccountdetails_sap_create.xsd", {"mm_CRM_S4HC_Customer.mmap"}},
        {"ERP_erpaccounts.xsd", {"CRM_To_ECC.mmap"}},
        {"ERP_erpaccountdetails.xsd", {"mmCustomerCRMtoECC.mmap"}},
        {"ERP_ZZ_DEBMAS.xsd", {"CRM_To_ECC.mmap", "mmCustomerCRMtoECC.mmap"}},
        {"A_CustomerSalesAreaEntityGET.xsd", {"mm_root_CustomSalesArea.mmap"}},
        {"A_CustomerSalesAreaEntityPOSTUpdated.xsd", {"Map_to_S4.mmap"}},
        {"A_CustomerSalesAreaEntityPATCH_Updated.xsd", {"MapToS4_Update.mmap"}},
    };
    // The used set is the flow's own names plus each schema key of the map above.
    Names used = named_by_flow;
    for (const auto& [schema, mappings] : schemas) {
        used.insert(schema);
    }
    // Neither the flow nor any used mapping names these two.
    const Names unused = {
        "mm_ERPAccounts_to_DEBMAS.mmap",
        "mysystem-api_s4hana_ondemand_com_sap_opu_odata_sap_API_BUSINESS_PARTNER.edmx"};
    const ResourceUsage usage = analyze_checked(
        read_real_flow("sap-integration-recipes__CRM_Customer_S4HC_Dev/CRM_Customer_S4HC_Dev.zip"),
        unite(used, unused));
    EXPECT_EQ(usage.used_resources, used);
    EXPECT_EQ(usage.unused_resources, unused);
    for (const std::string& name : named_by_flow) {
        expect_list(usage, name, {flow});
    }
    for (const auto& [schema, mappings] : schemas) {
        // Each schema is expected with the used mappings that name it, as listed in the map.
        expect_list(usage, schema, {}, mappings);
    }
    // The unused mapping's schemas are used, so it has no unused dependencies.
    EXPECT_TRUE(usage.unused_dependencies.empty());
}

// Three listed names, of which only the script and the .edmx are referenced.
TEST(AnalysisRealFlows, CommandMessageLeavesTheUnnamedSchemaUnused) {
    const std::string flow =
        "src/main/resources/scenarioflows/integrationflow/"
        "Command Message - OData Function Import.iflw";
    const std::string edmx =
        "sapes5_sapdevcenter_com_sap_opu_odata_sap_EPM_REF_APPS_PROD_MAN_SRV.edmx";
    const ResourceUsage usage = analyze_checked(
        read_real_flow("sap-integration-recipes__CommandMessage_ODataFunctionImport/"
                       "Command Message - OData Function Import.zip"),
        {"Log.groovy", edmx, "CopyProductFunctionImport0.xsd"});
    // Only the schema is unused; the script and the .edmx each have the flow as their referrer.
    EXPECT_EQ(usage.unused_resources, (Names{"CopyProductFunctionImport0.xsd"}));
    EXPECT_EQ(usage.referenced_in, (ReferenceLists{{"Log.groovy", {flow}}, {edmx, {flow}}}));
}

TEST(AnalysisRealFlows, SacToSfFindsTheLeftoversAndLinksAmongThem) {
    const std::string flow =
        "src/main/resources/scenarioflows/integrationflow/SAC to SF Position Data.iflw";
    const Names scripts = {"SetSACQueryFilter.groovy",      "ParseOAuthToken.groovy",
                           "ProcessSACResponse.groovy",     "SACTurnJSONtoXML.groovy",
                           "BuildSFPositionRequest.groovy", "LogMPLPayload.groovy",
                           "InitializeHashMaps.groovy"};
    const std::string jar = "groovy-xml-3.0.7.jar";  // used by its extension alone
    // The mapping and the schemas, the .edmx and the extensionless file are all unnamed by the
    // flow.
    const Names unused = {"SACPlans.xsd",
                          "PositionEntityGET.xsd",
                          "PositionEntityUPSERT.xsd",
                          "SAC_Plan_SF_Position.mmap",
                          "api40sales_sapsf_com_odata_v2.edmx",
                          "tempedmx"};
    const ResourceUsage usage = analyze_checked(
        read_real_flow(
            "sap-integration-recipes__SAC_to_SF_Position_Data/SAC to SF Position Data.zip"),
        unite(unite(scripts, {jar}), unused));
    EXPECT_EQ(usage.used_resources, unite(scripts, {jar}));
    EXPECT_EQ(usage.unused_resources, unused);
    // The jar is used yet has no referenced_in entry, so only the scripts are counted.
    EXPECT_EQ(usage.referenced_in.size(), scripts.size());
    for (const std::string& name : scripts) {
        expect_list(usage, name, {flow});
    }
    // Of the leftovers, only the unused mapping names other leftovers, and only these two schemas
    // among them.
    EXPECT_EQ(usage.unused_dependencies,
              (std::map<std::string, Names>{
                  {"SAC_Plan_SF_Position.mmap", {"PositionEntityUPSERT.xsd", "SACPlans.xsd"}}}));
}

TEST(AnalysisRealFlows, JmsFlowWithAScriptCollectionHasNoResourcesOfItsOwn) {
    // With no listed resources, nothing can be used or referenced, whatever the archive holds.
    const ResourceUsage usage = analyze_checked(
        read_real_flow(
            "sap-integration-recipes__openSAP_btp3_JMS_Flow_with_ScriptCollection/JMS Flow.zip"),
        {});
    EXPECT_TRUE(usage.used_resources.empty());
    EXPECT_TRUE(usage.referenced_in.empty());

    // The collection's own archive holds scripts but no flow file, so nothing uses them.
    const Names collection_scripts = {"MPLAttachment.groovy", "MPLCustomHeader.groovy"};
    // This archive has no flow file, so both of its listed scripts must come out unused.
    const ResourceUsage collection =
        analyze_checked(read_real_flow("sap-integration-recipes__openSAP_btp3_JMS_Flow_with_"
                                       "ScriptCollection/SC_MPL_Utils.zip"),
                        collection_scripts);
    EXPECT_EQ(collection.unused_resources, collection_scripts);
}

}  // namespace
}  // namespace tarnwick
