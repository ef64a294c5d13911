/*
 * These tests start a DemoTenant from the demo flows folder and talk to it the way the application
 * does. They use an OAuth2Client that trusts the demo CA, with IntegrationPackageClient and
 * ArtifactClient on top of it. They check the listed packages and flows, the unused resources
 * found for each flow, and that a wrong secret is refused. They also check that deleting resources
 * between saved versions is logged and undone by reset. Finally they check that registering the
 * demo system writes a settings folder and keeps the secret only in the credential store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/error.h"
#include "demo_registration.h"
#include "demo_tenant.h"
#include "storage/credential_store.h"
#include "storage/files.h"
#include "support/storage/in_memory_credential_store.h"
#include "support/tenant/shared_script_cases.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "tenant/oauth2_client.h"

namespace tarnwick::demo {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

class DemoTenantTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named only by the test, so the remove_all below clears anything an aborted
        // earlier run left there.
        folder_ = fs::temp_directory_path() /
                  ("tarnwick-demo-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The tenant writes each request it serves to this log, which one test reads back.
        tenant_ = std::make_unique<DemoTenant>(TARNWICK_DEMO_FLOWS_DIR, folder_ / "requests.log");
        oauth_ = connect(tenant_->connection().client_secret);
        packages_ = std::make_unique<IntegrationPackageClient>(oauth_);
        // Both clients share one OAuth2Client, and so share its token.
        artifacts_ = std::make_unique<ArtifactClient>(oauth_);
    }
    // The clients are released before the OAuth client they hold, and the tenant before its folder
    // is removed.
    void TearDown() override {
        artifacts_.reset();
        packages_.reset();
        oauth_.reset();
        tenant_.reset();
        fs::remove_all(folder_);
    }

    // Construction already fails with Error on a wrong secret, as
    // OnlyItsOwnClientAndSecretGetAToken expects.
    std::shared_ptr<OAuth2Client> connect(const std::string& secret) {
        const DemoConnection& c = tenant_->connection();
        HttpSessionOptions options;
        options.ca_bundle_path = tenant_->ca_bundle_path();
        return std::make_shared<OAuth2Client>(
            ConnectionSettings{c.base_url, c.token_url, c.client_id, secret}, options);
    }

    // Every flow of the tenant by id, with the name of its package.
    std::map<std::string, std::pair<std::string, IntegrationDesigntimeArtifactPtr>> flows() {
        std::map<std::string, std::pair<std::string, IntegrationDesigntimeArtifactPtr>> all;
        for (const auto& package : packages_->get_integration_packages_list()) {
            for (const auto& flow :
                 packages_->get_designtime_artifacts(*package->id, "Integration")) {
                // The package's id and name, and the flow's id, are read as set optionals.
                all[*flow->id] = {*package->name, flow};
            }
        }
        return all;
    }

    fs::path folder_;
    std::unique_ptr<DemoTenant> tenant_;
    std::shared_ptr<OAuth2Client> oauth_;
    std::unique_ptr<IntegrationPackageClient> packages_;
    std::unique_ptr<ArtifactClient> artifacts_;
};

TEST_F(DemoTenantTest, ListsTheDemoPackagesWithAnEmptyOneALongNameADraftAndTheRealFlows) {
    std::map<std::string, std::size_t> flow_counts;
    for (const auto& package : packages_->get_integration_packages_list()) {
        flow_counts[*package->name] =
            packages_->get_designtime_artifacts(*package->id, "Integration").size();
    }
    // The package counts are 3 + 2 + 0 + 5 + 0 + 3 = 13, which matches flow_count below.
    EXPECT_EQ(flow_counts, (std::map<std::string, std::size_t>{
                               {"Auftragsabwicklung", 3},
                               {"Stammdatenreplikation SAP ERP nach SAP S/4HANA Cloud", 2},
                               {"Leeres Package", 0},
                               {"SAP Integration Recipes (Apache-2.0)", 5},
                               {"Gemeinsame Skripte", 0},
                               {"Nutzer gemeinsamer Skripte", 3}}));
    EXPECT_EQ(tenant_->flow_count(), 13u);
    // The collection package holds no Integration flows but does hold one ScriptCollection.
    const auto collections =
        packages_->get_designtime_artifacts(testkit::kCollectionPackage, "ScriptCollection");
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(*collections[0]->id, testkit::kRealCollection);
    // The designtime flow is listed with version "Active".
    EXPECT_EQ(*flows().at("Demo_Invoice_Inbound").second->version, "Active");
}

TEST_F(DemoTenantTest, EachFlowShowsItsLeftoversAndOneIsAlreadyClean) {
    // An empty set marks a flow with no leftovers.
    const std::map<std::string, Names> unused = {
        {"Demo_Order_to_ERP",
         {"EnrichOrder_old.groovy", "FormatDate.gsh", "Order_to_ORDERS05_v1.mmap", "Order_v1.xsd",
          "old-endpoints.properties"}},
        {"Demo_Delivery_Status", {}},
        {"Demo_Invoice_Inbound", {"InvoiceTest.groovy", "Invoice_2019.xsd"}},
        {"Demo_BusinessPartner_Replication",
         {"TestData.groovy", "BP_Source_2019.xsd", "bp-legacy.properties"}},
        // Archives (.jar) count as used whatever names them.
        {"Demo_Material_Send", {"DebugLog.groovy"}},
        {"AccessHeaderPropertyFromMessageMapping", {"getLoc.gsh"}},
        {"C014_Customer_ERP_S4HC_DEV",
         {"A_BusinessPartnerEntityGET.xsd", "LogAfterBPExists.gsh",
          "ODATA_SAP_API_BUSINESS_PARTNER.edmx"}},
        {"Command_Message_OData_Function_Import", {"CopyProductFunctionImport0.xsd"}},
        {"JMS_Flow", {}},
        {"Header_Copy", {}},
        {"Script_Typo", {}},
        {"Retired_Collection", {}},
    };
    const auto all = flows();
    for (const auto& [id, expected] : unused) {
        SCOPED_TRACE(id);
        // at() throws for an id the tenant does not list, which fails this trace.
        const ResourceUsage usage = artifacts_->find_unused_resources(*all.at(id).second);
        EXPECT_EQ(usage.unused_resources, expected);
    }
    // The order flow's unused mapping names an unused schema of its own.
    const ResourceUsage order =
        artifacts_->find_unused_resources(*all.at("Demo_Order_to_ERP").second);
    // A dependency between two unused resources is kept, which is the case unused_dependencies
    // exists for.
    EXPECT_EQ(order.unused_dependencies.at("Order_to_ORDERS05_v1.mmap"), Names{"Order_v1.xsd"});
    EXPECT_GT(order.used_resources.size(), 5u);
}

TEST_F(DemoTenantTest, OnlyItsOwnClientAndSecretGetAToken) {
    EXPECT_THROW(connect("not-the-secret"), Error);
}

TEST_F(DemoTenantTest, ACleanUpChangesTheTenantAndAResetBringsTheFlowBack) {
    const auto flow = flows().at("Demo_Material_Send").second;
    // The resources are listed before any change, so their types are known for the deletes.
    const std::vector<Resource> listed = artifacts_->get_resources(flow->resources_uri);
    // Version 1.0.1 saves the flow before anything is deleted.
    ASSERT_TRUE(artifacts_->save_as_version("Demo_Material_Send", "1.0.1"));
    for (const Resource& resource : listed) {
        // One unused and one used resource are deleted.
        if (resource.name == "DebugLog.groovy" || resource.name == "MATMAS05.xsd") {
            ASSERT_TRUE(artifacts_->delete_resource("Demo_Material_Send", resource.name,
                                                    *resource.resource_type));
        }
    }
    ASSERT_TRUE(artifacts_->save_as_version("Demo_Material_Send", "1.0.2"));

    const auto cleaned = flows().at("Demo_Material_Send").second;
    EXPECT_EQ(*cleaned->version, "1.0.2");
    // With DebugLog.groovy gone nothing is left unused, and MATMAS05.xsd is no longer listed as
    // used.
    const ResourceUsage after = artifacts_->find_unused_resources(*cleaned);
    EXPECT_TRUE(after.unused_resources.empty());
    EXPECT_FALSE(after.used_resources.contains("MATMAS05.xsd"));
    // The starting version 1.0.0 is kept ahead of the two saves.
    EXPECT_EQ(tenant_->model().artifact("Demo_Material_Send")->saved_versions,
              (std::vector<std::string>{"1.0.0", "1.0.1", "1.0.2"}));

    std::ifstream log(folder_ / "requests.log");
    std::stringstream lines;
    lines << log.rdbuf();
    // Each request is logged with its method, path, query and status.
    for (const char* line :
         {"POST /api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Demo_Material_Send'&"
          "SaveAsVersion='1.0.1' 200\n",
          "DELETE /api/v1/IntegrationDesigntimeArtifacts(Id='Demo_Material_Send',Version='Active')"
          "/$links/Resources(Name='DebugLog.groovy',ResourceType='groovy') 200\n",
          "DELETE /api/v1/IntegrationDesigntimeArtifacts(Id='Demo_Material_Send',Version='Active')"
          "/$links/Resources(Name='MATMAS05.xsd',ResourceType='xsd') 200\n"}) {
        EXPECT_NE(lines.str().find(line), std::string::npos) << line;
    }
    // The client secret must never appear in the request log.
    EXPECT_EQ(lines.str().find(tenant_->connection().client_secret), std::string::npos);

    // reset restores version 1.0.0 and both deleted resources.
    tenant_->reset();
    const auto restored = flows().at("Demo_Material_Send").second;
    EXPECT_EQ(*restored->version, "1.0.0");
    const ResourceUsage again = artifacts_->find_unused_resources(*restored);
    EXPECT_EQ(again.unused_resources, Names{"DebugLog.groovy"});
    EXPECT_TRUE(again.used_resources.contains("MATMAS05.xsd"));
}

TEST_F(DemoTenantTest, RegistersTheDemoSystemOnceWithItsSecretInTheStoreAndItsCaBeside) {
    auto store = std::make_shared<InMemoryCredentialStore>();
    const fs::path settings = folder_ / "home" / ".tarnwick";
    register_demo_system(settings, store, tenant_->connection(), tenant_->ca_bundle_path());
    // Registering a second time must not add a second entry.
    register_demo_system(settings, store, tenant_->connection(), tenant_->ca_bundle_path());

    const std::string systems = read_file(settings / "gui_systems.json");
    EXPECT_NE(systems.find(tenant_->connection().base_url), std::string::npos);
    // At most one "\"Demo\"" appears, because find and rfind agree; the base URL check above shows
    // the entry is there.
    EXPECT_EQ(systems.find("\"Demo\""), systems.rfind("\"Demo\""));
    EXPECT_EQ(systems.find(tenant_->connection().client_secret), std::string::npos);
    EXPECT_EQ(store->read_secret("Demo"), tenant_->connection().client_secret);
    // The tenant's CA bundle is copied beside the settings as ca_bundle.pem.
    EXPECT_EQ(read_file(settings / "ca_bundle.pem"), read_file(tenant_->ca_bundle_path()));
    // Only the owner gets read, write and search rights on the settings folder.
    EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(DemoRegistration, FailsWhenTheStoreDoesNotKeepTheSecret) {
    auto store = std::make_shared<InMemoryCredentialStore>();
    // The store is made to fail when keeping a secret.
    store->set_failure("no Secret Service");
    // No request log is needed here.
    DemoTenant tenant(TARNWICK_DEMO_FLOWS_DIR);
    const fs::path settings = fs::temp_directory_path() / "tarnwick-demo-store-failure";
    // The fixed folder is cleared before and after, so earlier runs cannot affect the result.
    fs::remove_all(settings);
    EXPECT_THROW(
        register_demo_system(settings, store, tenant.connection(), tenant.ca_bundle_path()),
        std::runtime_error);
    fs::remove_all(settings);
}

}  // namespace
}  // namespace tarnwick::demo
