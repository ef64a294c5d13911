#include <gtest/gtest.h>

#include <functional>

#include "core/error.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"

namespace tarnwick::testkit {
namespace {

const char* const kSaveTarget =
    "/api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Flow_1'&SaveAsVersion='1.0.1'";
const char* const kDeleteResourceTarget =
    "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow_1',Version='Active')/$links/"
    "Resources(Name='Old.xsd',ResourceType='xsd')";
const char* const kDeleteDraftTarget =
    "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow_1',Version='Active')";

std::string error_body(const std::string& message) {
    return Json{{"error", {{"code", "X"}, {"message", {{"lang", "en"}, {"value", message}}}}}}
        .dump();
}

// What a call gave: "true", "false" or the failure's text.
std::string outcome(const std::function<bool()>& call) {
    try {
        return call() ? "true" : "false";
    } catch (const Error& error) {
        return error.what();
    }
}

class TenantWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tenant.reply("GET", "/", ScriptedReply{200, "", "", {{"x-csrf-token", "csrf-1"}}});
    }

    std::string save(const ScriptedReply& reply) {
        tenant.reply("POST", kSaveTarget, reply);
        return outcome([&] { return client.save_as_version("Flow_1", "1.0.1"); });
    }
    std::string delete_resource(const ScriptedReply& reply) {
        tenant.reply("DELETE", kDeleteResourceTarget, reply);
        return outcome([&] { return client.delete_resource("Flow_1", "Old.xsd", "xsd"); });
    }
    std::string delete_draft(const ScriptedReply& reply) {
        tenant.reply("DELETE", kDeleteDraftTarget, reply);
        return outcome([&] { return client.delete_draft_version("Flow_1"); });
    }

    StandInTenant tenant;
    ArtifactClient client{connect(tenant)};
};

TEST_F(TenantWritesTest, SaveAsVersionStatusTable) {
    EXPECT_EQ(save({200, "{}"}), "true");
    EXPECT_EQ(save({202, ""}), "true");
    EXPECT_EQ(save({201, "{}"}), "Unexpected response status: 201");
    EXPECT_EQ(save({400, error_body("Version 1.0.1 already exists")}),
              "Error saving as version: Version 1.0.1 already exists");
    EXPECT_EQ(save({400, R"({"error":{"message":{"lang":"en"}}})"}),
              "Error saving as version: Unknown error");
    // Only a 400 reply's body is read: this one is no JSON at all.
    EXPECT_EQ(save({500, "<html>Internal error</html>", "text/html"}),
              "Unexpected response status: 500");
    EXPECT_EQ(save({403, "CSRF token validation failed", "text/plain"}),
              "Unexpected response status: 403");
}

TEST_F(TenantWritesTest, SaveAsVersionFetchesATokenFirstAndSendsIt) {
    tenant.reply("POST", kSaveTarget, ScriptedReply{200, "{}"});
    client.save_as_version("Flow_1", "1.0.1");
    auto requests = tenant.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].target, "/");
    EXPECT_EQ(requests[1].header("X-CSRF-TOKEN"), "Fetch");
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_EQ(requests[2].body, "");
    EXPECT_EQ(requests[2].header("X-CSRF-TOKEN"), "csrf-1");
    EXPECT_EQ(requests[2].header("Accept"), "application/json");
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer stand-in-access-token");
}

TEST_F(TenantWritesTest, DeleteResourceStatusTable) {
    EXPECT_EQ(delete_resource({200, ""}), "true");
    EXPECT_EQ(delete_resource({404, error_body("Resource not found")}),
              "Error deleting resource: Resource not found");
    EXPECT_EQ(delete_resource({500, R"({"error":{}})"}), "Error deleting resource: Unknown error");
    EXPECT_EQ(delete_resource({403, R"({})"}), "Error deleting resource: Unknown error");
    // A 204 is no success here, and its empty body cannot be read as an error reply.
    EXPECT_EQ(delete_resource({204, "", ""}),
              "Antwort mit HTTP-Status 204 nicht lesbar: Die Fehlerantwort des Tenants ist kein "
              "gültiges JSON (Zeile 1, Spalte 1)");
}

TEST_F(TenantWritesTest, DeleteDraftVersionStatusTable) {
    EXPECT_EQ(delete_draft({200, ""}), "true");
    EXPECT_EQ(delete_draft({204, "", ""}), "true");
    EXPECT_EQ(delete_draft({404, "not json", "text/plain"}), "false");
    EXPECT_EQ(delete_draft({500, error_body("Locked by jane")}),
              "Error deleting draft version: Locked by jane");
    EXPECT_EQ(tenant.requests_to("/").size(), 4u);  // one CSRF fetch per call
}

TEST_F(TenantWritesTest, ErrorBodiesOfAnotherShapeFailWithTheReadingFailure) {
    const std::pair<const char*, const char*> cases[] = {
        {"<html/>", "kein gültiges JSON"},
        {"[1,2]", "kein JSON-Objekt"},
        {R"({"error":"bad"})", "\"error\" ist kein JSON-Objekt"},
        {R"({"error":{"message":"bad"}})", "\"message\" ist kein JSON-Objekt"},
        {R"({"error":null})", "\"error\" ist kein JSON-Objekt"},
    };
    for (const auto& [body, expected] : cases) {
        std::string text = delete_resource({403, body});
        EXPECT_EQ(text.find("Antwort mit HTTP-Status 403 nicht lesbar"), 0u)
            << body << ": " << text;
        EXPECT_NE(text.find(expected), std::string::npos) << body << ": " << text;
        text = delete_draft({409, body});
        EXPECT_EQ(text.find("Antwort mit HTTP-Status 409 nicht lesbar"), 0u)
            << body << ": " << text;
    }
    EXPECT_EQ(save({400, "[]"}).find("Antwort mit HTTP-Status 400 nicht lesbar"), 0u);
    EXPECT_EQ(delete_resource({404, R"({"error":{"message":{"value":null}}})"}),
              "Error deleting resource: Unknown error");
}

TEST_F(TenantWritesTest, DeleteResourceSendsTheTokenOfTheLastFetchOrNoneBeforeAnyFetch) {
    tenant.reply("DELETE", kDeleteResourceTarget, ScriptedReply{200, ""});
    client.delete_resource("Flow_1", "Old.xsd", "xsd");
    tenant.reply("GET", "/", ScriptedReply{200, "", "", {{"x-csrf-token", "csrf-2"}}});
    client._fetch_csrf_token();
    client.delete_resource("Flow_1", "Old.xsd", "xsd");

    auto deletes = tenant.requests_to(kDeleteResourceTarget);
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_FALSE(deletes[0].header("X-CSRF-TOKEN"));
    EXPECT_EQ(deletes[0].header("Authorization"), "Bearer stand-in-access-token");
    EXPECT_EQ(deletes[1].header("X-CSRF-TOKEN"), "csrf-2");
    EXPECT_EQ(tenant.requests_to("/").size(), 1u);  // delete_resource fetches nothing itself
}

TEST_F(TenantWritesTest, UpdateArtifactContentPutsNameAndBase64ArchiveAfterItsOwnFetch) {
    const std::string target =
        "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow%20%27%27A%27%27',Version='active')";
    const std::string archive("PK\x03\x04\x00\xff zip bytes", 16);
    auto update = [&](const ScriptedReply& reply) {
        tenant.reply("PUT", target, reply);
        try {
            client.update_artifact_content("Flow 'A'", "Bestellung \"EU\"", archive);
            return std::string("done");
        } catch (const WriteRefused& refused) {
            return std::string("refused: ") + refused.what();
        } catch (const WriteOutcomeUnknown& open) {
            return std::string("unknown: ") + open.what();
        }
    };
    EXPECT_EQ(update({200, ""}), "done");
    EXPECT_EQ(update({202, ""}), "done");
    EXPECT_EQ(update({204, "", ""}), "done");
    EXPECT_EQ(update({400, error_body("Invalid content")}),
              "refused: Error updating artifact content: Invalid content");
    // A gateway's 5xx tells nothing about whether the tenant took the content.
    EXPECT_EQ(update({502, "<html/>", "text/html"}),
              "unknown: Error updating artifact content: Unexpected response status: 502");

    const auto puts = tenant.requests_to(target);
    ASSERT_EQ(puts.size(), 5u);
    EXPECT_EQ(tenant.requests_to("/").size(), 5u);
    EXPECT_EQ(puts[0].header("X-CSRF-TOKEN"), "csrf-1");
    EXPECT_EQ(puts[0].header("Content-Type"), "application/json");
    const Json body = Json::parse(puts[0].body);
    EXPECT_EQ(body, Json::parse(R"({"Name": "Bestellung \"EU\"",
                                    "ArtifactContent": "UEsDBAD/IHppcCBieXRlcw=="})"));
}

TEST_F(TenantWritesTest, TransportFailureOfTheFetchOrTheWriteFails) {
    SilentServer silent;
    ConnectionSettings settings = stand_in_settings(tenant);
    settings.BASE_URL = silent.base_url();  // the token still comes from the stand-in
    ArtifactClient stalled(std::make_shared<OAuth2Client>(settings, stand_in_options(tenant)));
    // The fetch fails before the write is sent: nothing can have happened.
    try {
        stalled.save_as_version("Flow_1", "1.0.1");
        ADD_FAILURE() << "no failure";
    } catch (const WriteOutcomeUnknown&) {
        ADD_FAILURE() << "the write was never sent";
    } catch (const Error&) {
    }
    // The write itself fails in transport: the tenant may have taken it.
    EXPECT_THROW(stalled.delete_resource("Flow_1", "Old.xsd", "xsd"), WriteOutcomeUnknown);
}

TEST_F(TenantWritesTest, OnlyAGatewaysReplyOrATransportFailureLeavesAWriteOpen) {
    const std::string upload_target =
        "/api/v1/IntegrationDesigntimeArtifacts(Id='Flow_1',Version='active')";
    const auto kind = [](const std::function<void()>& call) -> std::string {
        try {
            call();
            return "done";
        } catch (const WriteOutcomeUnknown&) {
            return "unknown";
        } catch (const WriteRefused&) {
            return "refused";
        } catch (const Error&) {
            return "failed";
        }
    };
    for (const int status : {500, 502, 503, 504}) {
        SCOPED_TRACE(status);
        const ScriptedReply gateway(status, "<html>Gateway</html>", "text/html");
        tenant.reply("POST", kSaveTarget, gateway);
        tenant.reply("DELETE", kDeleteResourceTarget, gateway);
        tenant.reply("PUT", upload_target, gateway);
        EXPECT_EQ(kind([&] { client.save_as_version("Flow_1", "1.0.1"); }), "unknown");
        EXPECT_EQ(kind([&] { client.delete_resource("Flow_1", "Old.xsd", "xsd"); }), "unknown");
        EXPECT_EQ(kind([&] { client.update_artifact_content("Flow_1", "Flow", "PK"); }), "unknown");
    }
    const ScriptedReply refusal(423, error_body("Gesperrt"));
    tenant.reply("POST", kSaveTarget, refusal);
    tenant.reply("DELETE", kDeleteResourceTarget, refusal);
    tenant.reply("PUT", upload_target, refusal);
    EXPECT_EQ(kind([&] { client.save_as_version("Flow_1", "1.0.1"); }), "failed");
    EXPECT_EQ(kind([&] { client.delete_resource("Flow_1", "Old.xsd", "xsd"); }), "failed");
    EXPECT_EQ(kind([&] { client.update_artifact_content("Flow_1", "Flow", "PK"); }), "refused");
}

}  // namespace
}  // namespace tarnwick::testkit
