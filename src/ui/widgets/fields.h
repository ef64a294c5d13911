#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QString>

namespace tarnwick {

// A text field with the theme's border, focus ring and selection colour.
class ModernLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ModernLineEdit(const QString& placeholder = {}, QWidget* parent = nullptr);
};

// A drop-down selector with a drawn triangle as its arrow.
class ModernComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ModernComboBox(QWidget* parent = nullptr);
};

// A list with rounded items and 16 px icons. Long texts end in "…" (the whole text in the tool
// tip) instead of making the list scroll sideways.
class ModernListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit ModernListWidget(QWidget* parent = nullptr);
};

// A thin 4 px bar without text; the window runs it in busy mode.
class ModernProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ModernProgressBar(QWidget* parent = nullptr);
};

}  // namespace tarnwick
