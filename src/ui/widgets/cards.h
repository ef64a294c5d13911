#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace tarnwick {

// A card with an icon, one large value and a caption in capitals.
class StatCard : public QFrame {
    Q_OBJECT
public:
    StatCard(const QString& title, const QVariant& value, const QString& icon_name,
             const QColor& color, QWidget* parent = nullptr);

    void set_value(const QVariant& value);

private:
    QLabel* value_label_;
};

// The caption over a section of a pane, with an optional accent icon.
class SectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit SectionHeader(const QString& title, const QString& icon_name = {},
                           QWidget* parent = nullptr);
};

// A label font shown in capital letters whatever case the text is written in.
QFont capitals_font(const QFont& base, qreal letter_spacing_px);

}  // namespace tarnwick
