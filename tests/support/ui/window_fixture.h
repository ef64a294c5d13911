#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/credential_store.h"
#include "support/storage/manual_clock.h"
#include "support/tenant/stand_in_tenant.h"
#include "support/tenant/tenant_model.h"
#include "support/ui/scripted_prompts.h"
#include "ui/main_window.h"

class QListWidget;
class QListWidgetItem;

namespace tarnwick::testkit {

// The UTF-8 texts as a QStringList.
inline QStringList texts(std::initializer_list<const char*> utf8) {
    QStringList list;
    for (const char* text : utf8) {
        list << QString::fromUtf8(text);
    }
    return list;
}

// One stand-in tenant with its model, as a system of the window reaches it.
struct FixtureTenant {
    // A worker the window left running may still be asking: the stand-in stops before the
    // model that answers it goes.
    ~FixtureTenant() { server.stop(); }

    StandInTenant server;
    TenantModel model{server};
};

// The real main window over a temporary settings folder, an in-memory credential store, a
// manual clock, scripted prompts and stand-in tenants (each with its own throw-away CA, all
// trusted through one bundle).
class WindowFixture {
public:
    static inline const std::string secret = "Geheim-7f3a9c-Secret";

    explicit WindowFixture(int tenant_count = 1);
    ~WindowFixture();

    // The system that reaches tenant `index`.
    SystemConfig system_config(const std::string& name, std::size_t index = 0) const;
    // Registers the system in the settings folder before the window opens.
    void register_system(const std::string& name, std::size_t index = 0);

    // Builds the window (which loads the first registered system) and shows it.
    MainWindow& open();
    // Lists `flows` in `package` on tenant 0 and registers it as "DEV" (and tenant 1, if there
    // is one, as "QA"), then opens the window and chooses the package.
    void open_on_package(const ModelPackage& package, const std::vector<ModelArtifact>& flows);
    MainWindow& window() { return *window_; }
    // Closes and destroys the window, as the program's end does.
    void close_window();
    // Hands the open window to the program's own run and end (the event loop and the last
    // steps after it) and returns its exit code once it has ended. The window is gone then.
    int run_to_end();

    // Handles deliveries until no worker runs.
    void wait_until_idle();

    QString status() const;
    bool busy_bar_visible() const;
    QStringList item_texts(const QListWidget& list) const;
    QStringList package_names() const;
    QStringList artifact_names() const;
    QStringList system_names() const;
    // Clicks the first visible item of the list with that text.
    void click_item(QListWidget& list, const QString& text);
    void click_package(const QString& name);
    void click_artifact(const QString& name);
    // Which view the analysis panel shows now: "empty", "loading" or "analysis".
    QString panel_view() const;
    // The text of the panel's label with that object name in the view shown now, or "".
    QString panel_text(const QString& object_name) const;
    // The status icon that the artifact's list item shows: "circle", "exclamation-circle" or
    // "check-circle" (each in its tint), or empty when the item or its icon is none of them.
    QString artifact_icon(const QString& name) const;
    void click_button(const QString& object_name);
    // Chooses a system in the selector with the keyboard, as a user would.
    void choose_system(const QString& name);
    // A dialog script that types the system into the add dialog and saves it.
    static ScriptedPrompts::DialogScript type_system(const SystemConfig& system);
    static ScriptedPrompts::DialogScript cancel_dialog();

    const std::filesystem::path& settings() const { return settings_; }
    // Files below the settings folder whose bytes contain the text.
    std::vector<std::filesystem::path> files_containing(const std::string& text) const;

    std::vector<std::unique_ptr<FixtureTenant>> tenants;
    FixtureTenant& tenant(std::size_t index = 0) { return *tenants.at(index); }
    std::shared_ptr<CredentialStore> store;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    // How long a reply may stall before the window's request fails; set before open().
    std::chrono::seconds stall_timeout{5};
    // Set before open(): the stand-ins' roots come from the settings folder's ca_bundle.pem, as
    // a user's own bundle does, instead of from the test.
    bool own_ca_bundle = false;

private:
    QTemporaryDir folder_;
    std::filesystem::path settings_;
    std::filesystem::path ca_bundle_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace tarnwick::testkit
