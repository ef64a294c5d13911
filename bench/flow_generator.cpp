/*
 * Builds a deterministic ZIP archive of a flow whose size and mix of resources follow the two
 * arguments. A 4 MiB pool of line-based filler is made first, then the resource count is split
 * into jars, WSDLs, mappings, schemas and scripts, and each gets a numbered name. The flow file
 * and every script, mapping and schema entry are filler with reference lines spread through it,
 * drawn by EntryText. One seeded generator feeds every random choice, including EntryText's, so
 * the order of the calls below decides the exact output.
 */
#include "flow_generator.h"

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "support/archive/archive_builder.h"

namespace tarnwick::bench {
namespace {

// Words for names and filler; pick reduces a random value modulo the array size, so each of the 16
// is reachable.
constexpr std::array<std::string_view, 16> kWords = {
    "Order",   "Customer", "Invoice", "Payload", "Partner", "Material", "Delivery", "Price",
    "Address", "Account",  "Header",  "Item",    "Status",  "Mapping",  "Replica",  "Log"};
constexpr std::array<std::string_view, 8> kTags = {
    "xs:element", "xs:complexType", "brick",       "ifl:property",
    "lnk",        "elem",           "xs:sequence", "bpmn2:task"};

using Random = std::mt19937_64;

std::string_view pick(Random& random, std::span<const std::string_view> words) {
    return words[random() % words.size()];
}

void append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        text += piece;
    }
}

// XML-like filler with attributes, paths, quotes and some German text, cut into lines so that
// slices taken at line starts stay valid UTF-8.
std::string make_filler_pool(std::size_t size, Random& random) {
    std::string pool;
    // The loop stops only once `size` is reached, so the last line may run past it; the extra 512
    // bytes cover that. Every case ends in '\n', so the pool always ends on a whole line.
    pool.reserve(size + 512);
    while (pool.size() < size) {
        const std::string_view tag = pick(random, kTags);
        const std::string_view word = pick(random, kWords);
        const std::string_view other = pick(random, kWords);
        const std::string number = std::to_string(random() % 100000);
        // Five line shapes, chosen with equal odds, so the filler mixes markup, script code and
        // non-ASCII text.
        switch (random() % 5) {
            case 0:
                append(pool, {"<brick gid=\"", number, "\" path=\"/ns0:", word, "/ns0:", other,
                              "\" type=\"Dst\"><viewData x=\"", number, "\"/></brick>\n"});
                break;
            case 1:
                // The multi-byte sequences sit inside a line, so a slice that starts and ends at
                // line boundaries never splits one.
                append(pool, {"<", tag, " name=\"", word, number, "\" minOccurs='0'>", other,
                              " Gr\xC3\xB6\xC3\x9F"
                              "e</",
                              tag, ">\n"});
                break;
            case 2:
                append(pool, {"    def ", word, "(message) { return message.getBody(", other,
                              ".class) == \"", number, "\" }\n"});
                break;
            case 3:
                append(pool, {"<documentation>\xC3\x84nderung f\xC3\xBCr ", word,
                              " location: ", other, "</documentation>\n"});
                break;
            default:
                append(pool, {"<key>", word, "</key><value>", number, "</value>\n"});
                break;
        }
    }
    return pool;
}

// Holds references to the pool and the generator, so it must not outlive either; in generate_flow
// both are locals of the same scope.
class EntryText {
public:
    EntryText(const std::string& pool, Random& random) : pool_(pool), random_(random) {}

    // Filler up to about `size` bytes, with the given lines spread through it.
    std::string build(std::size_t size, const std::vector<std::string>& lines) {
        std::string text;
        text.reserve(size + 4096);
        // The lines split the filler into equal pieces: for size 1000 and 3 lines, 4 pieces of 250
        // bytes each, with one line after each of the first three.
        const std::size_t pieces = lines.size() + 1;
        const std::size_t filler_per_piece = size / pieces;
        for (std::size_t i = 0; i < pieces; ++i) {
            append_filler(text, filler_per_piece);
            if (i < lines.size()) {
                text += lines[i];
                text += '\n';
            }
        }
        return text;
    }

private:
    // Jumps to a random offset, moves to the next line start, and takes as many whole lines as fit
    // into `size`. Example: with 100 bytes wanted and lines of 60 and 70 bytes there, only the
    // 60-byte line is taken and 40 remain. When not even one line fits, the pool's first line is
    // appended and the loop ends, so a piece can exceed `size`.
    void append_filler(std::string& text, std::size_t size) {
        while (size > 0) {
            std::size_t start = random_() % pool_.size();
            start = pool_.find('\n', start);
            // When no newline follows the offset, the slice wraps to the start of the pool.
            start = start == std::string::npos ? 0 : start + 1;
            std::size_t length = std::min(size, pool_.size() - start);
            const std::size_t line_end = pool_.rfind('\n', start + length - 1);
            if (line_end == std::string::npos || line_end < start) {
                text.append(pool_, 0, pool_.find('\n') + 1);
                break;
            }
            length = line_end + 1 - start;
            text.append(pool_, start, length);
            size -= std::min(size, length);
        }
    }

    const std::string& pool_;
    Random& random_;
};

// The index, not the random word, keeps names unique within a group, since words repeat.
std::string numbered(std::string_view prefix, std::size_t i, Random& random, std::string_view ext) {
    return std::string(prefix) + std::string(pick(random, kWords)) + "_" + std::to_string(i) +
           std::string(ext);
}

}  // namespace

GeneratedFlow generate_flow(std::size_t resource_count, std::size_t text_bytes) {
    // The seed depends only on the two arguments, so equal arguments give byte-identical archives.
    Random random(resource_count * 7919 + text_bytes);
    const std::string pool = make_filler_pool(std::size_t{4} << 20, random);
    EntryText texts(pool, random);

    // Each floor is at least 1, so for small counts the four groups can exceed resource_count; the
    // min then leaves 0 scripts. For 1000: 20 jars, 25 WSDLs, 250 mappings, 250 schemas and 455
    // scripts.
    const std::size_t jars = std::max<std::size_t>(1, resource_count / 50);
    const std::size_t wsdls = std::max<std::size_t>(1, resource_count / 40);
    const std::size_t mappings = std::max<std::size_t>(1, resource_count / 4);
    const std::size_t schemas = std::max<std::size_t>(1, resource_count / 4);
    const std::size_t scripts =
        resource_count - std::min(resource_count, jars + wsdls + mappings + schemas);

    std::vector<std::string> script_names, mapping_names, schema_names, wsdl_names, jar_names;
    for (std::size_t i = 0; i < scripts; ++i)
        script_names.push_back(numbered("", i, random, ".groovy"));
    for (std::size_t i = 0; i < mappings; ++i)
        mapping_names.push_back(numbered("MM_", i, random, ".mmap"));
    for (std::size_t i = 0; i < schemas; ++i)
        schema_names.push_back(numbered("", i, random, ".xsd"));
    for (std::size_t i = 0; i < wsdls; ++i)
        wsdl_names.push_back(numbered("Service", i, random, ".wsdl"));
    for (std::size_t i = 0; i < jars; ++i)
        jar_names.push_back(numbered("lib-", i, random, ".jar"));

    GeneratedFlow flow;
    for (const auto* group :
         {&script_names, &mapping_names, &schema_names, &wsdl_names, &jar_names}) {
        flow.resource_names.insert(group->begin(), group->end());
    }

    // Only the flow file, scripts, mappings and schemas are filler-built text. The flow file gets
    // a twentieth, and the rest is split evenly: for 64 MiB the flow gets 3,355,443 bytes and each
    // of 955 entries about 66,757.
    const std::size_t text_entries = 1 + scripts + mappings + schemas;
    const std::size_t flow_size = text_bytes / 20;
    const std::size_t entry_size =
        (text_bytes - flow_size) / std::max<std::size_t>(1, text_entries - 1);
    const auto some = [&random](const std::vector<std::string>& names) -> const std::string& {
        return names[random() % names.size()];
    };

    testkit::ArchiveBuilder builder;
    builder.add("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\nBundle-SymbolicName: Flow\n");
    // The flow names most scripts and mappings; the rest are reached through other resources
    // or left unused.
    std::vector<std::string> flow_lines;
    for (std::size_t i = 0; i < scripts; ++i) {
        // Seven in ten scripts and eight in ten mappings are named by the flow; the others can
        // only be reached through other entries or stay unused.
        if (i % 10 < 7) {
            flow_lines.push_back("<ifl:property><key>script</key><value>" + script_names[i] +
                                 "</value></ifl:property>");
        }
    }
    for (std::size_t i = 0; i < mappings; ++i) {
        if (i % 10 < 8) {
            flow_lines.push_back(
                "<ifl:property><key>mappinguri</key><value>dir://mmap/src/main/resources/mapping/" +
                mapping_names[i] + "</value></ifl:property>");
        }
    }
    // Shuffled so the two kinds of reference are interleaved through the flow text rather than
    // grouped.
    std::shuffle(flow_lines.begin(), flow_lines.end(), random);
    std::string flow_text = texts.build(flow_size, flow_lines);
    flow.text_bytes += flow_text.size();
    builder.add("src/main/resources/scenarioflows/integrationflow/Flow.iflw", std::move(flow_text));
    builder.add("src/main/resources/parameters.prop", "Partner=Demo\n");

    const auto add_text = [&](std::string path, std::vector<std::string> lines) {
        // The size varies between half and one and a half times entry_size, so the average stays
        // near it: 66,757 gives 33,378 to 100,135 bytes.
        const std::size_t size = entry_size / 2 + random() % (entry_size + 1);
        std::string text = texts.build(size, lines);
        flow.text_bytes += text.size();
        builder.add(std::move(path), std::move(text));
    };
    for (std::size_t i = 0; i < scripts; ++i) {
        std::vector<std::string> lines;
        // Every fifth script imports a randomly chosen script, which can be itself; this needs at
        // least two scripts.
        if (i % 5 == 0 && scripts > 1) {
            lines.push_back("import static " + some(script_names));
        }
        // Scripts ending in 0 land at the resources root and those ending in 1 in script/v2, which
        // covers both folder layouts.
        const std::string folder = i % 10 == 0   ? "src/main/resources/"
                                   : i % 10 == 1 ? "src/main/resources/script/v2/"
                                                 : "src/main/resources/script/";
        add_text(folder + script_names[i], std::move(lines));
    }
    for (std::size_t i = 0; i < mappings; ++i) {
        const std::string& source = some(schema_names);
        const std::string& target = some(schema_names);
        // Every mapping carries one reference of each style: a link role, an href, a schema
        // include, a function library and a resource path.
        std::vector<std::string> lines = {
            "<lnkRole role=\"SOURCE_IFR_MESS\"><lnk><key typeID=\"xsd\"><elem>" + source +
                "</elem><elem>src/main/resources/xsd</elem></key></lnk></lnkRole>",
            "<lnk href='../xsd/" + target + "'/>",
            "<include schemaLocation=\"../xsd/" + some(schema_names) + "\"/>",
            "<lnkRole role=\"UsedFuncLib\"><key oid=\"" + some(script_names) + "\"/></lnkRole>",
            "<resource path=\"/ns0:" + std::string(pick(random, kWords)) + "\" resource=\"" +
                some(wsdl_names) + "\"/>",
        };
        add_text("src/main/resources/mapping/" + mapping_names[i], std::move(lines));
    }
    for (std::size_t i = 0; i < schemas; ++i) {
        std::vector<std::string> lines = {"<xs:import schemaLocation=\"" + some(schema_names) +
                                          "\"/>"};
        // Every eighth schema sits in the WSDL folder, away from the xsd folder that the mappings'
        // relative paths point into.
        const std::string folder =
            i % 8 == 0 ? "src/main/resources/wsdl/" : "src/main/resources/xsd/";
        add_text(folder + schema_names[i], std::move(lines));
    }
    // WSDL and jar entries are not filler and are left out of text_bytes.
    for (const std::string& name : wsdl_names) {
        builder.add("src/main/resources/wsdl/" + name, "<definitions name=\"" + name + "\"/>");
    }
    for (const std::string& name : jar_names) {
        // 8192 random bytes per jar, stored uncompressed, since random data would not shrink.
        std::string bytes(8192, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() & 0xFF);
        }
        builder.add("src/main/resources/lib/" + name, std::move(bytes),
                    testkit::Compression::stored);
    }
    flow.archive = builder.build();
    return flow;
}

}  // namespace tarnwick::bench
