// Times the text scans of the resource analysis alone, on the mapping and schema texts of a
// generated flow, and reports their throughput. Run:
//   build/bench/bench/tarnwick_pattern_scan_bench
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/flow_archive.h"
#include "analysis/reference_patterns.h"
#include "analysis/utf8.h"
#include "flow_generator.h"

namespace {

struct Texts {
    std::vector<std::string> mappings;
    std::vector<std::string> schemas;
    std::vector<std::string> all;
};

std::size_t total_size(const std::vector<std::string>& texts) {
    std::size_t size = 0;
    for (const std::string& text : texts) {
        size += text.size();
    }
    return size;
}

// Every entry except a .jar goes into all; .mmap and .xsd entries are also copied into mappings or
// schemas first, so all holds those texts as well as the rest.
Texts read_texts(std::string_view archive_bytes) {
    tarnwick::FlowArchive archive(archive_bytes);
    Texts texts;
    for (std::size_t i = 0; i < archive.entry_count(); ++i) {
        const std::string& name = archive.path(i);
        if (name.ends_with(".jar")) {
            continue;
        }
        // The entry is copied for its own list before it is moved into all, because the move would
        // leave the copy empty.
        std::string text(archive.read_bytes(i));
        if (name.ends_with(".mmap")) {
            texts.mappings.push_back(text);
        } else if (name.ends_with(".xsd")) {
            texts.schemas.push_back(text);
        }
        texts.all.push_back(std::move(text));
    }
    return texts;
}

// Small enough to stay in the processor's caches, as an entry does that has just been inflated.
const Texts& texts() {
    // Built on the first call and shared by all four rows, so generating the flow and unpacking
    // its archive happen once and not per iteration.
    static const Texts generated =
        read_texts(tarnwick::bench::generate_flow(200, std::size_t{2} << 20).archive);
    return generated;
}

// Counting the callback's hits and passing the count to DoNotOptimize keeps the scans from being
// dropped as unused work.
void quoted_values(benchmark::State& state, const std::vector<std::string>& inputs,
                   std::span<const std::string_view> keywords, tarnwick::KeywordCase keyword_case) {
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string& text : inputs) {
            tarnwick::find_quoted_values(text, keywords, keyword_case,
                                         [&](std::string_view) { ++found; });
        }
    }
    benchmark::DoNotOptimize(found);
    // Bytes processed are iterations times the total input size. For example, 10 iterations over 3
    // MB of mappings report 30 MB, which the library turns into a rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total_size(inputs)));
}

// Mappings are searched for five keywords with KeywordCase::either.
void BM_QuotedValuesInMappings(benchmark::State& state) {
    static constexpr std::array<std::string_view, 5> kKeywords = {"schemaLocation", "location",
                                                                  "href", "resource", "path"};
    quoted_values(state, texts().mappings, kKeywords, tarnwick::KeywordCase::either);
}
BENCHMARK(BM_QuotedValuesInMappings)->Unit(benchmark::kMillisecond);

// Schemas are searched only for schemaLocation, with KeywordCase::exact.
void BM_QuotedValuesInSchemas(benchmark::State& state) {
    static constexpr std::array<std::string_view, 1> kKeywords = {"schemaLocation"};
    quoted_values(state, texts().schemas, kKeywords, tarnwick::KeywordCase::exact);
}
BENCHMARK(BM_QuotedValuesInSchemas)->Unit(benchmark::kMillisecond);

// Runs over the mapping texts, not the schemas.
void BM_SchemaElementTexts(benchmark::State& state) {
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string& text : texts().mappings) {
            tarnwick::find_schema_element_texts(text, [&](std::string_view) { ++found; });
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * total_size(texts().mappings)));
}
BENCHMARK(BM_SchemaElementTexts)->Unit(benchmark::kMillisecond);

// Counts how many texts have at least one invalid byte sequence, over every non-jar entry.
void BM_InvalidUtf8(benchmark::State& state) {
    std::size_t invalid = 0;
    for (auto _ : state) {
        for (const std::string& text : texts().all) {
            invalid += tarnwick::find_invalid_utf8(text).has_value() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(invalid);
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * total_size(texts().all)));
}
BENCHMARK(BM_InvalidUtf8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
