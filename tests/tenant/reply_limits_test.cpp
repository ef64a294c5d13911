// Hostile or broken replies end in a clear failure: too deep, too large, too slow.
#include <gtest/gtest.h>

#include "core/error.h"
#include "support/archive/archive_builder.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "tenant/xml_element.h"

namespace tarnwick::testkit {
namespace {

std::string nested_json(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(TenantReplyLimits, DeeplyNestedJsonFailsEveryReadCleanly) {
    const std::string deep = nested_json(100000);
    // Within the token reply's limit of 64 KiB.
    const std::string deep_in_member = R"({"access_token":"t","x":)" + nested_json(20000) + "}";
    {
        StandInTenant tenant;
        ConnectionSettings settings = stand_in_settings(tenant);
        tenant.reply("POST", "/oauth/token", ScriptedReply{200, deep_in_member});
        const std::string text =
            error_text([&] { OAuth2Client(settings, stand_in_options(tenant)); });
        EXPECT_NE(text.find("mehr als 256 verschachtelte Ebenen"), std::string::npos) << text;
    }
    StandInTenant tenant;
    auto client = connect(tenant);
    tenant.reply("GET", "/api/v1/Deep", ScriptedReply{200, deep});
    tenant.reply("GET", "/api/v1/DeepError", ScriptedReply{500, deep_in_member});
    tenant.reply("GET", "/api/v1/Allowed", ScriptedReply{200, nested_json(256)});
    EXPECT_NE(error_text([&] {
                  client->api_request("/api/v1/Deep");
              }).find("(Zeile 1, Spalte 257: mehr als 256 verschachtelte Ebenen)"),
              std::string::npos);
    EXPECT_EQ(error_text([&] { client->api_request("/api/v1/DeepError"); }),
              "HTTP-Status 500 für " + tenant.url("/api/v1/DeepError"));
    EXPECT_NO_THROW(client->api_request("/api/v1/Allowed"));
}

TEST(TenantReplyLimits, DeeplyNestedXmlFailsTheScriptDiscovery) {
    const auto nested = [](std::size_t depth) {
        std::string xml;
        for (std::size_t i = 0; i < depth; ++i) {
            xml += "<a>";
        }
        for (std::size_t i = 0; i < depth; ++i) {
            xml += "</a>";
        }
        return xml;
    };
    StandInTenant tenant;
    ArtifactClient client(connect(tenant));
    for (const char* path :
         {"src/main/resources/flow/F.iflw", "src/main/resources/mapping/M.mmap"}) {
        const std::string text = error_text([&] {
            client.find_and_parse_iflw(make_archive({{path, nested(100000)}}));
        });
        EXPECT_NE(text.find("mehr als 256 verschachtelte Elemente"), std::string::npos) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
    }
    EXPECT_NO_THROW(client.find_and_parse_iflw(
        make_archive({{"src/main/resources/flow/F.iflw", nested(256)}})));
}

TEST(TenantReplyLimits, AnElementTreeOfAnyDepthIsFreedWithoutRecursion) {
    auto root = std::make_unique<XmlElement>();
    XmlElement* deepest = root.get();
    for (int i = 0; i < 100000; ++i) {
        deepest->children.push_back(std::make_unique<XmlElement>());
        deepest = deepest->children.back().get();
    }
    root.reset();  // a recursive destructor overflows the stack here
    SUCCEED();
}

TEST(TenantReplyLimits, AReplyLargerThanTheLimitFailsTheDownload) {
    StandInTenant tenant;
    HttpSessionOptions options = stand_in_options(tenant);
    options.max_body_size = 1000;
    auto client = std::make_shared<OAuth2Client>(stand_in_settings(tenant), options);
    ScriptedReply chunked{200, std::string(1001, 'x'), "application/octet-stream"};
    chunked.byte_interval = std::chrono::milliseconds(0);
    tenant.reply("GET", "/api/v1/Sized",
                 ScriptedReply{200, std::string(1001, 'x'), "application/octet-stream"});
    tenant.reply("GET", "/api/v1/Chunked", chunked);
    tenant.reply("GET", "/api/v1/Fits",
                 ScriptedReply{200, std::string(1000, 'x'), "application/octet-stream"});
    for (const char* target : {"/api/v1/Sized", "/api/v1/Chunked"}) {
        const std::string text =
            error_text([&] { client->api_request(target, false, false, true); });
        EXPECT_NE(text.find("größer als 1000 Bytes"), std::string::npos) << target << ": " << text;
    }
    EXPECT_EQ(std::get<std::string>(client->api_request("/api/v1/Fits", false, false, true)).size(),
              1000u);
}

// A short reply of many small entities would take gigabytes as records; such a list is refused
// before anything is built from it.
TEST(TenantReplyLimits, AListOfMoreEntitiesThanTheLimitFailsTheRead) {
    const auto package_list = [](std::size_t entities) {
        std::string body = R"({"d":{"results":[)";
        for (std::size_t i = 0; i < entities; ++i) {
            body += i == 0 ? "{}" : ",{}";
        }
        return body + "]}}";
    };
    StandInTenant tenant;
    IntegrationPackageClient client(connect(tenant));
    tenant.reply("GET", "/api/v1/IntegrationPackages",
                 ScriptedReply{200, package_list(kMaxJsonListLength + 1)});
    const std::string text = error_text([&] { client.get_integration_packages_list(); });
    EXPECT_NE(text.find("eine Liste mit mehr als 100000 Einträgen"), std::string::npos) << text;
    EXPECT_NE(text.find(tenant.url("/api/v1/IntegrationPackages")), std::string::npos) << text;
    tenant.reply("GET", "/api/v1/AtTheLimit", ScriptedReply{200, package_list(kMaxJsonListLength)});
    EXPECT_NO_THROW(client.oauth_client->api_request("/api/v1/AtTheLimit"));

    // Lists nested in a list, each within the limit, still cannot outgrow the value limit
    // (parsed here without a tenant: the text is large).
    std::string inner = "[";
    for (std::size_t i = 1; i < kMaxJsonListLength; ++i) {
        inner += "0,";
    }
    inner += "0]";
    std::string nested = "[" + inner;
    for (std::size_t i = 1; i * kMaxJsonListLength <= kMaxJsonValues; ++i) {
        nested += "," + inner;
    }
    try {
        parse_json(nested + "]");
        ADD_FAILURE() << "nested lists parsed";
    } catch (const JsonLimitError& error) {
        EXPECT_NE(std::string(error.what()).find("mehr als 4000000 Werte"), std::string::npos)
            << error.what();
    }
}

// The token request and the CSRF fetch block the interface: a server that keeps trickling
// bytes (never stalling) must not hold them beyond the overall limit.
TEST(TenantReplyLimits, TokenRequestAndCsrfFetchHaveAnOverallTimeLimit) {
    ScriptedReply trickling{200, std::string(200, ' ') + R"({"access_token":"t"})"};
    trickling.byte_interval = std::chrono::milliseconds(50);
    {
        StandInTenant tenant;
        HttpSessionOptions options = stand_in_options(tenant);
        options.overall_timeout = std::chrono::milliseconds(300);
        ConnectionSettings settings = stand_in_settings(tenant);
        tenant.reply("POST", "/oauth/token", trickling);
        const std::string text = error_text([&] { OAuth2Client(settings, options); });
        EXPECT_NE(text.find("innerhalb von 300 ms"), std::string::npos) << text;
    }
    StandInTenant tenant;
    HttpSessionOptions options = stand_in_options(tenant);
    options.overall_timeout = std::chrono::milliseconds(300);
    ArtifactClient client(std::make_shared<OAuth2Client>(stand_in_settings(tenant), options));
    tenant.reply("GET", "/", trickling);
    const std::string text = error_text([&] { client._fetch_csrf_token(); });
    EXPECT_NE(text.find("innerhalb von 300 ms"), std::string::npos) << text;
    EXPECT_EQ(client.oauth_client->headers().value("X-CSRF-TOKEN"), "Fetch");
}

TEST(TenantReplyLimits, ListReadsHaveTheSameOverallTimeLimit) {
    ScriptedReply trickling{200, std::string(200, ' ') + R"({"d":{"results":[]}})"};
    trickling.byte_interval = std::chrono::milliseconds(50);
    StandInTenant tenant;
    HttpSessionOptions options = stand_in_options(tenant);
    options.overall_timeout = std::chrono::milliseconds(300);
    IntegrationPackageClient client(
        std::make_shared<OAuth2Client>(stand_in_settings(tenant), options));
    tenant.reply("GET", "/api/v1/IntegrationPackages", trickling);
    const std::string text = error_text([&] { client.get_integration_packages_list(); });
    EXPECT_NE(text.find("innerhalb von 300 ms"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarnwick::testkit
