#include "analysis/local_headers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/flow_archive.h"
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

}  // namespace
}  // namespace tarnwick
