/*
 * Checks an artifact kind word before it becomes part of an entity set name: a non-empty run of
 * ASCII letters is passed back by reference, anything else throws.
 */
#include "tenant/kind_word.h"

#include <algorithm>

#include "core/error.h"
#include "core/translated.h"

namespace tarnwick {

const std::string& checked_kind_word(const std::string& kind) {
    // An empty word fails too, as does any digit, space, quote or byte outside ASCII.
    bool letters_only = !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    if (!letters_only) {
        throw Error(filled(
            QCoreApplication::translate("ArtifactClient", "Ungültige Artefaktart: \"%1\""), kind));
    }
    return kind;
}

}  // namespace tarnwick
