#pragma once

#include <QString>

#include "ui/panels/artifact_status.h"
#include "ui/prompts/user_prompts.h"

class QWidget;

namespace tarnwick {

// The window as its flows see it: the status line, the busy bar, message boxes, the stop button
// of a package clean-up and the session's reset and marks. The flows depend on this and not on
// the window itself, so that only the window knows every flow.
class WindowShell {
public:
    virtual ~WindowShell() = default;

    // The parent of the flows' dialogs and boxes, and the context of their deferred calls.
    virtual QWidget* widget() = 0;

    virtual void _set_loading(bool loading, const QString& message = {}) = 0;
    // A message box of that kind over the window.
    virtual void show_message(const QString& title, const QString& message,
                              MessageKind kind = MessageKind::info) = 0;
    virtual void _on_error(const QString& error_msg) = 0;
    virtual void set_status(const QString& message) = 0;
    virtual QString status() const = 0;
    virtual void show_stop_button(bool visible) = 0;
    virtual void enable_stop_button(bool enabled) = 0;

    virtual void _reset_session() = 0;
    virtual ArtifactMarks marks() const = 0;
};

}  // namespace tarnwick
