/*
 * Turns the command-line arguments of tarnwick-report into options, a help or version request, or
 * a usage error, and holds the usage and help texts. ArgumentReader first scans for help or
 * version, then reads arguments left to right, each option taking its value inline after '=' or
 * from the next argument, and stops at the first error. Once all arguments are read it checks the
 * combinations that are not allowed. Error texts name options or argument positions but never echo
 * a value.
 */
#include "report/report_options.h"
#include "core/translated.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <set>

namespace tarnwick::report {
namespace {

// An argument may be a secret pasted in the wrong place: error texts never repeat arguments,
// only the names of options (known ones, or unknown ones shaped like an option name).
bool looks_like_option_name(const std::string& text) {
    // Accepts 2 to 40 characters: a leading '-', then only ASCII letters, digits, '-' or '_'.
    // "--colour" is quoted in the error; "--p@ss" or an over-long name is given only by its
    // argument number.
    if (text.size() < 2 || text.size() > 40 || text[0] != '-') {
        return false;
    }
    return std::all_of(text.begin() + 1, text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// Keeps the first occurrence and its position, so "--flow A --flow B --flow A" gives A, B.
void add_once(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

std::optional<OutputFormat> format_named(const std::string& name) {
    if (name == "text") {
        return OutputFormat::text;
    }
    if (name == "json") {
        return OutputFormat::json;
    }
    if (name == "csv") {
        return OutputFormat::csv;
    }
    return std::nullopt;
}

// from_chars takes plain decimal digits only: "8" and "08" give 8, while "+8", " 8", "-1", "8x" or
// a value too large for unsigned fail, as do 0 and anything above kMaxJobs.
std::optional<unsigned> job_count(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc() || stop != end || value < 1 || value > kMaxJobs) {
        return std::nullopt;
    }
    return value;
}

// Holds the parse state across read_one calls: the position, the options built so far and the
// single-use options already seen.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    ParsedArguments read() {
        // Asking for help wins over any mistake around it.
        auto given = [&](std::initializer_list<const char*> names) {
            return std::any_of(arguments_.begin(), arguments_.end(), [&](const std::string& a) {
                return std::find(names.begin(), names.end(), a) != names.end();
            });
        };
        if (given({"-h", "--help"})) {
            return InfoRequest::help;
        }
        if (given({"--version"})) {
            return InfoRequest::version;
        }
        // index_ is a member so that read_one can step past a value it consumes; reading stops at
        // the first error, so later mistakes go unreported.
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const std::string& argument = arguments_[index_];
            if (auto failure = read_one(argument)) {
                return UsageError{*failure};
            }
        }
        // These checks run after every argument is read, so they hold whatever order the options
        // come in.
        if (!options_.package_ids.empty() && !options_.flow_ids.empty()) {
            return UsageError{filled(QCoreApplication::translate(
                "Report", "--package und --flow lassen sich nicht zusammen angeben"))};
        }
        if (options_.no_cache && options_.cache_dir) {
            return UsageError{filled(QCoreApplication::translate(
                "Report", "--no-cache und --cache-dir lassen sich nicht zusammen angeben"))};
        }
        // --jobs is detected through given_, the record of single-use options seen, rather than
        // through its value in options_.
        if (options_.journal &&
            (!options_.package_ids.empty() || !options_.flow_ids.empty() ||
             options_.fail_on_unused || options_.fail_on_broken || given_.contains("--jobs") ||
             options_.no_cache || options_.cache_dir)) {
            return UsageError{filled(QCoreApplication::translate(
                "Report",
                "--journal lässt sich nur mit --system, --format und --verbose angeben"))};
        }
        return options_;
    }

private:
    // Reads one argument (and the value after it); gives the error text when it cannot.
    std::optional<std::string> read_one(const std::string& argument) {
        // Rejects anything not starting with '-', and a lone "-"; the error cites the 1-based
        // position, e.g. "Nr. 3" for the third argument, never the text.
        if (argument.empty() || argument[0] != '-' || argument == "-") {
            return filled(
                QCoreApplication::translate("Report",
                                            "Unerwartetes Argument (Nr. %1); Werte gehören "
                                            "zu einer Option"),
                index_ + 1);
        }
        // Splits at the first '=': "--cache-dir=a=b" gives name "--cache-dir" and value "a=b";
        // "--system=" gives an empty inline value, which still counts as given.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> inline_value;
        if (equals != std::string::npos) {
            inline_value = argument.substr(equals + 1);
        }

        if (name == "--fail-on-unused" || name == "--fail-on-broken" || name == "-v" ||
            name == "--verbose" || name == "--journal" || name == "--no-cache") {
            // Even an empty inline value counts, so "--verbose=" is an error.
            if (inline_value) {
                return filled(
                    QCoreApplication::translate("Report", "Die Option %1 nimmt keinen Wert"), name);
            }
            // Picks the field to set by name; the last branch serves both -v and --verbose.
            // Repeating a flag sets it again without error.
            bool& flag = name == "--fail-on-unused"   ? options_.fail_on_unused
                         : name == "--fail-on-broken" ? options_.fail_on_broken
                         : name == "--journal"        ? options_.journal
                         : name == "--no-cache"       ? options_.no_cache
                                                      : options_.verbose;
            flag = true;
            return std::nullopt;
        }
        // Any other name is unknown; the name is quoted only when it passes
        // looks_like_option_name, otherwise the argument number is given.
        if (name != "--system" && name != "--package" && name != "--flow" && name != "--format" &&
            name != "--jobs" && name != "--cache-dir") {
            if (looks_like_option_name(name)) {
                return filled(QCoreApplication::translate("Report", "Unbekannte Option: %1"), name);
            }
            return filled(
                QCoreApplication::translate("Report", "Unbekannte Option (Argument Nr. %1)"),
                index_ + 1);
        }

        std::string value;
        if (inline_value) {
            value = *inline_value;
        } else if (index_ + 1 < arguments_.size()) {
            value = arguments_[++index_];
        } else {
            return filled(QCoreApplication::translate("Report", "Die Option %1 braucht einen Wert"),
                          name);
        }
        // Covers an empty inline value and an empty next argument alike.
        if (value.empty()) {
            return filled(QCoreApplication::translate(
                              "Report", "Die Option %1 braucht einen nicht leeren Wert"),
                          name);
        }
        // --package and --flow may repeat and bypass given_; add_once drops duplicates.
        if (name == "--package" || name == "--flow") {
            add_once(name == "--package" ? options_.package_ids : options_.flow_ids, value);
            return std::nullopt;
        }
        // insert reports false for a name already in given_, which makes every other value option
        // single-use.
        if (!given_.insert(name).second) {
            return filled(QCoreApplication::translate(
                              "Report", "Die Option %1 darf nur einmal angegeben werden"),
                          name);
        }
        if (name == "--system") {
            options_.system = value;
        } else if (name == "--cache-dir") {
            options_.cache_dir = value;
        } else if (name == "--format") {
            auto format = format_named(value);
            if (!format) {
                // The message lists the allowed names but not the rejected value.
                return filled(QCoreApplication::translate(
                    "Report", "Unbekanntes Format; erlaubt sind text, json und csv"));
            }
            options_.format = *format;
        } else {
            auto jobs = job_count(value);
            if (!jobs) {
                return filled(QCoreApplication::translate(
                                  "Report", "--jobs braucht eine ganze Zahl von 1 bis %1"),
                              kMaxJobs);
            }
            options_.jobs = *jobs;
        }
        return std::nullopt;
    }

    // A reference to the caller's vector: the reader must not outlive it, which parse_arguments
    // keeps by using the reader only within the call.
    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;
    ReportOptions options_;
    // Names of the single-use value options seen so far; read also consults it for --jobs.
    std::set<std::string> given_;
};

}  // namespace

// Builds a fresh reader for each call, so no state carries over between parses.
ParsedArguments parse_arguments(const std::vector<std::string>& arguments) {
    return ArgumentReader(arguments).read();
}

// The "|" alternatives match combinations that read rejects together: --package with --flow, and
// --cache-dir with --no-cache.
std::string usage_text() {
    return filled(QCoreApplication::translate(
        "Report",
        "Aufruf: tarnwick-report [--system NAME] [--package ID ... | --flow ID ...]\n"
        "                        [--format text|json|csv] [--fail-on-unused] [--fail-on-broken]\n"
        "                        [--jobs N] [--verbose]\n"
        "                        [--cache-dir DIR | --no-cache]\n"
        "        tarnwick-report --journal [--system NAME] [--format text|json|csv]\n"
        "Mehr dazu: tarnwick-report --help\n"));
}

// The --jobs range 1 to 32 and its default are literal text here, while --jobs errors print
// kMaxJobs, so both must change together; the listed exit codes match kExitDone through
// kExitFailure.
std::string help_text() {
    return filled(QCoreApplication::translate(
        "Report",
        "Aufruf: tarnwick-report [Optionen]\n"
        "\n"
        "Analysiert die Artefakte eines Tenants und berichtet ihre ungenutzten Ressourcen.\n"
        "Der Bericht liest nur: er ändert nichts auf dem Tenant.\n"
        "\n"
        "Tenant:\n"
        "  --system NAME       ein in Tarnwick registriertes System (~/.tarnwick, das\n"
        "                      Client-Secret aus dem Schlüsselbund/Secret Service)\n"
        "  ohne --system       die Umgebungsvariablen TARNWICK_BASE_URL, TARNWICK_TOKEN_URL,\n"
        "                      TARNWICK_CLIENT_ID und TARNWICK_CLIENT_SECRET\n"
        "\n"
        "Auswahl (ohne beide: alle Artefakte des Tenants):\n"
        "  --package ID        die Artefakte dieses Packages (mehrfach möglich)\n"
        "  --flow ID           dieses Artefakt (mehrfach möglich; nicht zusammen mit\n"
        "                      --package)\n"
        "\n"
        "Ausgabe und Ablauf:\n"
        "  --format FORMAT     text (Standard): ein Block je Artefakt mit seinen ungenutzten\n"
        "                      Ressourcen und ihren Typen, dann eine Zusammenfassung;\n"
        "                      json: ein JSON-Dokument mit Tenant, Zeit und je Artefakt\n"
        "                      Package, ID, Name, Version, genutzten und ungenutzten\n"
        "                      Ressourcen mit ihren Typen (ungenutzte mit ihren Bytes),\n"
        "                      Abhängigkeiten unter den ungenutzten oder dem Fehler;\n"
        "                      csv: eine Zeile je ungenutzter Ressource.\n"
        "                      Dazu die Script Collections des ganzen Tenants (welche\n"
        "                      Artefakte welche Skripte nutzen; ungenutzte Skripte nur,\n"
        "                      wenn alle Artefakte analysiert wurden) und je Artefakt\n"
        "                      seine Referenzen auf sie: gefunden, Skript fehlt, Script\n"
        "                      Collection fehlt\n"
        "  --fail-on-unused    Exit-Code 1, wenn ungenutzte Ressourcen gefunden werden\n"
        "  --fail-on-broken    Exit-Code 1, wenn ein Artefakt ein Skript oder eine Script\n"
        "                      Collection nennt, die es nicht gibt\n"
        "  --jobs N            höchstens N Analysen gleichzeitig (1 bis 32, Standard 8);\n"
        "                      die Artefaktlisten der Packages: höchstens 4 Anfragen\n"
        "                      gleichzeitig (weniger, wenn N kleiner ist)\n"
        "  --journal           statt einer Analyse das Protokoll der Bereinigungen und\n"
        "                      Wiederherstellungen der registrierten Systeme ausgeben (mit\n"
        "                      --system: nur dieses Systems); liest nur ~/.tarnwick und\n"
        "                      verbindet sich mit keinem Tenant. text: ein Block je Vorgang;\n"
        "                      json: {\"journal\": [...]}; csv: eine Zeile je Vorgang\n"
        "  --cache-dir DIR     Analyse-Cache in diesem Ordner (mit --system: statt im\n"
        "                      Ordner des Systems); eine gespeicherte Version eines\n"
        "                      Artefakts wird nur einmal heruntergeladen und analysiert\n"
        "  --no-cache          jedes Artefakt vom Tenant lesen; den Cache weder lesen noch\n"
        "                      schreiben\n"
        "  -v, --verbose       Verbindung und Ablauf auf der Standardfehlerausgabe nennen\n"
        "  -h, --help          diese Hilfe\n"
        "  --version           die Version\n"
        "\n"
        "Der Bericht geht auf die Standardausgabe, in fester Reihenfolge (Packages, darin die\n"
        "Artefakte), wie auch immer die Analysen enden. Fortschritt steht auf der\n"
        "Standardfehlerausgabe, nur wenn sie ein Terminal ist.\n"
        "\n"
        "Umgebung:\n"
        "  TARNWICK_BASE_URL       Basis-URL der API des Tenants (https://...)\n"
        "  TARNWICK_TOKEN_URL      URL des OAuth-Token-Endpunkts\n"
        "  TARNWICK_CLIENT_ID      OAuth-Client-ID\n"
        "  TARNWICK_CLIENT_SECRET  OAuth-Client-Secret; wird nie ausgegeben\n"
        "  TARNWICK_CA_BUNDLE      optional: PEM-Datei mit den Wurzelzertifikaten, denen\n"
        "                          statt denen des Systems vertraut wird\n"
        "\n"
        "Dateien (mit --system):\n"
        "  ~/.tarnwick/gui_systems.json  die registrierten Systeme\n"
        "  ~/.tarnwick/ca_bundle.pem     optional: Wurzelzertifikate wie TARNWICK_CA_BUNDLE\n"
        "  ~/.tarnwick/journal.jsonl     das Protokoll der Bereinigungen (--journal)\n"
        "  ~/.tarnwick/systems/NAME/analysis_cache.sqlite  der Analyse-Cache des Systems\n"
        "\n"
        "Exit-Codes:\n"
        "  0  fertig (mit --fail-on-unused: keine ungenutzten Ressourcen)\n"
        "  1  ungenutzte Ressourcen gefunden (nur mit --fail-on-unused), oder defekte\n"
        "     Referenzen auf Script Collections (nur mit --fail-on-broken)\n"
        "  2  Aufruffehler\n"
        "  3  Verbindungsfehler, oder ein Artefakt konnte nicht analysiert werden (die\n"
        "     übrigen werden trotzdem berichtet)\n"));
}

}  // namespace tarnwick::report
