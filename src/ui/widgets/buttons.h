#pragma once

#include <QPushButton>
#include <QString>

namespace tarnwick {

// The primary action: accent gradient, white text and icon.
class AccentButton : public QPushButton {
    Q_OBJECT
public:
    explicit AccentButton(const QString& text, const QString& icon_name = {},
                          QWidget* parent = nullptr);
};

// The quiet secondary action: outlined and transparent.
class GhostButton : public QPushButton {
    Q_OBJECT
public:
    explicit GhostButton(const QString& text, const QString& icon_name = {},
                         QWidget* parent = nullptr);
};

// The destructive action.
class DangerButton : public QPushButton {
    Q_OBJECT
public:
    explicit DangerButton(const QString& text, const QString& icon_name = {},
                          QWidget* parent = nullptr);
};

}  // namespace tarnwick
