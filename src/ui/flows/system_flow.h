#pragma once

#include <QString>

#include "ui/flows/window_parts.h"

namespace tarnwick {

class ListingFlow;

// The systems: adding one through the dialog, deleting the chosen one after a question, and
// making the chosen one current.
class SystemFlow {
public:
    SystemFlow(WindowParts parts, ListingFlow& listing) : parts_(parts), listing_(listing) {}

    void _add_system();
    void _delete_system();
    void _on_system_changed(const QString& system_name);

private:
    // Once per run: systems of one name share one stored secret, so one of them may send
    // another's secret to its token URL.
    void _warn_of_shared_secrets();
    // After a connection that trusts the user's own CA bundle, the status line says so.
    void _note_own_roots();

    WindowParts parts_;
    ListingFlow& listing_;
    bool shared_secrets_checked_ = false;
};

}  // namespace tarnwick
