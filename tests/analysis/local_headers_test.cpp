#include "analysis/local_headers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <zip.h>

#include "analysis/flow_archive.h"
#include "fuzz/analysis_fuzz_input.h"
#include "support/archive/archive_builder.h"

namespace tarnwick {
namespace {

std::vector<std::string> paths_of(std::string_view archive) {
    FlowArchive opened(archive);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < opened.entry_count(); ++i) {
        paths.push_back(opened.path(i));
    }
    return paths;
}

std::string built_archive() {
    return testkit::ArchiveBuilder()
        .add("src/main/resources/scenarioflows/integrationflow/Flow.iflw", "<flow/>")
        .add("src/main/resources/script/Util.groovy", std::string(5000, 'u'))
        .add("src/main/resources/lib/tools.jar", "PK binary", testkit::Compression::stored)
        .build();
}

// Archives as the tenant sends them (sizes after the data) and as the tests build them.
TEST(AnalysisLocalHeaders, AgreeInIntactArchives) {
    const std::string built = built_archive();
    EXPECT_TRUE(local_headers_agree(built, paths_of(built)));
    int real = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(TARNWICK_REALFLOWS_DIR)) {
        if (entry.path().extension() == ".zip") {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            EXPECT_TRUE(local_headers_agree(bytes, paths_of(bytes))) << entry.path();
            ++real;
        }
    }
    EXPECT_GT(real, 0);
}

// Whatever does not agree, or cannot be told, is left to libzip's own check.
TEST(AnalysisLocalHeaders, LeaveEveryDoubtToLibzip) {
    const std::string good = built_archive();
    const std::string script = "src/main/resources/script/Util.groovy";
    std::vector<std::string> paths = paths_of(good);
    std::vector<std::string> renamed = paths;
    renamed[1] = "src/main/resources/script/Other.groovy";
    const std::vector<std::string> fewer(paths.begin(), paths.end() - 1);
    struct Case {
        const char* label;
        std::string archive;
        const std::vector<std::string>& paths;
    };
    const Case cases[] = {
        {"local signature damaged", testkit::corrupt_local_header(good, script), paths},
        {"local name length differs",
         testkit::set_local_name_length(good, script,
                                        static_cast<std::uint16_t>(script.size() + 3)),
         paths},
        {"paths of another directory", good, renamed},
        {"an entry more than the paths", good, fewer},
        {"cut short", good.substr(0, good.size() - 1), paths},
        {"bytes after the directory's end", good + "trailing", paths},
        {"no archive", "not an archive at all", paths},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(local_headers_agree(c.archive, c.paths)) << c.label;
    }
}

// The paths as libzip reads them without its consistency check, if it opens the bytes at all;
// and whether it opens them with that check.
std::optional<std::vector<std::string>> libzip_paths(std::string_view bytes, int checks) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | checks, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source);
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        paths.emplace_back(name != nullptr ? name : "");
    }
    zip_discard(archive);
    return paths;
}

// Every archive of the fuzzing corpus that the comparison vouches for passes libzip's own
// consistency check as well: the comparison is never the more lenient of the two.
TEST(AnalysisLocalHeaders, VouchOnlyForWhatLibzipAccepts) {
    int vouched = 0;
    for (const auto& file : std::filesystem::directory_iterator(TARNWICK_FUZZ_CORPUS_DIR)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(in), {}};
        const std::string_view archive = split_analysis_fuzz_input(input).archive;
        const auto paths = libzip_paths(archive, 0);
        if (paths && local_headers_agree(archive, *paths)) {
            EXPECT_TRUE(libzip_paths(archive, ZIP_CHECKCONS)) << file.path();
            ++vouched;
        }
    }
    EXPECT_GT(vouched, 0);
}

}  // namespace
}  // namespace tarnwick
