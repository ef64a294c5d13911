#pragma once

#include <QString>

namespace tarnwick {

// What a message tells: how a step ended, or a note.
enum class MessageKind { success, info, warning, error };

// The kind a toast type names: "success", "warning" and "error" their own, every other text
// ("info" or anything else) info.
MessageKind message_kind_of(const QString& toast_type);

}  // namespace tarnwick
