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
    WindowParts parts_;
    ListingFlow& listing_;
};

}  // namespace tarnwick
