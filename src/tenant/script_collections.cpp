/*
 * Lists the script collections of some packages and reads each collection's script names, with at
 * most in_flight requests at once in both steps. A collection's names come from the analysis
 * memory when it holds a readable record; otherwise the collection file is downloaded and the
 * fresh list is handed back to the memory. Failures per package and per collection are gathered as
 * texts in the listing instead of stopping it.
 */
#include "tenant/script_collections.h"

#include <exception>

#include "core/bounded_run.h"
#include "core/error.h"
#include "core/failure_text.h"
#include "core/translated.h"
#include "records/json.h"

namespace tarnwick {
namespace {

std::optional<std::vector<std::string>> recalled_scripts(
    const AnalysisMemory& memory, const IntegrationDesigntimeArtifact& collection) {
    if (!memory.recall) {
        return std::nullopt;
    }
    const std::optional<std::string> document = memory.recall(collection);
    if (!document) {
        return std::nullopt;
    }
    try {
        // The remembered document is an object whose scripts member is an array of texts, as
        // read_script_collection writes it; anything else counts as no record.
        return Json::parse(*document).at("scripts").get<std::vector<std::string>>();
    } catch (const std::exception&) {
        return std::nullopt;  // read afresh, and the sound result replaces it
    }
}

}  // namespace

ScriptCollection read_script_collection(ArtifactClient& artifacts,
                                        const IntegrationDesigntimeArtifact& collection,
                                        const AnalysisMemory& memory) {
    // Missing record fields become empty texts, and scripts starts as the recalled list or as no
    // value.
    ScriptCollection read{collection.package_id.value_or(""), collection.id.value_or(""),
                          collection.name.value_or(""), collection.version.value_or(""),
                          recalled_scripts(memory, collection)};
    if (!read.scripts) {
        // collection_scripts takes the names from the downloaded file; a failed download throws to
        // the caller, and nothing is kept.
        read.scripts =
            collection_scripts(artifacts.download_artifact_file(collection, kScriptCollectionKind));
        if (memory.keep) {
            // Only a freshly read list is kept; a recalled list is not written back.
            memory.keep(collection, Json{{"scripts", *read.scripts}}.dump());
        }
    }
    return read;
}

ScriptCollectionListing read_script_collections(IntegrationPackageClient& packages,
                                                ArtifactClient& artifacts,
                                                const std::vector<std::string>& package_ids,
                                                unsigned in_flight, const AnalysisMemory& memory) {
    ScriptCollectionListing listing;
    std::vector<IntegrationDesigntimeArtifactPtr> listed;
    std::vector<std::string> listed_in;  // the package whose list holds it
    // No on_read is passed, so the collections are read only after every package list is in.
    const std::vector<PackageFlowList> lists =
        read_package_artifact_lists(packages, package_ids, kScriptCollectionKind, in_flight);
    for (std::size_t index = 0; index < lists.size(); ++index) {
        if (lists[index].failure) {
            // A failed package list marks the listing incomplete, and that package's collections
            // are not read.
            listing.complete = false;
            listing.failures.push_back(filled(
                QCoreApplication::translate(
                    "ScriptCollections",
                    "Die Script Collections des Packages %1 konnten nicht gelesen werden: %2"),
                package_ids[index], failure_text(lists[index].failure)));
            continue;
        }
        for (const IntegrationDesigntimeArtifactPtr& collection : lists[index].flows) {
            listed.push_back(collection);
            listed_in.push_back(package_ids[index]);
        }
    }
    // Sized before the workers start, so each worker writes its own slot without a lock; failures
    // uses the same indexing.
    listing.collections.resize(listed.size());
    std::vector<std::exception_ptr> failures(listed.size());
    run_bounded(listed.size(), in_flight, [&](std::size_t index) {
        const IntegrationDesigntimeArtifact& collection = *listed[index];
        try {
            listing.collections[index] = read_script_collection(artifacts, collection, memory);
        } catch (...) {
            failures[index] = std::current_exception();
            // A failed collection still gets an entry with its identity and no scripts, so
            // positions keep matching listed.
            listing.collections[index] = {collection.package_id.value_or(""),
                                          collection.id.value_or(""), collection.name.value_or(""),
                                          collection.version.value_or(""), std::nullopt};
        }
        // A collection whose record has no package id takes the id of the package whose list held
        // it.
        if (listing.collections[index].package_id.empty()) {
            listing.collections[index].package_id = listed_in[index];
        }
    });
    // Collection failures are appended in listing order after the package failures, whatever order
    // the reads finished in.
    for (std::size_t index = 0; index < listed.size(); ++index) {
        if (failures[index]) {
            listing.failures.push_back(
                filled(QCoreApplication::translate(
                           "ScriptCollections",
                           "Die Script Collection %1 konnte nicht gelesen werden: %2"),
                       listing.collections[index].id, failure_text(failures[index])));
        }
    }
    return listing;
}

}  // namespace tarnwick
