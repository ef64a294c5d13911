// Runs the real tarnwick-report executable against the HTTPS stand-in tenant.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>  // posix_openpt
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QtGlobal>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/error.h"
#include "report_tenant.h"
#include "storage/keychain_credential_store.h"
#include "storage/system_config_manager.h"
#include "storage_test_support.h"
#include "support/tenant/shared_script_cases.h"

// The process environment, which child_environment copies for the spawned report.
extern char** environ;

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Names = std::set<std::string>;
using testkit::scripted_flow;

// A distinctive secret: run_report fails any run whose standard output or error contains it, and
// the token checks look for it in the request body.
const std::string kSecret = "cli-Secret-7f3a9c";

// Result of one report run. code stays -1 when the child could not be started or did not exit
// normally.
struct ReportRun {
    int code = -1;
    std::string out;
    std::string err;
};

// The environment of this process without any TARNWICK_ variable, without HOME and without a
// locale (so the report speaks German, as the tests expect), with the given variables added.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& added) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Inherited TARNWICK_ settings and locale variables would change what the report reads and
        // which language it speaks, so only the caller's values reach the child.
        if (!text.starts_with("TARNWICK_") && !text.starts_with("HOME=") &&
            !text.starts_with("LANG=") && !text.starts_with("LC_ALL=") &&
            !text.starts_with("LC_MESSAGES=")) {
            entries.push_back(text);
        }
    }
    // Added variables are not filtered, so a test can pass TARNWICK_LANG or LANG on purpose.
    for (const auto& [name, value] : added) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// A pseudo-terminal whose far end a child can take as its standard error.
class Terminal {
public:
    // The master is non-blocking so that drain returns once nothing is waiting. O_NOCTTY keeps it
    // from becoming the test's controlling terminal, and grantpt and unlockpt must succeed before
    // the far end can be opened.
    Terminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        EXPECT_GE(master_, 0);
        EXPECT_EQ(grantpt(master_), 0);
        EXPECT_EQ(unlockpt(master_), 0);
    }
    ~Terminal() { close(master_); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The path of the slave side, which run_report opens in the child as file descriptor 2.
    std::string far_end() const { return ptsname(master_); }
    // Takes what has arrived so far, so that a writing child never blocks on a full terminal.
    void drain() {
        char buffer[4096];
        // On the non-blocking master, read returns -1 once nothing is buffered, which ends the
        // loop.
        for (ssize_t count; (count = read(master_, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Everything read so far, across all drains.
    std::string text;

private:
    int master_;
};

// Runs the executable with its output in files (standard error on the terminal, when one is
// given), and checks what every run must keep: the secret appears in no output. A wrapper
// command, when given, starts the executable.
ReportRun run_report(const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment,
                     Terminal* terminal = nullptr, const std::vector<std::string>& wrapper = {}) {
    testkit::TempFolder folder;
    const std::string out_path = (folder.path() / "out").string();
    const std::string err_path = (folder.path() / "err").string();
    // When a wrapper is given, it comes first, so the wrapper is the program started and the
    // report and its arguments follow as its arguments.
    std::vector<std::string> argv_text = wrapper;
    argv_text.push_back(TARNWICK_REPORT_EXE);
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into argv_text and env_text, which must outlive posix_spawn.
    for (std::string& text : argv_text) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env_text = child_environment(environment);
    std::vector<char*> envp;
    for (std::string& text : env_text) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so the report cannot wait for typed input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT, 0600);
    if (terminal != nullptr) {
        // O_NOCTTY keeps the terminal from becoming the child's controlling terminal.
        posix_spawn_file_actions_addopen(&actions, 2, terminal->far_end().c_str(),
                                         O_RDWR | O_NOCTTY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT, 0600);
    }
    pid_t child = 0;
    // posix_spawn does not search PATH, so argv[0] must be a full path, as TARNWICK_REPORT_EXE and
    // the wrapper are.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ReportRun run;
    // A failed spawn returns an error number; the run is returned with code -1 and empty outputs.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    // A hanging child is stopped rather than left to hang the suite.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    int status = 0;
    // Polling with WNOHANG, not a blocking wait, lets the loop empty the terminal so a child
    // writing progress never stalls on a full buffer.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // After SIGKILL the blocking waitpid reaps the child; its status then reports a
            // signal, so code becomes -1.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "tarnwick-report did not end";
            break;
        }
        if (terminal != nullptr) {
            terminal->drain();
        }
        std::this_thread::sleep_for(5ms);
    }
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testkit::read_bytes(out_path);
    if (terminal != nullptr) {
        // A last drain collects what the child wrote after the final poll.
        terminal->drain();
        run.err = terminal->text;
    } else {
        run.err = testkit::read_bytes(err_path);
    }
    // Checked for every run, whatever the test: the secret must not appear in any output.
    EXPECT_EQ(run.out.find(kSecret), std::string::npos) << "the secret on standard output";
    EXPECT_EQ(run.err.find(kSecret), std::string::npos) << "the secret on standard error";
    return run;
}

std::string read_real_flow(const std::string& relative_path) {
    // Archives are read from under TARNWICK_REALFLOWS_DIR. A missing file fails the test and gives
    // an empty string.
    std::ifstream file(std::string(TARNWICK_REALFLOWS_DIR) + "/" + relative_path, std::ios::binary);
    EXPECT_TRUE(file) << "missing real flow archive " << relative_path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The ReportTenant base with helpers for runs configured wholly by environment variables.
struct CliTenant : testkit::ReportTenant {
    // The tenant by the environment, trusting the stand-in's CA.
    std::map<std::string, std::string> environment() const {
        // HOME points to a folder that does not exist, so no registry of the user running the
        // tests can be read.
        return {{"TARNWICK_BASE_URL", tenant.base_url()},
                {"TARNWICK_TOKEN_URL", model.token_url()},
                {"TARNWICK_CLIENT_ID", "pipeline-client"},
                {"TARNWICK_CLIENT_SECRET", kSecret},
                {"TARNWICK_CA_BUNDLE", tenant.ca_bundle_path()},
                {"HOME", "/nonexistent"}};
    }

    ReportRun run(const std::vector<std::string>& arguments) {
        return run_report(arguments, environment());
    }

    // What every run says on standard error: it trusts the stand-in's CA alone.
    std::string trust_line() const {
        return "Es gelten nur die Wurzelzertifikate aus " + tenant.ca_bundle_path() +
               ", nicht die des Systems.\n";
    }

    // The secret that the token request carried.
    bool token_request_carried_the_secret() const {
        // The token request body is form encoded, so the secret appears as client_secret=<value>.
        for (const auto& request : tenant.requests_to("/oauth/token")) {
            if (request.body.find("client_secret=" + kSecret) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Every request the report sent was a read.
    void expect_only_reads() const {
        for (const auto& request : tenant.requests()) {
            EXPECT_TRUE(request.method == "GET" || request.target == "/oauth/token")
                << request.method << " " << request.target;
        }
    }
};

Names names_of(const Json& list) {
    // Collects the "name" member of each resource, so order and duplicates do not matter in
    // comparisons.
    Names names;
    for (const Json& resource : list) {
        names.insert(resource["name"].get<std::string>());
    }
    return names;
}

Names unite(const Names& a, const Names& b) {
    Names all = a;
    all.insert(b.begin(), b.end());
    return all;
}

// The real archives with the used and unused sets that the analysis knows for them.
struct RealFlow {
    std::string id;
    std::string archive;
    Names used;
    Names unused;
};

// The order here is the order the flows are added to the tenant, which the report must keep. JMS
// lists no resources, and ScriptCollection has only unused ones.
std::vector<RealFlow> real_flows() {
    return {
        {"AccessHeader",
         "sap-integration-recipes__AccessHeaderPropertyFromMessageMapping/Accessing Header "
         "Property and Externalized Parameter from Message Mapping.zip",
         {"AccessHeaderPropertyExternalParam.mmap", "script.gsh", "getLocation.gsh", "Person.xsd",
          "Target.xsd"},
         {"getLoc.gsh"}},
        {"C014",
         "sap-integration-recipes__C014_Customer_ERP_S4HC_DEV/C014_Customer_ERP_S4HC_DEV.zip",
         {"MM_ZZDEBMAS_businesspartnerReplicationCreation.mmap",
          "mm_ZZDEBMAS_businesspartnerReplicationUpdate.mmap", "InitialPayload.gsh",
          "LogPayload_AM.gsh", "LogPayload_AM_C.gsh", "AfterPickUpBP.gsh",
          "BUSINESSPARTNERSUITEBULKREPLIC.wsdl", "ZZ_DEBMAS_360.XSD", "UserDefinedFunctions.gsh"},
         {"A_BusinessPartnerEntityGET.xsd", "LogAfterBPExists.gsh",
          "ODATA_SAP_API_BUSINESS_PARTNER.edmx"}},
        {"CRM",
         "sap-integration-recipes__CRM_Customer_S4HC_Dev/CRM_Customer_S4HC_Dev.zip",
         {"Crm_to_S4hc.mmap", "CRM_To_ECC.mmap", "Map_to_S4.mmap", "MapToS4_Update.mmap",
          "mmCustomerCRMtoECC.mmap", "mm_CRM_S4HC_Customer.mmap", "mm_root_CustomSalesArea.mmap",
          "Payload.groovy", "S4_root.xsd", "CRM_erpaccountdetails.xsd",
          "CRM_erpaccountdetails_sap_create.xsd", "ERP_erpaccounts.xsd",
          "ERP_erpaccountdetails.xsd", "ERP_ZZ_DEBMAS.xsd", "A_CustomerSalesAreaEntityGET.xsd",
          "A_CustomerSalesAreaEntityPOSTUpdated.xsd", "A_CustomerSalesAreaEntityPATCH_Updated.xsd"},
         {"mm_ERPAccounts_to_DEBMAS.mmap",
          "mysystem-api_s4hana_ondemand_com_sap_opu_odata_sap_API_BUSINESS_PARTNER.edmx"}},
        {"CommandMessage",
         "sap-integration-recipes__CommandMessage_ODataFunctionImport/Command Message - OData "
         "Function Import.zip",
         {"Log.groovy", "sapes5_sapdevcenter_com_sap_opu_odata_sap_EPM_REF_APPS_PROD_MAN_SRV.edmx"},
         {"CopyProductFunctionImport0.xsd"}},
        {"SAC",
         "sap-integration-recipes__SAC_to_SF_Position_Data/SAC to SF Position Data.zip",
         {"SetSACQueryFilter.groovy", "ParseOAuthToken.groovy", "ProcessSACResponse.groovy",
          "SACTurnJSONtoXML.groovy", "BuildSFPositionRequest.groovy", "LogMPLPayload.groovy",
          "InitializeHashMaps.groovy", "groovy-xml-3.0.7.jar"},
         {"SACPlans.xsd", "PositionEntityGET.xsd", "PositionEntityUPSERT.xsd",
          "SAC_Plan_SF_Position.mmap", "api40sales_sapsf_com_odata_v2.edmx", "tempedmx"}},
        {"JMS",
         "sap-integration-recipes__openSAP_btp3_JMS_Flow_with_ScriptCollection/JMS Flow.zip",
         {},
         {}},
        {"ScriptCollection",
         "sap-integration-recipes__openSAP_btp3_JMS_Flow_with_ScriptCollection/SC_MPL_Utils.zip",
         {},
         {"MPLAttachment.groovy", "MPLCustomHeader.groovy"}},
    };
}

// The listed type of a resource: its extension, as the tenant would name it.
std::string listed_type(const std::string& name) {
    // Uses the last dot, so "groovy-xml-3.0.7.jar" gives "jar", and a name without a dot such as
    // "tempedmx" gives "file".
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? "file" : name.substr(dot + 1);
}

TEST(ReportCli, RealArchivesGiveTheUsedAndUnusedSetsTheAnalysisKnows) {
    CliTenant t;
    for (const RealFlow& flow : real_flows()) {
        // Each artifact lists every used and unused name with empty content. The real zip is
        // served as its archive, so the analysis works on the actual flow.
        testkit::ModelArtifact artifact;
        artifact.id = flow.id;
        artifact.name = flow.id;
        artifact.package_id = "Recipes";
        for (const std::string& name : unite(flow.used, flow.unused)) {
            artifact.resources.push_back({name, listed_type(name), ""});
        }
        t.add_flows({artifact});
        t.tenant.reply(
            "GET", testkit::archive_target(flow.id),
            testkit::ScriptedReply{200, read_real_flow(flow.archive), "application/zip"});
    }

    const ReportRun run = t.run({"--format", "json"});

    EXPECT_EQ(run.code, 0) << run.err;
    // Standard error is a file here, so the only line is the trust line and no progress appears.
    EXPECT_EQ(run.err, t.trust_line()) << "no progress on a standard error that is no terminal";
    const Json report = Json::parse(run.out);
    const auto flows = real_flows();
    ASSERT_EQ(report["flows"].size(), flows.size());
    for (std::size_t index = 0; index < flows.size(); ++index) {
        const Json& entry = report["flows"][index];
        SCOPED_TRACE(flows[index].id);
        EXPECT_EQ(entry["id"], flows[index].id) << "tenant order";
        EXPECT_EQ(entry["package"], "Recipes");
        EXPECT_EQ(entry["error"], nullptr);
        EXPECT_EQ(names_of(entry["used"]), flows[index].used);
        EXPECT_EQ(names_of(entry["unused"]), flows[index].unused);
        // Each unused resource carries its listed type as a one-element array.
        for (const Json& resource : entry["unused"]) {
            EXPECT_EQ(resource["types"],
                      Json::array({listed_type(resource["name"].get<std::string>())}));
        }
    }
    // Index 4 is SAC: the unused mapping is listed with the two unused schemas expected under its
    // name.
    EXPECT_EQ(report["flows"][4]["unused_dependencies"],
              Json::parse(R"({"SAC_Plan_SF_Position.mmap":
                  ["PositionEntityUPSERT.xsd", "SACPlans.xsd"]})"));
    EXPECT_EQ(report["tenant"], t.tenant.base_url());
    // system is null because the tenant came from environment variables, not from --system.
    EXPECT_EQ(report["system"], nullptr);
    EXPECT_TRUE(t.token_request_carried_the_secret());
    t.expect_only_reads();
}

// With --cache-dir a second run downloads only the flow saved anew since; --no-cache reads
// every flow again. The JSON gives the unused bytes per resource and per flow either way.
TEST(ReportCli, ACacheDirKeepsSavedVersionsBetweenRuns) {
    CliTenant t;
    t.add_flows({testkit::scripted_flow("A", "P", {"Keep.groovy"}, {"Old.groovy", "Junk.groovy"}),
                 testkit::scripted_flow("B", "P", {}, {"Stale.groovy"})});
    testkit::TempFolder cache;
    const std::vector<std::string> arguments = {"--format", "json", "--cache-dir",
                                                cache.path().string()};
    // Collects the archive downloads (targets ending in /$value) and clears the log, so each call
    // sees only the requests made since the previous call.
    const auto downloads = [&] {
        std::vector<std::string> targets;
        for (const auto& request : t.tenant.requests()) {
            if (request.target.ends_with("/$value")) {
                targets.push_back(request.target);
            }
        }
        t.tenant.clear_requests();
        return targets;
    };

    const ReportRun first = t.run(arguments);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(downloads().size(), 2u);
    const Json flow_a = Json::parse(first.out)["flows"][0];
    // Unused resources are sorted by name, each with its size: 14 + 13 bytes gives the flow's 27.
    EXPECT_EQ(flow_a["unused"],
              Json::parse(R"([{"name":"Junk.groovy","types":["groovy"],"bytes":14},
                                                {"name":"Old.groovy","types":["groovy"],"bytes":13}])"));
    EXPECT_EQ(flow_a["bytes"], 27);

    // Only B is saved anew, as 1.0.1. The second run must download just B at that version and take
    // A from the cache unchanged.
    testkit::ModelArtifact saved = testkit::scripted_flow("B", "P", {}, {"Stale.groovy"});
    saved.version = "1.0.1";
    t.model.replace_artifact(saved);
    const ReportRun second = t.run(arguments);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(downloads(), std::vector<std::string>{testkit::archive_target("B", "1.0.1")});
    EXPECT_EQ(Json::parse(second.out)["flows"][0], flow_a) << "from the cache, as analysed";

    // --no-cache without a cache folder downloads both archives again.
    std::vector<std::string> no_cache = {"--format", "json", "--no-cache"};
    ASSERT_EQ(t.run(no_cache).code, 0);
    EXPECT_EQ(downloads().size(), 2u);
    t.expect_only_reads();
}

TEST(ReportCli, AFailingFlowAmongGoodOnesGivesThreeWithTheOthersReported) {
    CliTenant t;
    t.add_flows({scripted_flow("First", "Sales", {"A.groovy"}, {"Old.groovy"}),
                 scripted_flow("Broken", "Sales", {"B.groovy"}, {}),
                 scripted_flow("Last", "Sales", {"C.groovy"}, {})});
    // The archive download of Broken fails, and the output below shows HTTP status 500.
    t.fail_archive("Broken");

    const ReportRun run = t.run({});

    // Code 3 marks a run in which some flow failed; the other flows are still reported.
    EXPECT_EQ(run.code, 3);
    const auto first = run.out.find(
        "Package Sales, Artefakt Flow First (First), Version 1.0.0\n"
        "  1 ungenutzte Ressource:\n"
        "    Old.groovy (groovy)\n");
    const auto broken = run.out.find(
        "Package Sales, Artefakt Flow Broken (Broken), Version 1.0.0\n"
        "  Fehler: HTTP-Status 500");
    const auto last = run.out.find(
        "Package Sales, Artefakt Flow Last (Last), Version 1.0.0\n"
        "  keine ungenutzten Ressourcen\n");
    EXPECT_NE(first, std::string::npos) << run.out;
    EXPECT_NE(broken, std::string::npos) << run.out;
    EXPECT_NE(last, std::string::npos) << run.out;
    // Flows are printed in tenant order, with the failure in its place.
    EXPECT_TRUE(first < broken && broken < last) << run.out;
    // The summary counts one flow with unused resources (one file), one clean flow and one error.
    EXPECT_TRUE(run.out.ends_with(
        "\n3 Artefakte analysiert: 1 mit ungenutzten Ressourcen (1 Datei), 1 sauber, 1 Fehler\n"))
        << run.out;
    EXPECT_NE(run.err.find("Fehler: Artefakt Broken: HTTP-Status 500"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("archive store unavailable"), std::string::npos) << run.err;
}

TEST(ReportCli, FailOnUnusedGatesOnlyWhenAskedAndOnlyOnUnusedResources) {
    CliTenant t;
    t.add_flows({scripted_flow("Tidy", "Clean", {"A.groovy"}, {}),
                 scripted_flow("Messy", "Dirty", {"B.groovy"}, {"Stale.groovy"})});
    struct Case {
        std::vector<std::string> arguments;
        int code;
    };
    // Code 1 only when --fail-on-unused is given and the selection has unused resources; the CSV
    // format gates the same way.
    const std::vector<Case> cases = {
        {{"--package", "Clean", "--fail-on-unused"}, 0},
        {{"--package", "Dirty", "--fail-on-unused"}, 1},
        {{"--package", "Dirty"}, 0},
        {{"--flow", "Messy", "--fail-on-unused", "--format", "csv"}, 1},
    };
    for (const Case& c : cases) {
        // Labels each case by its second and third argument, for example "Clean --fail-on-unused".
        SCOPED_TRACE(c.arguments[1] + (c.arguments.size() > 2 ? " " + c.arguments[2] : ""));
        const ReportRun run = t.run(c.arguments);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(run.err, t.trust_line());
    }
    // Nine columns; a resource row leaves collection, script and status empty.
    EXPECT_EQ(t.run({"--flow", "Messy", "--format", "csv"}).out,
              "package,flow_id,flow_name,flow_version,resource,type,collection,script,status\n"
              "Dirty,Messy,Flow Messy,1.0.0,Stale.groovy,groovy,,,\n");
    t.expect_only_reads();
}

TEST(ReportCli, BadArgumentsGiveTwoWithAGermanUsageText) {
    CliTenant t;
    t.add_flows({scripted_flow("F", "P", {}, {})});
    testkit::TempFolder empty_home;
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        std::string reason;
    };
    // The missing-variable case gives only TARNWICK_BASE_URL. The --system case has a HOME without
    // any registry. --jobs takes 1 to 32, so 33 fails.
    const std::vector<Case> cases = {
        {{"--bogus"}, t.environment(), "Unbekannte Option: --bogus"},
        {{"--format", "xml"}, t.environment(), "Unbekanntes Format"},
        {{"--package", "P", "--flow", "F"}, t.environment(), "nicht zusammen angeben"},
        {{"--jobs", "33"}, t.environment(), "--jobs braucht eine ganze Zahl von 1 bis 32"},
        {{}, {{"TARNWICK_BASE_URL", t.tenant.base_url()}}, "es fehlt: TARNWICK_TOKEN_URL"},
        {{"--system", "DEV"}, {{"HOME", empty_home.path().string()}}, "Keine registrierten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const ReportRun run = run_report(c.arguments, c.environment);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("Fehler: ")) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Aufruf: tarnwick-report"), std::string::npos) << run.err;
    }
    // A failed lookup of registered systems must not create the settings folder.
    EXPECT_FALSE(std::filesystem::exists(empty_home.path() / ".tarnwick"));
    EXPECT_TRUE(t.tenant.requests().empty()) << "a usage error reaches no tenant";
}

TEST(ReportCli, SpeaksEnglishInAnotherLocaleUnlessTarnwickLangSaysGerman) {
    CliTenant t;
    t.add_flows({scripted_flow("F", "P", {"A.groovy"}, {})});
    // insert does not overwrite; t.environment() sets no locale, so the added variables always
    // apply.
    auto with = [&](std::map<std::string, std::string> added) {
        std::map<std::string, std::string> environment = t.environment();
        environment.insert(added.begin(), added.end());
        return environment;
    };

    const ReportRun usage = run_report({"--bogus"}, with({{"LANG", "en_US.UTF-8"}}));
    EXPECT_EQ(usage.code, 2);
    EXPECT_TRUE(usage.err.starts_with("Error: Unknown option: --bogus\n")) << usage.err;
    EXPECT_NE(usage.err.find("Usage: tarnwick-report"), std::string::npos) << usage.err;

    // Any locale that is not German gives English, here a French one.
    const ReportRun english = run_report({}, with({{"LC_ALL", "fr_FR.UTF-8"}}));
    EXPECT_EQ(english.code, 0) << english.err;
    EXPECT_TRUE(english.out.starts_with("Report for " + t.tenant.base_url() + ", ")) << english.out;
    EXPECT_NE(english.out.find("\n1 artifact analysed: 0 with unused resources (0 files), 1 clean, "
                               "0 errors\n"),
              std::string::npos)
        << english.out;

    // TARNWICK_LANG=de wins over an English LANG.
    const ReportRun german =
        run_report({}, with({{"LANG", "en_US.UTF-8"}, {"TARNWICK_LANG", "de"}}));
    EXPECT_EQ(german.code, 0) << german.err;
    EXPECT_NE(german.out.find("\n1 Artefakt analysiert: 0 mit ungenutzten Ressourcen (0 Dateien), "
                              "1 sauber, 0 Fehler\n"),
              std::string::npos)
        << german.out;
}

TEST(ReportCli, HelpAndVerboseOutputNeverShowTheSecret) {
    CliTenant t;
    t.add_flows({scripted_flow("F", "P", {"A.groovy"}, {})});

    const ReportRun help = t.run({"--help"});
    EXPECT_EQ(help.code, 0);
    // The help names the variable; run_report has already checked that its value appears nowhere.
    EXPECT_NE(help.out.find("TARNWICK_CLIENT_SECRET"), std::string::npos);

    const ReportRun verbose = t.run({"--verbose", "--format", "json"});
    EXPECT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("Client-ID: pipeline-client"), std::string::npos) << verbose.err;
    // Verbose output says where the secret came from without showing it.
    EXPECT_NE(verbose.err.find("Client-Secret: aus TARNWICK_CLIENT_SECRET (nicht angezeigt)"),
              std::string::npos);
    EXPECT_NE(verbose.err.find("Es gelten nur die Wurzelzertifikate aus " +
                               t.tenant.ca_bundle_path() + ", nicht die des Systems."),
              std::string::npos)
        << verbose.err;
    EXPECT_NE(verbose.err.find("[1/1] fertig: Artefakt F"), std::string::npos) << verbose.err;
    // Verbose lines go to standard error, so standard output stays parsable JSON.
    EXPECT_EQ(Json::parse(verbose.out)["summary"]["clean"], 1) << "verbose lines stay off stdout";
    EXPECT_TRUE(t.token_request_carried_the_secret());
}

TEST(ReportCli, ProgressGoesToAStandardErrorThatIsATerminalAndNeverToTheReport) {
    CliTenant t;
    t.add_flows(
        {scripted_flow("One", "P", {"A.groovy"}, {}), scripted_flow("Two", "P", {"B.groovy"}, {})});
    Terminal terminal;
    // Standard error is the terminal, which makes the report show progress.
    const ReportRun run = run_report({"--format", "json"}, t.environment(), &terminal);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("/2] Artefakt "), std::string::npos) << run.err;
    // Each progress line starts with a carriage return and an erase-line sequence, so it
    // overwrites the line before.
    EXPECT_NE(run.err.find("\r\033[K"), std::string::npos) << "each line overwrites the last";
    EXPECT_EQ(Json::parse(run.out)["flows"].size(), 2u);
}

TEST(ReportCli, ARefusedTokenIsAConnectionFailure) {
    CliTenant t;
    // The token endpoint refuses with 401, so no tenant request follows.
    t.tenant.reply("POST", "/oauth/token", testkit::ScriptedReply{401, "{}"});
    const ReportRun run = t.run({"--verbose"});
    // A refused token is code 3, a failure to connect, not a usage error, and nothing reaches
    // standard output.
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Fehler: Verbindung fehlgeschlagen: Token-Anfrage"), std::string::npos)
        << run.err;
    EXPECT_TRUE(t.token_request_carried_the_secret());
}

TEST(ReportCli, AnUntrustedCertificateIsAConnectionFailure) {
    CliTenant t;
    auto environment = t.environment();
    // Without a bundle, the system's roots are used, and they do not know the tenant's CA, so the
    // TLS handshake fails.
    environment.erase("TARNWICK_CA_BUNDLE");
    const ReportRun run = run_report({}, environment);
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(t.tenant.requests().empty()) << "nothing sent over an unverified connection";
}

// A folder that can stand in for the system's roots (/etc/ssl/certs): the stand-in's CA under
// its hashed name, found by libcurl's default CA folder, and the distribution's bundle of public
// roots, which do not know the stand-in, as its default CA file.
void write_system_roots(const std::filesystem::path& folder, const std::string& ca_pem_path,
                        const std::filesystem::path& public_roots) {
    // The file name is the subject hash as eight hex digits plus ".0", the name under which a CA
    // folder lookup finds it. The 16-byte buffer holds these 10 characters and the terminator.
    std::filesystem::create_directories(folder);
    FILE* file = std::fopen(ca_pem_path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    ASSERT_NE(certificate, nullptr);
    char hashed[16];
    std::snprintf(hashed, sizeof hashed, "%08lx.0", X509_subject_name_hash(certificate));
    X509_free(certificate);
    std::filesystem::copy_file(ca_pem_path, folder / hashed);
    // The public roots are copied as the default CA file; they do not include the tenant's CA.
    std::filesystem::copy_file(public_roots, folder / "ca-certificates.crt");
}

TEST(ReportCli, ACustomBundleReplacesTheSystemRootsAndIsNamed) {
    CliTenant t;
    t.add_flows({scripted_flow("F", "P", {"A.groovy"}, {})});
    const ReportRun named = t.run({"--format", "json"});
    EXPECT_EQ(named.code, 0) << named.err;
    // The trust line appears even without --verbose.
    EXPECT_EQ(named.err, t.trust_line()) << "said without --verbose";

    // The system's roots trust the stand-in here: its CA joins /etc/ssl/certs in a mount
    // namespace of the report's own.
    const std::filesystem::path public_roots = "/etc/ssl/certs/ca-certificates.crt";
    // Skips when the distribution bundle is missing or no user and mount namespace can be made.
    if (!std::filesystem::exists(public_roots) ||
        std::system("/usr/bin/unshare --map-root-user --mount true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs the distribution's roots and a mount namespace";
    }
    testkit::TempFolder folder;
    write_system_roots(folder.path() / "roots", t.tenant.ca_bundle_path(), public_roots);
    // unshare makes a user and mount namespace in which the caller is root. sh binds the folder,
    // passed as $0, over /etc/ssl/certs, then execs "$@", which is the report and the arguments
    // run_report appends.
    const std::vector<std::string> with_system_roots = {
        "/usr/bin/unshare",
        "--map-root-user",
        "--mount",
        "/bin/sh",
        "-c",
        "mount --bind \"$0\" /etc/ssl/certs && exec \"$@\"",
        (folder.path() / "roots").string()};
    auto environment = t.environment();
    environment.erase("TARNWICK_CA_BUNDLE");
    const ReportRun system_roots =
        run_report({"--format", "json"}, environment, nullptr, with_system_roots);
    // Seen through the bind mount, the system's roots include the tenant's CA, so the run
    // succeeds.
    ASSERT_EQ(system_roots.code, 0)
        << "the system's roots trust the stand-in: " << system_roots.err;
    // The request count so far, to show that the next run adds none.
    const std::size_t requests = t.tenant.requests().size();

    // A bundle of roots that do not know the stand-in is all that is trusted then, whatever the
    // system's roots say.
    const std::filesystem::path own_roots = folder.path() / "own-roots.pem";
    std::filesystem::copy_file(public_roots, own_roots);
    // A bundle of public roots without the tenant's CA replaces the system's roots entirely, so
    // the connection fails even though the system's roots would trust it.
    environment["TARNWICK_CA_BUNDLE"] = own_roots.string();
    const ReportRun own_bundle =
        run_report({"--format", "json"}, environment, nullptr, with_system_roots);
    EXPECT_EQ(own_bundle.code, 3) << own_bundle.err;
    EXPECT_NE(own_bundle.err.find("Verbindung fehlgeschlagen"), std::string::npos)
        << own_bundle.err;
    EXPECT_EQ(t.tenant.requests().size(), requests) << "nothing sent to an untrusted server";
}

TEST(ReportCli, AnUnreadableSystemsFileIsAFailureNotAUsageError) {
    CliTenant t;
    testkit::TempFolder home;
    std::filesystem::create_directory(home.path() / ".tarnwick");
    // Truncated JSON in the registry file.
    testkit::write_bytes(home.path() / ".tarnwick" / "gui_systems.json", "[{\"name\": ");
    const ReportRun run = run_report({"--system", "DEV"}, {{"HOME", home.path().string()}});
    // A registry that cannot be read is code 3, not 2, and no request is sent.
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_NE(run.err.find("Fehler beim Laden der Systeme: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Die registrierten Systeme konnten nicht gelesen werden"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(t.tenant.requests().empty());
}

// Needs the Secret Service of the private D-Bus session that test.sh starts.
TEST(ReportCli, ARegisteredSystemIsReadFromTheRegistryAndTheKeyring) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        GTEST_SKIP() << "needs a D-Bus session with an unlocked Secret Service (see test.sh)";
    }
    CliTenant t;
    t.add_flows({scripted_flow("F", "P", {"A.groovy"}, {"Old.groovy"})});
    testkit::TempFolder home;
    const auto settings = home.path() / ".tarnwick";
    // The process id keeps the keyring entry apart from that of another test run.
    const std::string name = "Report DEV " + std::to_string(::getpid());
    auto store = std::make_shared<KeychainCredentialStore>();
    // write_secret throws Error when no Secret Service answers; the test is then skipped rather
    // than failed.
    try {
        store->write_secret(name, kSecret);
    } catch (const Error& failure) {
        GTEST_SKIP() << "no Secret Service reachable: " << failure.what();
    }
    {
        SystemConfigManager manager(settings, store);
        manager.add_system(SystemConfig(name, "registry-client", kSecret, t.model.token_url(),
                                        t.tenant.base_url()));
    }
    // The environment carries no TARNWICK_CA_BUNDLE, so the run's success rests on the report
    // finding this copy in the settings folder.
    std::filesystem::copy_file(t.tenant.ca_bundle_path(), settings / "ca_bundle.pem");

    // Only HOME is given: base URL, client id and secret must come from the registry and the
    // keyring.
    std::map<std::string, std::string> environment = {{"HOME", home.path().string()}};
    const ReportRun run =
        run_report({"--system", name, "--format", "json", "--verbose"}, environment);

    // Removed before the checks, so a failed expectation does not leave the system or its secret
    // behind.
    SystemConfigManager(settings, store).remove_system(name);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("Client-Secret: aus dem Schlüsselbund (nicht angezeigt)"),
              std::string::npos)
        << run.err;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["system"], name);
    EXPECT_EQ(names_of(report["flows"][0]["unused"]), Names{"Old.groovy"});
    EXPECT_TRUE(t.token_request_carried_the_secret());
    const auto token_requests = t.tenant.requests_to("/oauth/token");
    ASSERT_FALSE(token_requests.empty());
    // The client id sent is the registered one, not the one from the environment helper.
    EXPECT_NE(token_requests[0].body.find("client_id=registry-client"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

TEST(ReportCli, JournalPrintsTheRegisteredSystemsCleanupsAndRestoresReadOnly) {
    testkit::TempFolder home;
    const auto settings = home.path() / ".tarnwick";
    std::filesystem::create_directories(settings);
    // The registry holds DEV only, so journal entries for other systems are hidden.
    testkit::write_bytes(
        settings / "gui_systems.json",
        R"([{"name": "DEV", "client_id": "c", "token_url": "https://t.example/token",)"
        R"( "base_url": "https://dev.example"}])");
    // DEV: a finished clean-up and a restore; QA, which is not registered, a run cut short.
    testkit::write_bytes(
        settings / "journal.jsonl",
        R"({"kind":"cleanup_started","time":"2026-12-16T10:00:00.000Z","run_id":"r1",)"
        R"("system_name":"DEV","base_url":"https://dev.example","flow_id":"F1","flow_name":"=F1",)"
        R"("backup_version":"1.0.backup","new_version":"1.1","planned":["A.groovy","B.xsd"]})"
        "\n"
        R"({"kind":"cleanup","time":"2026-12-16T10:00:03.000Z","run_id":"r1","system_name":"DEV",)"
        R"("base_url":"https://dev.example","flow_id":"F1","flow_name":"=F1","completed":true,)"
        R"("backup_version":"1.0.backup","backup_created":true,"new_version":"1.1",)"
        R"("new_version_created":true,"deleted":[{"name":"A.groovy","type":"groovy"}],)"
        R"("failed":[{"name":"B.xsd","error":"locked"}],"skipped_in_use":[],"skipped_missing":[]})"
        "\n"
        R"({"kind":"restore","time":"2026-12-16T11:00:00.000Z","run_id":"r2","system_name":"DEV",)"
        R"("base_url":"https://dev.example","flow_id":"F1","flow_name":"=F1","cleanup_run_id":"r1",)"
        R"("backup_version":"1.0.backup","new_version":"1.2","content_restored":true,)"
        R"("new_version_created":true,"error":null})"
        "\n"
        R"({"kind":"cleanup_started","time":"2026-12-16T12:00:00.000Z","run_id":"r3",)"
        R"("system_name":"QA","base_url":"https://qa.example","flow_id":"F9","flow_name":"F9",)"
        R"("backup_version":"9.backup","new_version":"10","planned":["X.js"]})"
        "\n");
    // A copy of the journal, to show afterwards that the report never writes to it.
    const std::string journal_before = testkit::read_bytes(settings / "journal.jsonl");
    const std::map<std::string, std::string> environment = {{"HOME", home.path().string()}};

    const ReportRun json = run_report({"--journal", "--format", "json"}, environment);
    ASSERT_EQ(json.code, 0) << json.err;
    const Json document = Json::parse(json.out);
    // Four lines give two entries: the start and end of r1 merge into one finished clean-up, the
    // restore follows, and QA's run is left out.
    ASSERT_EQ(document["journal"].size(), 2u);
    EXPECT_EQ(document["journal"][0]["kind"], "cleanup");
    EXPECT_EQ(document["journal"][0]["state"], "finished");
    // deleted and failed are reduced to resource names.
    EXPECT_EQ(document["journal"][0]["deleted"], Json::parse(R"(["A.groovy"])"));
    EXPECT_EQ(document["journal"][0]["failed"], Json::parse(R"(["B.xsd"])"));
    EXPECT_EQ(document["journal"][1]["kind"], "restore");
    EXPECT_EQ(document["journal"][1]["new_version"], "1.2");

    const ReportRun text = run_report({"--journal"}, environment);
    EXPECT_EQ(text.code, 0) << text.err;
    // The clean-up completed but one deletion failed, so it reads as finished with errors.
    EXPECT_NE(text.out.find("2026-12-16T10:00:00.000Z  Bereinigung  DEV  F1 (=F1): "
                            "abgeschlossen mit Fehlern\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Wiederherstellung  DEV  F1 (=F1): wiederhergestellt"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("QA"), std::string::npos) << text.out;

    // --format=csv is accepted as one argument.
    const ReportRun csv = run_report({"--journal", "--format=csv"}, environment);
    EXPECT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
              "time,kind,state,system,flow_id,flow_name,backup_version,new_version,"
              "new_version_created,deleted,failed,skipped,error");
    // Three newlines: the header and one row for each of the two entries.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 3);

    // QA is not registered: its run is not shown, even when asked for by name.
    const ReportRun qa = run_report({"--journal", "--system", "QA"}, environment);
    EXPECT_EQ(qa.out, "Keine Bereinigungen verzeichnet.\n");
    EXPECT_EQ(testkit::read_bytes(settings / "journal.jsonl"), journal_before) << "read only";

    const ReportRun mixed = run_report({"--journal", "--flow", "F1"}, environment);
    // --journal with --flow is a usage error, code 2.
    EXPECT_EQ(mixed.code, 2);
}

}  // namespace
}  // namespace tarnwick

namespace tarnwick {
namespace {

// The real pair, a flow naming a script its collection lacks and one naming a collection that
// does not exist: every format shows each reference's status, the collections of the whole
// tenant whatever the selection, and --fail-on-broken gates on the broken ones.
TEST(ReportCli, SharedScriptsShowTheirStatusAndTheCollectionsOfTheWholeTenant) {
    CliTenant t;
    // Fills the tenant model with the shared-script cases, using archives from
    // TARNWICK_REALFLOWS_DIR.
    testkit::add_shared_script_cases(t.model, TARNWICK_REALFLOWS_DIR);

    const ReportRun run = t.run({"--format", "json"});
    EXPECT_EQ(run.code, 0) << run.err;
    // When TARNWICK_KEEP_REPORT names a path, the JSON report is also written there for
    // inspection.
    if (const char* keep = std::getenv("TARNWICK_KEEP_REPORT")) {
        std::ofstream(keep) << run.out;
    }
    const Json report = Json::parse(run.out);
    // Shared-script references by flow id, so the checks do not depend on flow order.
    std::map<std::string, Json> shared;
    for (const Json& flow : report["flows"]) {
        shared[flow["id"].get<std::string>()] = flow["shared_scripts"];
    }
    EXPECT_EQ(shared[testkit::kRealFlow], Json::parse(R"([{"collection": "SC_MPL_Utils",
        "script": "MPLCustomHeader.groovy", "status": "found"}])"));
    EXPECT_EQ(shared[testkit::kMissingScriptFlow][0]["status"], "missing_script");
    EXPECT_EQ(shared[testkit::kMissingCollectionFlow][0]["status"], "missing_collection");
    // Two broken references still give code 0, because --fail-on-broken is not set.
    EXPECT_EQ(report["summary"]["broken_references"], 2);
    ASSERT_EQ(report["script_collections"].size(), 1u);
    const Json& collection = report["script_collections"][0];
    EXPECT_EQ(collection["package"], testkit::kCollectionPackage);
    // used_by lists, per script, the flows that refer to it.
    EXPECT_EQ(collection["used_by"]["MPLCustomHeader.groovy"],
              Json::array({testkit::kRealFlow, testkit::kSecondUserFlow}));
    EXPECT_EQ(collection["unused_scripts"], Json::array({"MPLAttachment.groovy"}));

    // One package selected: the collection in another package is still listed, its unused
    // scripts not yet known.
    const Json scoped =
        Json::parse(t.run({"--package", testkit::kUsersPackage, "--format", "json"}).out);
    ASSERT_EQ(scoped["script_collections"].size(), 1u);
    // Outside the selection, unused scripts are not known: null, not an empty array.
    EXPECT_EQ(scoped["script_collections"][0]["unused_scripts"], nullptr);

    // The text format with --fail-on-broken gives code 1 because of the two broken references.
    const ReportRun text = t.run({"--fail-on-broken"});
    EXPECT_EQ(text.code, 1);
    EXPECT_NE(text.out.find("SC_MPL_Utils / MPLCustomHeaders.groovy: Skript fehlt"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("SC_Retired / Cleanup.groovy: Script Collection fehlt"),
              std::string::npos);
    EXPECT_NE(text.out.find("MPLAttachment.groovy: von keinem Artefakt genutzt"),
              std::string::npos);
    EXPECT_NE(text.out.find("2 defekte Referenzen auf Script Collections"), std::string::npos);

    const std::string csv = t.run({"--format", "csv"}).out;
    // A reference row leaves the resource and type columns empty and fills collection, script and
    // status.
    EXPECT_NE(csv.find("SharedScriptUsers,Script_Typo,Script_Typo,1.0.0,,,SC_MPL_Utils,"
                       "MPLCustomHeaders.groovy,missing_script\n"),
              std::string::npos)
        << csv;
    // A collection row leaves all flow columns empty; its status is unused.
    EXPECT_NE(csv.find("SharedScripts,,,,,,SC_MPL_Utils,MPLAttachment.groovy,unused\n"),
              std::string::npos);
    // The broken references lie in flows outside this package, so the gate does not trip.
    EXPECT_EQ(t.run({"--package", testkit::kCollectionPackage, "--fail-on-broken"}).code, 0);
    t.expect_only_reads();
}

}  // namespace
}  // namespace tarnwick
