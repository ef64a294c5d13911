#pragma once

#include <map>
#include <string>

namespace tarnwick {

// The type a resource is deleted under, from its name alone: the text after the last dot of
// the part after the last "/", in lower case; empty when there is no dot, when only dots stand
// before it, or when the name ends in it.
std::string resource_type_from_name(const std::string& name);

// The type to delete `name` under: the type the tenant listed for it when one is known and not
// empty, else the type its extension gives.
std::string resource_type_for_deletion(const std::string& name,
                                       const std::map<std::string, std::string>& listed_types);

}  // namespace tarnwick
