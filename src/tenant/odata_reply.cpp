/*
 * Finds the entity array d.results of an OData reply, checking the type of each level on the way
 * down.
 */
#include "tenant/odata_reply.h"

#include "core/error.h"
#include "core/translated.h"
#include "records/entity_fields.h"

namespace tarnwick {

const Json& odata_results(const Json& reply) {
    // A static empty array lets every path return a reference: callers get either one into reply,
    // which must outlive it, or this array.
    static const Json kNoResults = Json::array();
    entity_fields::require_object(
        reply, filled(QCoreApplication::translate("TenantReply", "Die Antwort des Tenants")));
    const Json* d = entity_fields::object_member(reply, "d");
    if (d == nullptr) {
        return kNoResults;
    }
    auto results = d->find("results");
    if (results == d->end()) {
        return kNoResults;
    }
    if (!results->is_array()) {
        throw Error(filled(
            QCoreApplication::translate(
                "TenantReply", "Das Feld \"results\" der Antwort ist keine Liste, sondern %1"),
            results->type_name()));
    }
    return *results;
}

}  // namespace tarnwick
