/*
 * Drives a whole window session to its end with two flow analyses in flight: one is answered with
 * an error after 600 ms and the other is delayed by 30 s. The window is closed at 300 ms, so the
 * close lands while both are still pending. The test then checks that the run returns 0, that no
 * message box was recorded, that the slow analysis was left running in a detached worker, and that
 * the end came long before the slow reply.
 */
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"
#include "ui/session/worker_tracker.h"

namespace tarnwick {
namespace {

using testkit::artifact_path;
using testkit::ScriptedReply;
using testkit::WindowFixture;
using namespace std::chrono_literals;

// Through the program's own end: the event loop, then the steps after it.
TEST(WindowClose, TheProgramEndsWithoutABoxAndWithoutWaitingForAnAnalysis) {
    WindowFixture f;
    f.tenant().model.add_package({"P1", "Finance"});
    f.tenant().model.add_artifact(testkit::flow_using_one_script("Failing", "P1", {"A.groovy"}));
    f.tenant().model.add_artifact(testkit::flow_using_one_script("Slow", "P1", {"B.groovy"}));
    // One analysis fails while the close waits for it, the other would take long.
    f.tenant().server.reply("GET", artifact_path("Failing") + "/Resources",
                            ScriptedReply(500, R"({"error":{"message":{"value":"kaputt"}}})",
                                          "application/json", {}, 600ms));
    f.tenant().server.reply(
        "GET", artifact_path("Slow") + "/Resources",
        ScriptedReply(200, R"({"d":{"results":[]}})", "application/json", {}, 30s));
    // Set above the 30 s reply delay.
    f.stall_timeout = 60s;
    f.register_system("DEV");
    f.open();
    f.wait_until_idle();
    f.click_package(QStringLiteral("Finance"));
    f.click_artifact(QStringLiteral("Slow"));
    f.click_artifact(QStringLiteral("Failing"));

    MainWindow* window = &f.window();
    // This fires at 300 ms, before the 600 ms failing reply, so the failure arrives while the
    // close is under way. Passing window as the context object makes Qt drop the call if the
    // window is destroyed first.
    QTimer::singleShot(300ms, window, [window] { window->close(); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(f.run_to_end(), 0);
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_TRUE(f.prompts->shown.empty())
        << "a box over a window that is gone: "
        << f.prompts->titles().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(detached_workers_running()) << "the slow analysis is left to end on its own";
    // The 10 s bound sits far below the 30 s delay of the slow reply.
    EXPECT_LT(took, 10s) << "the end waited for the slow analysis";
}

}  // namespace
}  // namespace tarnwick
