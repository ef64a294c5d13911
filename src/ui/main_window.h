#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QString>

namespace tarnwick {

class ModernProgressBar;

// The application's only top-level window and the controller of everything the user does.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    void _set_loading(bool loading, const QString& message = {});
    void _show_toast(const QString& title, const QString& message,
                     const QString& toast_type = QStringLiteral("info"));
    void _on_error(const QString& error_msg);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void _setup_ui();
    QWidget* _build_top_bar();
    void _remove_graphics_effects();

    QLabel* status_label = nullptr;
    ModernProgressBar* progress_bar = nullptr;
    QSplitter* splitter = nullptr;
};

}  // namespace tarnwick
