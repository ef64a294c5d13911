#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace tarnwick {

// Linear-time equivalents of the reference expressions of schema and mapping files; each
// reports its matches non-overlapping, from left to right, like a regular-expression search.
// Characters that matter here are all ASCII, so scanning UTF-8 bytes gives the same matches as
// scanning characters.

using ReferenceCallback = std::function<void(std::string_view reference)>;

enum class KeywordCase { exact, either };

// Matches of `keyword\s*=\s*["']([^"']+)["']` for each keyword, one independent search per
// keyword; the callback receives the value between the quotes. The keyword is not bounded
// on the left, so "location" also matches inside "schemaLocation". With KeywordCase::either
// the ASCII letters of the keyword match either case.
void find_quoted_values(std::string_view text, std::span<const std::string_view> keywords,
                        KeywordCase keyword_case, const ReferenceCallback& on_value);

// The extensions of schema-like files, which mapping entries name in element texts and which the
// mapping scan also looks for as plain text.
inline constexpr std::array<std::string_view, 5> kSchemaLikeExtensions = {".xsd", ".wsdl", ".json",
                                                                          ".yaml", ".yml"};

// Matches of `>([^<>]+\.(xsd|wsdl|json|yaml|yml))<` with the extension in any case; the
// callback receives the whole element text between the angle brackets.
void find_schema_element_texts(std::string_view text, const ReferenceCallback& on_text);

}  // namespace tarnwick
