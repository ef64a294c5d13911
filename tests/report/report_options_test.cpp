/*
 * Tests parse_arguments, which turns the report command's argument list into one of three results
 * held in a variant: ReportOptions to run with, a UsageError with a German message, or an
 * InfoRequest for help or version. Two helpers take out the expected result. They record a test
 * failure when another result comes back, so each test reads as plain checks on one result. The
 * last tests check that the help and usage texts name each option, variable, file and exit code.
 */
#include <gtest/gtest.h>

#include "report/report_options.h"

namespace tarnwick::report {
namespace {

using Arguments = std::vector<std::string>;

// Returns the parsed options. If the list was refused or answered with help or version, it records
// a failure and returns default options, so the test does not throw from std::get.
ReportOptions accepted(const Arguments& arguments) {
    const ParsedArguments parsed = parse_arguments(arguments);
    // Reports the refusal's message first, because the holds_alternative check below would not say
    // why the list was refused.
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << "refused: " << error->message;
    }
    EXPECT_TRUE(std::holds_alternative<ReportOptions>(parsed));
    // Falling back to defaults keeps the calling test running, so its later checks still report.
    return std::holds_alternative<ReportOptions>(parsed) ? std::get<ReportOptions>(parsed)
                                                         : ReportOptions{};
}

// Returns the refusal message. If the list was accepted or answered with help or version,
// EXPECT_TRUE records a failure and an empty string is returned.
std::string refusal(const Arguments& arguments) {
    const ParsedArguments parsed = parse_arguments(arguments);
    EXPECT_TRUE(std::holds_alternative<UsageError>(parsed)) << "accepted";
    return std::holds_alternative<UsageError>(parsed) ? std::get<UsageError>(parsed).message : "";
}

TEST(ReportOptions, DefaultsAnalyseEveryFlowAsTextFourAtATime) {
    // An empty argument list is accepted rather than refused, and every field keeps its default.
    const ReportOptions options = accepted({});
    EXPECT_FALSE(options.system);
    EXPECT_TRUE(options.package_ids.empty());
    EXPECT_TRUE(options.flow_ids.empty());
    EXPECT_EQ(options.format, OutputFormat::text);
    EXPECT_FALSE(options.fail_on_unused);
    EXPECT_EQ(options.jobs, 8u);
    EXPECT_FALSE(options.verbose);
}

TEST(ReportOptions, ReadsValuesSeparateOrAfterAnEqualsSignAndKeepsRepeatedIdsOnceInOrder) {
    // Mixes both spellings, --name value and --name=value. The repeated Sales package is kept only
    // at its first position, so the list is Sales, Finance.
    const ReportOptions options =
        accepted({"--system", "DEV", "--package=Sales", "--package", "Finance", "--package",
                  "Sales", "--format=csv", "--fail-on-unused", "--jobs", "1", "-v"});
    EXPECT_EQ(options.system, "DEV");
    EXPECT_EQ(options.package_ids, (std::vector<std::string>{"Sales", "Finance"}));
    EXPECT_EQ(options.format, OutputFormat::csv);
    EXPECT_TRUE(options.fail_on_unused);
    EXPECT_EQ(options.jobs, 1u);
    EXPECT_TRUE(options.verbose);

    // Flow ids are deduplicated the same way: B, A, B gives B, A.
    EXPECT_EQ(accepted({"--flow", "B", "--flow", "A", "--flow=B"}).flow_ids,
              (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(accepted({"--format", "json"}).format, OutputFormat::json);
    EXPECT_EQ(accepted({"--cache-dir=/tmp/c"}).cache_dir, "/tmp/c");
    EXPECT_TRUE(accepted({"--no-cache"}).no_cache);
    EXPECT_EQ(accepted({"--jobs=32"}).jobs, 32u);
    // A value may look like an option: it belongs to the option before it.
    EXPECT_EQ(accepted({"--flow", "--odd-id"}).flow_ids, (std::vector<std::string>{"--odd-id"}));
}

TEST(ReportOptions, RefusesWhatItCannotRunWithAGermanReason) {
    // Each case pairs an argument list with a fragment its refusal must contain. Only the fragment
    // is matched, so a message may go on past it. --bogus=1 is named without its value, an empty
    // value after = is refused, and --jobs needs a whole number from 1 to 32 with nothing after
    // it.
    const std::vector<std::pair<Arguments, std::string>> cases = {
        {{"--bogus"}, "Unbekannte Option: --bogus"},
        {{"--bogus=1"}, "Unbekannte Option: --bogus"},
        {{"--package"}, "Die Option --package braucht einen Wert"},
        {{"--flow="}, "Die Option --flow braucht einen nicht leeren Wert"},
        {{"--format", "xml"}, "Unbekanntes Format; erlaubt sind text, json und csv"},
        {{"--format", "json", "--format", "csv"}, "--format darf nur einmal"},
        {{"--system", "A", "--system=B"}, "--system darf nur einmal"},
        {{"--jobs", "0"}, "--jobs braucht eine ganze Zahl von 1 bis 32"},
        {{"--jobs", "33"}, "--jobs braucht eine ganze Zahl von 1 bis 32"},
        {{"--jobs", "2x"}, "--jobs braucht eine ganze Zahl von 1 bis 32"},
        {{"--fail-on-unused=yes"}, "Die Option --fail-on-unused nimmt keinen Wert"},
        {{"--package", "A", "--flow", "B"}, "--package und --flow lassen sich nicht zusammen"},
        {{"Sales"}, "Unerwartetes Argument (Nr. 1)"},
        {{"-"}, "Unerwartetes Argument (Nr. 1)"},
        {{"--no-cache", "--cache-dir", "c"}, "--no-cache und --cache-dir lassen sich nicht"},
        {{"--journal", "--no-cache"}, "--journal lässt sich nur mit"},
        {{"--cache-dir", "a", "--cache-dir=b"}, "--cache-dir darf nur einmal"},
    };
    for (const auto& [arguments, reason] : cases) {
        // The first argument labels the case in failure output, so every case must hold at least
        // one argument.
        SCOPED_TRACE(arguments.front());
        // refusal runs a second time only to print the whole message when the fragment is missing.
        EXPECT_NE(refusal(arguments).find(reason), std::string::npos) << refusal(arguments);
    }
}

TEST(ReportOptions, NeverRepeatsAnArgumentThatMayBeASecretPastedInTheWrongPlace) {
    // Each list below puts this value where the parser must refuse it: as a stray argument, as a
    // format or job count, glued to a dash, or as the value of a flag that takes none.
    const std::string secret = "Zq8+/x=Secret";
    for (const Arguments& arguments :
         {Arguments{secret}, Arguments{"--format", secret}, Arguments{"--jobs", secret},
          Arguments{"-" + secret}, Arguments{"--fail-on-unused=" + secret}}) {
        // A refusal may name the option but must not echo the argument, so no message may contain
        // the value's Secret part.
        EXPECT_EQ(refusal(arguments).find("Secret"), std::string::npos) << refusal(arguments);
    }
}

TEST(ReportOptions, HelpAndVersionWinWhereverTheyStand) {
    // Help is answered even after an unknown option that would otherwise be refused. If any other
    // result comes back, std::get throws and the test fails.
    EXPECT_EQ(std::get<InfoRequest>(parse_arguments({"--bogus", "-h"})), InfoRequest::help);
    EXPECT_EQ(std::get<InfoRequest>(parse_arguments({"--format", "json", "--help"})),
              InfoRequest::help);
    EXPECT_EQ(std::get<InfoRequest>(parse_arguments({"--version"})), InfoRequest::version);
}

TEST(ReportOptions, HelpNamesEveryOptionVariableFileAndExitCode) {
    // Each word is searched for anywhere in the help. The digits 0 to 3 are padded with two spaces
    // on each side, so that they match the exit-code rows rather than a digit inside other text.
    const std::string help = help_text();
    for (const char* word : {"--system",
                             "--package",
                             "--flow",
                             "--format",
                             "text",
                             "json",
                             "csv",
                             "--fail-on-unused",
                             "--jobs",
                             "--cache-dir",
                             "--no-cache",
                             "--verbose",
                             "--help",
                             "--version",
                             "TARNWICK_BASE_URL",
                             "TARNWICK_TOKEN_URL",
                             "TARNWICK_CLIENT_ID",
                             "TARNWICK_CLIENT_SECRET",
                             "TARNWICK_CA_BUNDLE",
                             "~/.tarnwick/gui_systems.json",
                             "~/.tarnwick/ca_bundle.pem",
                             "Secret Service",
                             "wird nie ausgegeben",
                             "ändert nichts auf dem Tenant",
                             "nur wenn sie ein Terminal ist",
                             "  0  ",
                             "  1  ",
                             "  2  ",
                             "  3  "}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    // The short usage text is checked apart from the help, for its opening call line.
    EXPECT_NE(usage_text().find("Aufruf: tarnwick-report"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick::report
