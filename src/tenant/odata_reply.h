#pragma once

#include <memory>
#include <vector>

#include "records/json.h"

namespace tarnwick {

// The entity objects of an OData reply: the array `d.results`, empty when `d` or `results` is
// absent. Throws tarnwick::Error when the reply is not an object, `d` is not an object or
// `results` is not an array.
const Json& odata_results(const Json& reply);

// One record per entity object of the reply, in order; any record that fails to build fails
// the whole list.
template <typename Record>
std::vector<std::shared_ptr<const Record>> odata_records(const Json& reply) {
    std::vector<std::shared_ptr<const Record>> records;
    for (const Json& entity : odata_results(reply)) {
        records.push_back(std::make_shared<const Record>(entity));
    }
    return records;
}

}  // namespace tarnwick
