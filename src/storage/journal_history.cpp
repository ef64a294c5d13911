/*
 * Reads the clean-up journal, one JSON object per text line, into runs in the order their first
 * lines appear. parse_line recovers the later line from a torn one, and lines that are still not
 * objects are skipped. A start line adds an interrupted run; an outcome line with a known run id
 * fills in that clean-up run through take_outcome, otherwise it adds a run of its own. An
 * interruption note flags the run it names, and each restore line adds a run. by_id maps each run
 * id to its run's index in the result.
 */
#include "storage/journal_history.h"

#include <QCoreApplication>
#include <nlohmann/json.hpp>

#include <exception>
#include <map>
#include <sstream>

#include "core/translated.h"
#include "storage/files.h"
#include "storage/journal_keys.h"

namespace tarnwick {

namespace {

using Json = nlohmann::json;
namespace key = journal_keys;

// An absent or non-string member gives an empty string, so a caller cannot tell it from "".
std::string text(const Json& line, const char* member) {
    const auto found = line.find(member);
    return found != line.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// True only for the JSON literal true; "true" as a string, 1 or an absent member give false.
bool truth(const Json& line, const char* member) {
    const auto found = line.find(member);
    return found != line.end() && found->is_boolean() && found->get<bool>();
}

// Unlike text, an absent or non-string member gives none rather than "".
std::optional<std::string> optional_text(const Json& line, const char* member) {
    const auto found = line.find(member);
    if (found == line.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// The names of a list member: plain texts, or objects with a "name".
std::vector<std::string> names(const Json& line, const char* member) {
    std::vector<std::string> found;
    const auto list = line.find(member);
    if (list == line.end() || !list->is_array()) {
        return found;
    }
    // Items that are neither texts nor objects are skipped; an object without a string "name" adds
    // "".
    for (const Json& item : *list) {
        if (item.is_string()) {
            found.push_back(item.get<std::string>());
        } else if (item.is_object()) {
            found.push_back(text(item, key::name));
        }
    }
    return found;
}

// Every member is overwritten, an absent one with "", so the caller must restore any value it
// wants to keep.
void take_flow(JournalRun& run, const Json& line) {
    run.time = text(line, key::time);
    run.run_id = text(line, key::run_id);
    run.system_name = text(line, key::system_name);
    run.base_url = text(line, key::base_url);
    run.package_id = text(line, key::package_id);
    run.flow_id = text(line, key::flow_id);
    run.flow_name = text(line, key::flow_name);
    run.backup_version = text(line, key::backup_version);
    run.new_version = text(line, key::new_version);
}

// A clean-up's outcome, over what its start line said.
void take_outcome(JournalRun& run, const Json& line) {
    // Kept because take_flow overwrites the time, and planned is only ever set from the start
    // line.
    const std::string started = run.time;
    const std::vector<std::string> planned = run.planned;
    take_flow(run, line);
    if (!started.empty()) {
        run.time = started;
    }
    // An outcome line written before start lines existed holds "completed" and no "kind".
    const auto completed = line.find(key::completed);
    // Finished unless "completed" is the literal false: a missing member or "yes" gives finished.
    const bool finished =
        completed == line.end() || !completed->is_boolean() || completed->get<bool>();
    run.state = finished ? JournalRun::State::finished : JournalRun::State::aborted;
    run.error = optional_text(line, key::abort_error);
    run.backup_created = truth(line, key::backup_created);
    run.new_version_created = truth(line, key::new_version_created);
    run.deleted = names(line, key::deleted);
    run.failed = names(line, key::failed);
    run.skipped = names(line, key::skipped_in_use);
    for (std::string& name : names(line, key::skipped_missing)) {
        run.skipped.push_back(std::move(name));
    }
    run.unknown = names(line, key::unknown);
    run.new_version_unknown = truth(line, key::new_version_unknown);
    // Blocked when either member is present as a string, even an empty one.
    run.blocked =
        optional_text(line, key::recheck_error) || optional_text(line, key::journal_error);
    // Cleared so that a second outcome line for the same run replaces the errors instead of adding
    // to them.
    run.errors.clear();
    for (const char* member : {key::failed, key::unknown}) {
        const auto list = line.find(member);
        if (list == line.end() || !list->is_array()) {
            continue;
        }
        for (const Json& item : *list) {
            // Plain texts in these lists are bare names without an error and add nothing here.
            if (item.is_object()) {
                run.errors.push_back(text(item, key::name) + ": " + text(item, key::error));
            }
        }
    }
    for (const char* member : {key::recheck_error, key::journal_error, key::new_version_error}) {
        if (std::optional<std::string> error = optional_text(line, member)) {
            run.errors.push_back(std::move(*error));
        }
    }
    run.planned = planned;
}

// A line of the journal as JSON. A writer that died mid-line leaves a torn line, and the next
// line then begins right after it on the same text line: that one is read from where it begins.
// Inside a JSON text a quote is escaped, so `{"kind":` only ever starts a line.
Json parse_line(const std::string& raw) {
    // With exceptions turned off, a failed parse gives a discarded value, which is not an object
    // and so is passed over or retried below.
    Json line = Json::parse(raw, nullptr, false);
    if (line.is_object()) {
        return line;
    }
    static const std::string line_start = std::string(R"({")") + key::kind + R"(":)";
    // For a line like {"kind":"cleanup_started","ti{"kind":"cleanup",...}, the last start is at
    // the second brace and only that part is parsed. At 0 the whole line was already tried.
    const std::size_t resumed = raw.rfind(line_start);
    if (resumed == std::string::npos || resumed == 0) {
        return line;
    }
    return Json::parse(raw.substr(resumed), nullptr, false);
}

}  // namespace

std::vector<JournalRun> read_journal(const std::filesystem::path& journal_file) {
    std::vector<JournalRun> runs;
    std::error_code missing;
    // An error while checking counts as a missing file and gives no runs.
    if (!std::filesystem::exists(journal_file, missing)) {
        return runs;
    }
    std::string bytes;
    try {
        bytes = read_file(journal_file);
    } catch (const std::exception& failure) {
        print_storage_line(
            filled(QCoreApplication::translate("Storage",
                                               "Fehler beim Lesen des Bereinigungsprotokolls: %1"),
                   failure.what()));
        return runs;
    }
    // Where the run of each id stands in `runs`.
    std::map<std::string, std::size_t> by_id;
    // An empty id never matches, so lines without an id never join another run.
    auto run_of = [&runs, &by_id](const std::string& run_id) -> JournalRun* {
        const auto found = run_id.empty() ? by_id.end() : by_id.find(run_id);
        return found == by_id.end() ? nullptr : &runs[found->second];
    };
    auto add = [&runs, &by_id](JournalRun run) {
        if (!run.run_id.empty()) {
            // emplace keeps the first index for a repeated id, so later lines with that id join
            // the first run.
            by_id.emplace(run.run_id, runs.size());
        }
        runs.push_back(std::move(run));
    };
    std::istringstream lines(bytes);
    for (std::string raw; std::getline(lines, raw);) {
        const Json line = parse_line(raw);
        if (!line.is_object()) {
            continue;
        }
        // A line without "kind" is an outcome line of the older shape.
        const std::string kind = line.contains(key::kind) ? text(line, key::kind) : key::cleanup;
        const std::string run_id = text(line, key::run_id);
        if (kind == key::cleanup_started) {
            JournalRun run;
            take_flow(run, line);
            run.state = JournalRun::State::interrupted;
            // A start line sets backup_created to true on its own, before any outcome line.
            run.backup_created = true;
            run.planned = names(line, key::planned);
            add(std::move(run));
        } else if (kind == key::cleanup) {
            // Only a clean-up run absorbs an outcome line; a restore with the same id gets a new
            // run beside it.
            if (JournalRun* started = run_of(run_id);
                started != nullptr && started->kind == JournalRun::Kind::cleanup) {
                take_outcome(*started, line);
            } else {
                JournalRun run;
                take_outcome(run, line);
                add(std::move(run));
            }
        } else if (kind == key::cleanup_interrupted) {
            // A note for an id that has no run is dropped.
            if (JournalRun* started = run_of(run_id); started != nullptr) {
                started->interruption_noted = true;
            }
        } else if (kind == key::restore) {
            JournalRun run;
            run.kind = JournalRun::Kind::restore;
            take_flow(run, line);
            run.cleanup_run_id = text(line, key::cleanup_run_id);
            run.content_restored = truth(line, key::content_restored);
            run.new_version_created = truth(line, key::new_version_created);
            run.error = optional_text(line, key::error);
            // The state follows the error alone: an "error" string means aborted, even an empty
            // one.
            run.state = run.error ? JournalRun::State::aborted : JournalRun::State::finished;
            add(std::move(run));
        }
    }
    return runs;
}

}  // namespace tarnwick
