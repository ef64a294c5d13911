// Resolving flows' references against the tenant's script collections.
#include <gtest/gtest.h>

#include "analysis/shared_script_resolution.h"

namespace tarnwick {
namespace {

using Ids = std::vector<std::string>;

// Builds a collection whose name is the id plus " name" and whose version is always "1.0.0". A
// nullopt script list is how the tests give a collection whose scripts could not be read, as in
// the last test.
ScriptCollection collection(const std::string& package, const std::string& id,
                            std::optional<std::vector<std::string>> scripts) {
    return {package, id, id + " name", "1.0.0", std::move(scripts)};
}

// The trailing flag pairs the references with whether all of them could be read. It defaults to
// true, and the second test passes false to make the unused scripts unknown.
FlowSharedScripts flow(const std::string& package, const std::string& id,
                       std::vector<SharedScriptReference> references, bool complete = true) {
    return {package, id, id + " name", {std::move(references), complete}};
}

// The tests index resolution.collections in this order: index 0 is SC_MPL_Utils with two scripts,
// and index 1 is SC_Empty, whose script list is known and empty.
const std::vector<ScriptCollection> kCollections = {
    collection("Utils", "SC_MPL_Utils", Ids{"MPLAttachment.groovy", "MPLCustomHeader.groovy"}),
    collection("Other", "SC_Empty", Ids{}),
};

// Three flows with four references cover each status. In Gone, the absent collection and the
// existing empty one show that statuses are kept per reference, not per flow.
TEST(SharedScriptResolution, EachReferenceIsFoundMissingScriptOrMissingCollection) {
    // The second argument true lets a collection that is absent from the list count as
    // missing_collection. The last argument true says every flow was analysed.
    const auto resolution = resolve_shared_scripts(
        kCollections, true,
        {flow("A", "Jms", {{"SC_MPL_Utils", "MPLCustomHeader.groovy"}}),
         flow("A", "Typo", {{"SC_MPL_Utils", "MPLCustomHeadr.groovy"}}),
         flow("B", "Gone", {{"SC_Deleted", "X.groovy"}, {"SC_Empty", std::nullopt}})},
        true);
    // Results are keyed by flow id and kept in the flow's reference order. at() throws on an
    // absent id or index, which fails the test rather than reading garbage.
    const auto status = [&](const std::string& flow_id, std::size_t index) {
        return resolution.flows.at(flow_id).at(index).status;
    };
    EXPECT_EQ(status("Jms", 0), SharedScriptStatus::found);
    EXPECT_EQ(status("Typo", 0), SharedScriptStatus::missing_script);
    EXPECT_EQ(status("Gone", 0), SharedScriptStatus::missing_collection);
    EXPECT_EQ(status("Gone", 1), SharedScriptStatus::found);  // the manifest's collection exists

    // Of the four references, two are not found, which gives two broken entries. They come in
    // input order, Typo before Gone, and Jms has no entry.
    ASSERT_EQ(resolution.broken.size(), 2u);
    EXPECT_EQ(resolution.broken[0].flow_id, "Typo");
    EXPECT_EQ(resolution.broken[1].flow_id, "Gone");
    // The Utils collection's own broken list holds only the misspelt script. SC_Deleted belongs to
    // no collection, so nothing here records it.
    const CollectionUse& utils = resolution.collections[0];
    ASSERT_EQ(utils.broken.size(), 1u);
    EXPECT_EQ(utils.broken[0].resolved.reference.script, "MPLCustomHeadr.groovy");
    // A flow counts as a user of a collection even when the script it names is missing from it, so
    // Typo is listed beside Jms.
    EXPECT_EQ(utils.flows, (Ids{"Jms", "Typo"}));
    EXPECT_EQ(resolution.collections[1].flows, (Ids{"Gone"}));
}

// The same script is referenced from flows in two different packages, and its users are gathered
// across both.
TEST(SharedScriptResolution, UseAcrossPackagesAndUnusedScriptsOnceEveryFlowIsAnalysed) {
    const std::vector<FlowSharedScripts> flows = {
        flow("A", "First", {{"SC_MPL_Utils", "MPLCustomHeader.groovy"}}),
        flow("B", "Second", {{"SC_MPL_Utils", "MPLCustomHeader.groovy"}}),
    };
    const auto all = resolve_shared_scripts(kCollections, true, flows, true);
    const CollectionUse& utils = all.collections[0];
    // used_by is keyed by script name, and its flow ids keep input order.
    EXPECT_EQ(utils.used_by.at("MPLCustomHeader.groovy"), (Ids{"First", "Second"}));
    // A script that no flow names still gets an entry, with an empty list rather than no key.
    EXPECT_EQ(utils.used_by.at("MPLAttachment.groovy"), Ids{});
    EXPECT_EQ(utils.unused_scripts, (Ids{"MPLAttachment.groovy"}));
    // SC_Empty has a known, empty script list, so its unused list is an empty value, not nullopt.
    EXPECT_EQ(all.collections[1].unused_scripts, Ids{});

    // Some flow not analysed, or one whose references could not all be read: not yet known.
    EXPECT_FALSE(resolve_shared_scripts(kCollections, true, flows, false)
                     .collections[0]
                     .unused_scripts.has_value());
    auto partly = flows;
    // An incomplete flow is enough to make the unused scripts unknown, even one with no references
    // at all.
    partly.push_back(flow("C", "Broken", {}, false));
    EXPECT_FALSE(
        resolve_shared_scripts(kCollections, true, partly, true).collections[0].unused_scripts);
}

TEST(SharedScriptResolution, WhatCouldNotBeReadIsUnknownNeverMissing) {
    const std::vector<ScriptCollection> collections = {
        collection("Utils", "SC_Unreadable", std::nullopt)};
    const auto resolution = resolve_shared_scripts(
        collections, false,
        {flow("A", "F", {{"SC_Unreadable", "A.groovy"}, {"SC_Elsewhere", "B.groovy"}})}, true);
    // The collection exists but its scripts are unreadable, so A.groovy can be neither found nor
    // missing.
    EXPECT_EQ(resolution.flows.at("F")[0].status, SharedScriptStatus::unknown);
    EXPECT_EQ(resolution.flows.at("F")[1].status, SharedScriptStatus::unknown);
    EXPECT_FALSE(resolution.collections[0].unused_scripts.has_value());
    // status_word gives the enumerator's own name as text.
    EXPECT_EQ(std::string(status_word(SharedScriptStatus::missing_collection)),
              "missing_collection");
}

}  // namespace
}  // namespace tarnwick
