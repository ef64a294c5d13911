/*
 * Derives the type a resource is deleted under: the tenant's listed type when it is not empty,
 * else the lowercased file extension.
 */
#include "workers/resource_type.h"

#include <QString>

namespace tarnwick {

std::string resource_type_from_name(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    // For example, "script/Map.GROOVY" gives "groovy", while ".profile" and "..x" have only dots
    // before the last dot and give empty.
    if (dot == std::string::npos || file.find_first_not_of('.') >= dot) {
        return {};
    }
    return QString::fromStdString(file.substr(dot + 1)).toLower().toStdString();
}

std::string resource_type_for_deletion(const std::string& name,
                                       const std::map<std::string, std::string>& listed_types) {
    const auto listed = listed_types.find(name);
    if (listed != listed_types.end() && !listed->second.empty()) {
        return listed->second;
    }
    return resource_type_from_name(name);
}

}  // namespace tarnwick
