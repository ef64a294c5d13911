#pragma once

#include <QLabel>
#include <QString>

namespace tarnwick {

// A one-line plain-text label that fits whatever width its layout gives it: a text too long for
// it ends in "…", and its tool tip then shows the whole text, unless a tool tip of its own is set.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // Whether the text is cut at the current width.
    bool is_elided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A tool tip that shows the text as it stands. Qt renders a tool tip as rich text when it looks
// like markup, so such a text is escaped into rich text.
QString plain_tool_tip(const QString& text);

}  // namespace tarnwick
