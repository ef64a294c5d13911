/*
 * Tests the report formatters for text, JSON, CSV and the journal, plus the helpers for printable
 * text, the summary line, the exit code and UTC time. `listed_flow` and `analysed` build
 * `FlowReport` entries; `sample_report` puts four of them into one `Report` that several tests
 * share. Most checks feed tenant-controlled names, types and error texts through every format.
 * They expect no terminal control, reordering mark or formula start to come out raw, and each
 * output to stay valid and keep the original text where the format can carry it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "report/journal_report.h"
#include "report/report_format.h"

namespace tarnwick::report {
namespace {

using Json = nlohmann::ordered_json;
using Names = std::set<std::string>;

// Builds a listed artifact straight from the JSON keys `Id`, `Name` and `Version`, wrapped in a
// shared pointer to const as `FlowReport` expects.
IntegrationDesigntimeArtifactPtr listed_flow(const std::string& id, const std::string& name,
                                             const std::string& version) {
    return std::make_shared<const IntegrationDesigntimeArtifact>(
        Json{{"Id", id}, {"Name", name}, {"Version", version}});
}

FlowReport analysed(const std::string& package, const std::string& id, const std::string& name,
                    const Names& used, const Names& unused,
                    std::map<std::string, std::vector<std::string>> types,
                    std::map<std::string, Names> dependencies = {}) {
    FlowAnalysis analysis;
    analysis.usage.used_resources = used;
    analysis.usage.unused_resources = unused;
    analysis.usage.unused_dependencies = std::move(dependencies);
    std::uint64_t size = 100;
    for (const std::string& name : unused) {
        analysis.usage.unused_sizes[name] = size++;
    }
    analysis.listed_types = std::move(types);
    // The fields go in this order: package, flow id, listed artifact, optional analysis, optional
    // error.
    return {package, id, listed_flow(id, name, "1.0.2"), std::move(analysis), std::nullopt};
}

// A package with a flow carrying leftovers (one listed under two types, one that needs another
// leftover), a clean flow, a flow whose archive failed, and a package whose flow list failed.
Report sample_report() {
    // The fields are tenant, optional system name and time, followed by the flow list and a
    // further collection, which is left empty here.
    Report report{"https://tenant.example", "DEV", "2026-12-16T14:20:08Z", {}, {}};
    report.flows.push_back(analysed("Sales", "Order_In", "Order In", {"Main.groovy"},
                                    {"Legacy.mmap", "Legacy.xsd", "Dual.txt"},
                                    {{"Main.groovy", {"groovy"}},
                                     {"Legacy.mmap", {"mmap"}},
                                     {"Legacy.xsd", {"xsd"}},
                                     {"Dual.txt", {"groovy", "xsd"}}},
                                    {{"Legacy.mmap", {"Legacy.xsd"}}}));
    report.flows.push_back(
        analysed("Sales", "Clean", "Clean", {"A.groovy"}, {}, {{"A.groovy", {"groovy"}}}));
    // Listed as "Active", yet the text test expects "Version Draft" while the JSON keeps "Active",
    // so the text output maps this version.
    report.flows.push_back({"Sales", "Broken", listed_flow("Broken", "Broken", "Active"),
                            std::nullopt, "HTTP-Status 500 für https://tenant.example/x"});
    // A package-level failure has an empty id and no artifact; the JSON turns id, name and version
    // into null, and the text shows only the package line.
    report.flows.push_back({"Gone", "", nullptr, std::nullopt,
                            "Die Artefakte des Packages konnten nicht gelesen werden"});
    return report;
}

// Unused resources print sorted, with their types in parentheses and "braucht" before unused
// dependencies. The summary counts both Broken and Gone as errors: 4 = 1 with unused + 1 clean + 2
// errors.
TEST(ReportFormat, TextHasOneBlockPerEntryThenTheSummary) {
    EXPECT_EQ(format_text(sample_report()),
              "Bericht für https://tenant.example (System DEV), 2026-12-16T14:20:08Z\n"
              "\n"
              "Package Sales, Artefakt Order In (Order_In), Version 1.0.2\n"
              "  3 ungenutzte Ressourcen:\n"
              "    Dual.txt (groovy, xsd)\n"
              "    Legacy.mmap (mmap); braucht Legacy.xsd\n"
              "    Legacy.xsd (xsd)\n"
              "\n"
              "Package Sales, Artefakt Clean (Clean), Version 1.0.2\n"
              "  keine ungenutzten Ressourcen\n"
              "\n"
              "Package Sales, Artefakt Broken (Broken), Version Draft\n"
              "  Fehler: HTTP-Status 500 für https://tenant.example/x\n"
              "\n"
              "Package Gone\n"
              "  Fehler: Die Artefakte des Packages konnten nicht gelesen werden\n"
              "\n"
              "4 Artefakte analysiert: 1 mit ungenutzten Ressourcen (3 Dateien), 1 sauber, "
              "2 Fehler\n");
}

// Package, flow name, resource and type all carry control characters. The text must show each one
// as \xNN, and a UTF-8 encoded C1 control such as U+009B as its code point \x9B.
TEST(ReportFormat, TextShowsTenantTextWithoutTerminalControls) {
    Report report{"https://tenant.example", std::nullopt, "2026-12-16T14:20:08Z", {}, {}};
    report.flows.push_back(analysed("P\x1B[2J", "F", "Name\nFake line", {}, {"Evil\x1B]0;x\x07"},
                                    {{"Evil\x1B]0;x\x07", {"t\xC2\x9B"}}}));
    const std::string text = format_text(report);
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
    EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos);
    EXPECT_NE(text.find("Package P\\x1B[2J, Artefakt Name\\x0AFake line (F)"), std::string::npos);
    EXPECT_NE(text.find("    Evil\\x1B]0;x\\x07 (t\\x9B)\n"), std::string::npos);
}

TEST(ReportFormat, PrintableKeepsTextAndEscapesOnlyControls) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Größe ändern.xsd", "Größe ändern.xsd"},
        {"a\tb\r\n", "a\\x09b\\x0D\\x0A"},
        {"\x7F", "\\x7F"},
        {"\xC2\x85 \xC2\xA0", "\\x85 \xC2\xA0"},  // NEL is a control, NBSP is not
        {"\xC2", "\xC2"},
        // Raw bytes 0x80 to 0x9F outside a character act as C1 controls in an 8-bit terminal;
        // inside a character (the euro sign holds 0x82) they stay.
        {"a\x9B"
         "2Jb \x85 \xE4rger",
         "a\\x9B"
         "2Jb \\x85 \xE4rger"},
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
        {"\xE2\x82", "\xE2\\x82"},  // a cut-off character: only 0x82 acts
        // Bidirectional controls would make "txt.exe" of an "exe.txt".
        {"a\xE2\x80\xAEtxt.exe", "a\\u202Etxt.exe"},
        {"\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9 \xE2\x80\xAF", "\\u202A\\u2066\\u2069 \xE2\x80\xAF"},
        // Marks that reorder too, separators that break the line, and a hidden one.
        {"a\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C"
         "b",
         "a\\u200E\\u200F\\u061Cb"},
        {"a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c\xEF\xBB\xBF"
         "d",
         "a\\u2028b\\u2029c\\uFEFFd"},
        {"\xD8\x9B \xE2\x80\x8D", "\xD8\x9B \xE2\x80\x8D"},  // their neighbours stay
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(printable(text), shown);
    }
}

// The failed entries compare as whole objects, so they must carry only package, id, name, version
// and error, without the resource keys. Analysed flows carry `"error": null`, and `bytes` is the
// sum of the unused sizes.
TEST(ReportFormat, JsonCarriesEveryEntryWithTypesDependenciesOrItsError) {
    const Json document = Json::parse(format_json(sample_report()));
    EXPECT_EQ(document["tenant"], "https://tenant.example");
    EXPECT_EQ(document["system"], "DEV");
    EXPECT_EQ(document["time"], "2026-12-16T14:20:08Z");
    EXPECT_EQ(document["summary"], Json::parse(R"({"flows": 4, "with_unused": 1,
        "unused_resources": 3, "clean": 1, "errors": 2, "broken_references": 0})"));
    ASSERT_EQ(document["flows"].size(), 4u);

    EXPECT_EQ(document["flows"][0], Json::parse(R"({
        "package": "Sales", "id": "Order_In", "name": "Order In", "version": "1.0.2",
        "used": [{"name": "Main.groovy", "types": ["groovy"]}],
        "unused": [{"name": "Dual.txt", "types": ["groovy", "xsd"], "bytes": 100},
                   {"name": "Legacy.mmap", "types": ["mmap"], "bytes": 101},
                   {"name": "Legacy.xsd", "types": ["xsd"], "bytes": 102}],
        "bytes": 303,
        "unused_dependencies": {"Legacy.mmap": ["Legacy.xsd"]},
        "shared_scripts": [],
        "error": null})"));
    // A clean flow still emits an empty array and an empty object rather than leaving the keys
    // out.
    EXPECT_EQ(document["flows"][1]["unused"], Json::array());
    EXPECT_EQ(document["flows"][1]["unused_dependencies"], Json::object());
    EXPECT_EQ(document["flows"][2], Json::parse(R"({"package": "Sales", "id": "Broken",
        "name": "Broken", "version": "Active",
        "error": "HTTP-Status 500 für https://tenant.example/x"})"));
    EXPECT_EQ(document["flows"][3], Json::parse(R"({"package": "Gone", "id": null, "name": null,
        "version": null, "error": "Die Artefakte des Packages konnten nicht gelesen werden"})"));
}

// Byte 0xE4 is not valid UTF-8, so the JSON must replace it with U+FFFD to stay parseable, and a
// missing system must come out as null.
TEST(ReportFormat, JsonStaysValidWithNonUtf8FailureTextAndWithoutSystem) {
    Report report{"https://t", std::nullopt, "2026-12-16T14:20:08Z", {}, {}};
    report.flows.push_back(
        {"P", "F", nullptr, std::nullopt, "Eintrag src/\xE4rger.xsd nicht lesbar"});
    const Json document = Json::parse(format_json(report));
    EXPECT_EQ(document["system"], nullptr);
    EXPECT_EQ(document["flows"][0]["error"], "Eintrag src/\xEF\xBF\xBDrger.xsd nicht lesbar");
}

TEST(ReportFormat, JsonEscapesDelAndC1Controls) {
    Report report{"https://t", std::nullopt, "2026-12-16T14:20:08Z", {}, {}};
    report.flows.push_back({"P", "F", nullptr, std::nullopt,
                            "a\x7F"
                            "b\xC2\x9B"
                            "2J \xC2\xA0 \xC3\xA4"});
    const std::string json = format_json(report);
    EXPECT_EQ(json.find('\x7F'), std::string::npos);
    EXPECT_EQ(json.find("\xC2\x9B"), std::string::npos);
    EXPECT_NE(json.find("\"a\\u007fb\\u009b2J \xC2\xA0 \xC3\xA4\""), std::string::npos) << json;
    EXPECT_EQ(Json::parse(json)["flows"][0]["error"],
              "a\x7F"
              "b\xC2\x9B"
              "2J \xC2\xA0 \xC3\xA4");
}

// A cell starting with =, +, - or @ gets a leading apostrophe. A cell holding a comma or quote is
// also wrapped in quotes, with the apostrophe inside and the quotes doubled. "a=b.txt" stays as it
// is because only the first character counts.
TEST(ReportFormat, CsvCellsThatWouldBeFormulasBecomeText) {
    Report report{"https://t", std::nullopt, "2026-12-16T14:20:08Z", {}, {}};
    report.flows.push_back(
        analysed("=cmd|' /C calc'!A0", "+F", "=HYPERLINK(\"http://x\",\"y\")", {},
                 {"\tTab.txt", "\rCr.txt", "-2+3.groovy", "@SUM(A1).xsd", "a=b.txt"}, {}));
    const std::string flow =
        "'=cmd|' /C calc'!A0,'+F,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",1.0.2,";
    // Tab and carriage return are escaped as in the text output, so they start no formula.
    EXPECT_EQ(format_csv(report),
              "package,flow_id,flow_name,flow_version,resource,type,collection,script,status\n" +
                  flow + "\\x09Tab.txt,,,,\n" + flow + "\\x0DCr.txt,,,,\n" + flow +
                  "'-2+3.groovy,,,,\n" + flow + "'@SUM(A1).xsd,,,,\n" + flow + "a=b.txt,,,,\n");
}

// Tenant text reaches a terminal from every format without an escape sequence or a character
// that reorders or hides what follows; each format stays valid and carries the text.
TEST(ReportFormat, EveryFormatEscapesTerminalControlsAndFormatCharacters) {
    // Mixes an OSC title sequence, a screen clear, a right-to-left mark and a byte order mark.
    const std::string hostile =
        "Evil\x1B]0;title\x07\x1B[2J\xE2\x80\x8F"
        "txt\xEF\xBB\xBF";
    Report report{"https://t", std::nullopt, "2026-12-16T14:20:08Z", {}, {}};
    report.flows.push_back(analysed(hostile, "F", hostile, {}, {hostile}, {{hostile, {"t"}}}));
    // These raw sequences must not appear in any output, whatever the format.
    const std::vector<std::string> raw = {"\x1B", "\x07", "\xE2\x80\x8F", "\xEF\xBB\xBF"};
    const std::string csv = format_csv(report);
    const std::string json = format_json(report);
    for (const std::string& output : {format_text(report), csv, json}) {
        for (const std::string& character : raw) {
            EXPECT_EQ(output.find(character), std::string::npos) << output;
        }
    }
    // CSV uses the same escapes as the text output, while the JSON must parse back to the
    // untouched string.
    EXPECT_NE(csv.find("Evil\\x1B]0;title\\x07\\x1B[2J\\u200Ftxt\\uFEFF,F,"), std::string::npos)
        << csv;
    EXPECT_EQ(Json::parse(json)["flows"][0]["name"], hostile);

    // The journal path is checked separately, and its time field is tenant text as well.
    JournalRun run;
    run.time = "2026-12-16T14:20:08.000Z\x1B]0;x\x07";
    run.system_name = hostile;
    run.flow_id = "F";
    run.flow_name = hostile;
    run.error = hostile;
    // Each `OutputFormat` must strip the same raw sequences from the journal.
    for (const OutputFormat format : {OutputFormat::text, OutputFormat::csv, OutputFormat::json}) {
        const std::string output = format_journal({run}, format);
        for (const std::string& character : raw) {
            EXPECT_EQ(output.find(character), std::string::npos) << output;
        }
    }
    // The text journal line starts with the escaped time followed by two spaces.
    EXPECT_TRUE(format_journal({run}, OutputFormat::text)
                    .starts_with("2026-12-16T14:20:08.000Z\\x1B]0;x\\x07  "));
}

// Each pair of unused resource and listed type gives one row, so Dual.txt appears twice. Clean and
// failed flows give no rows. A resource with no listed type still gets one row with an empty type.
TEST(ReportFormat, CsvHasOneRowPerUnusedResourceAndListedTypeQuotedWhereNeeded) {
    Report report = sample_report();
    report.flows.push_back(
        analysed("Sales", "Odd", "Name, \"quoted\"", {}, {"No type.txt"}, {{"No type.txt", {}}}));
    EXPECT_EQ(format_csv(report),
              "package,flow_id,flow_name,flow_version,resource,type,collection,script,status\n"
              "Sales,Order_In,Order In,1.0.2,Dual.txt,groovy,,,\n"
              "Sales,Order_In,Order In,1.0.2,Dual.txt,xsd,,,\n"
              "Sales,Order_In,Order In,1.0.2,Legacy.mmap,mmap,,,\n"
              "Sales,Order_In,Order In,1.0.2,Legacy.xsd,xsd,,,\n"
              "Sales,Odd,\"Name, \"\"quoted\"\"\",1.0.2,No type.txt,,,,\n");
}

// The initializers follow flow count, flows with unused, unused files, clean and errors. The
// singulars "Artefakt" and "Datei" appear only for exactly 1, and 0 uses the plural.
TEST(ReportFormat, SummaryLineCountsInGerman) {
    const std::vector<std::pair<ReportSummary, std::string>> cases = {
        {{12, 5, 23, 7, 0},
         "12 Artefakte analysiert: 5 mit ungenutzten Ressourcen (23 Dateien), 7 sauber, 0 Fehler"},
        {{1, 1, 1, 0, 0},
         "1 Artefakt analysiert: 1 mit ungenutzten Ressourcen (1 Datei), 0 sauber, 0 Fehler"},
        {{0, 0, 0, 0, 0},
         "0 Artefakte analysiert: 0 mit ungenutzten Ressourcen (0 Dateien), 0 sauber, 0 Fehler"},
    };
    for (const auto& [summary, line] : cases) {
        EXPECT_EQ(summary_line(summary), line);
    }
}

// Any error gives 3, even when unused resources are present and `fail_on_unused` is set. Unused
// resources give 1 only with `fail_on_unused`, and everything else gives 0, including an empty
// report.
TEST(ReportFormat, ExitCodeTellsFailuresBeforeUnusedResources) {
    const FlowReport clean = sample_report().flows[1];
    const FlowReport dirty = sample_report().flows[0];
    const FlowReport failed = sample_report().flows[2];
    struct Case {
        std::vector<FlowReport> flows;
        bool fail_on_unused;
        int code;
    };
    const std::vector<Case> cases = {
        {{}, true, 0},
        {{clean}, true, 0},
        {{clean, dirty}, false, 0},
        {{clean, dirty}, true, 1},
        {{clean, failed}, false, 3},
        {{dirty, failed}, true, 3},
    };
    for (const Case& c : cases) {
        Report report{"https://t", std::nullopt, "", c.flows, {}};
        EXPECT_EQ(exit_code(report, c.fail_on_unused), c.code)
            << c.flows.size() << " flows, fail_on_unused " << c.fail_on_unused;
    }
}

// The 999 ms are dropped rather than rounded, so 1700000000 s shows second 20, not 21.
TEST(ReportFormat, TimeIsUtcToTheSecond) {
    const auto instant = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)) +
                         std::chrono::milliseconds(999);
    EXPECT_EQ(iso_utc(instant), "2023-11-14T22:13:20Z");
}

}  // namespace
}  // namespace tarnwick::report
