#include "support/ui/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "storage/system_config_manager.h"
#include "support/storage/in_memory_credential_store.h"
#include "ui/panels/artifact_status.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/theme/icons.h"
#include "ui/widgets/fields.h"
#include "ui/window_run.h"

namespace tarnwick::testkit {

namespace {

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

LocalDateTime fixed_now() {
    using namespace std::chrono;
    return local_days{year{2026} / 12 / 16} + hours{10};
}

}  // namespace

WindowFixture::WindowFixture(int tenant_count)
    : store(std::make_shared<InMemoryCredentialStore>()),
      clock(std::make_shared<ManualClock>(fixed_now())) {
    settings_ = std::filesystem::path(folder_.path().toStdString()) / ".tarnwick";
    ca_bundle_ = std::filesystem::path(folder_.path().toStdString()) / "ca-bundle.pem";
    std::ofstream bundle(ca_bundle_, std::ios::binary);
    for (int index = 0; index < tenant_count; ++index) {
        tenants.push_back(std::make_unique<FixtureTenant>());
        bundle << read_all(tenants.back()->server.ca_bundle_path()) << '\n';
    }
    // Whatever the umask: a bundle that others may write is refused.
    std::filesystem::permissions(ca_bundle_, std::filesystem::perms(0644));
}

WindowFixture::~WindowFixture() {
    close_window();
}

SystemConfig WindowFixture::system_config(const std::string& name, std::size_t index) const {
    const FixtureTenant& t = *tenants.at(index);
    return SystemConfig(name, "client-1", secret, t.model.token_url(), t.server.base_url());
}

void WindowFixture::register_system(const std::string& name, std::size_t index) {
    SystemConfigManager(settings_, store).add_system(system_config(name, index));
}

MainWindow& WindowFixture::open() {
    HttpSessionOptions options;
    options.ca_bundle_path = ca_bundle_.string();
    if (own_ca_bundle) {
        std::filesystem::create_directories(settings_);
        const auto own = settings_ / ca_bundle_file_name;
        if (!std::filesystem::exists(own)) {
            std::filesystem::copy_file(ca_bundle_, own);
        }
        options = connection_options_for(settings_);
    }
    options.connect_timeout = std::chrono::seconds(2);
    options.stall_timeout = stall_timeout;
    window_ = std::make_unique<MainWindow>(
        WindowServices{settings_, store, clock, options, prompts, own_ca_bundle});
    window_->show();
    return *window_;
}

void WindowFixture::open_on_package(const ModelPackage& package,
                                    const std::vector<ModelArtifact>& flows) {
    tenant().model.add_package(package);
    for (const ModelArtifact& flow : flows) {
        tenant().model.add_artifact(flow);
    }
    register_system("DEV");
    if (tenants.size() > 1) {
        register_system("QA", 1);
    }
    open();
    wait_until_idle();
    click_package(QString::fromStdString(package.name));
    wait_until_idle();
}

void WindowFixture::close_window() {
    if (window_) {
        window_->close();
        window_.reset();
        QApplication::processEvents();
    }
}

int WindowFixture::run_to_end() {
    return run_window(window_.release());
}

void WindowFixture::wait_until_idle() {
    ASSERT_TRUE(window_->tracker().wait_until_idle()) << "workers still running";
    window_->cache_manager().wait_for_saves();
}

QString WindowFixture::status() const {
    return window_->findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
}

bool WindowFixture::busy_bar_visible() const {
    return window_->findChild<QProgressBar*>(QStringLiteral("progressBar"))->isVisible();
}

QStringList WindowFixture::item_texts(const QListWidget& list) const {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
    }
    return texts;
}

QStringList WindowFixture::package_names() const {
    return item_texts(*window_->findChild<QListWidget*>(QStringLiteral("packageList")));
}

QStringList WindowFixture::artifact_names() const {
    return item_texts(*window_->findChild<QListWidget*>(QStringLiteral("artifactList")));
}

QStringList WindowFixture::system_names() const {
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("systemCombo"));
    QStringList names;
    for (int index = 0; index < combo->count(); ++index) {
        names << combo->itemText(index);
    }
    return names;
}

void WindowFixture::click_item(QListWidget& list, const QString& text) {
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* item = list.item(row);
        if (item->text() == text && !item->isHidden()) {
            list.scrollToItem(item);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualItemRect(item).center());
            return;
        }
    }
    ADD_FAILURE() << "no item " << text.toStdString();
}

void WindowFixture::click_package(const QString& name) {
    click_item(*window_->findChild<QListWidget*>(QStringLiteral("packageList")), name);
}

void WindowFixture::click_artifact(const QString& name) {
    click_item(*window_->findChild<QListWidget*>(QStringLiteral("artifactList")), name);
}

namespace {

// A panel widget of the view shown now; views taken down wait for their deletion.
template <typename T>
T* current_panel_widget(QWidget& window, const QString& object_name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* panel = window.findChild<QWidget*>(QStringLiteral("analysisPanel"));
    return panel == nullptr ? nullptr : panel->findChild<T*>(object_name);
}

}  // namespace

QString WindowFixture::panel_view() const {
    const std::pair<const char*, const char*> views[] = {
        {"emptyState", "empty"}, {"loadingState", "loading"}, {"analysisScrollArea", "analysis"}};
    for (const auto& [object_name, view] : views) {
        if (current_panel_widget<QWidget>(*window_, QString::fromLatin1(object_name)) != nullptr) {
            return QString::fromLatin1(view);
        }
    }
    return QStringLiteral("none");
}

QString WindowFixture::panel_text(const QString& object_name) const {
    auto* label = current_panel_widget<QLabel>(*window_, object_name);
    return label == nullptr ? QString() : label->text();
}

QString WindowFixture::artifact_icon(const QString& name) const {
    const auto* list = window_->findChild<QListWidget*>(QStringLiteral("artifactList"));
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    if (items.size() != 1) {
        return {};
    }
    const QSize size(16, 16);  // as the sidebar draws its list icons
    const QImage shown = items.front()->icon().pixmap(size).toImage();
    // One set of marks per status, so that names and tints come from the window's own rule.
    const std::set<std::string> none;
    const std::set<std::string> marked = {"x"};
    const std::map<std::string, AnalysisOutcomePtr> not_held;
    const std::map<std::string, AnalysisOutcomePtr> held = {{"x", nullptr}};
    for (const ArtifactMarks& marks :
         {ArtifactMarks{none, none, not_held}, ArtifactMarks{none, none, held},
          ArtifactMarks{marked, none, held}}) {
        const StatusIcon status = artifact_status_icon("x", marks);
        if (make_icon(status.icon_name, QColor(status.tint), size).pixmap(size).toImage() ==
            shown) {
            return status.icon_name;
        }
    }
    return {};
}

void WindowFixture::click_button(const QString& object_name) {
    auto* button = window_->findChild<QPushButton*>(object_name);
    ASSERT_NE(button, nullptr) << object_name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowFixture::choose_system(const QString& name) {
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("systemCombo"));
    combo->setFocus();
    const int wanted = combo->findText(name);
    ASSERT_GE(wanted, 0) << name.toStdString();
    while (combo->currentIndex() != wanted) {
        QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(combo->currentText(), name);
}

ScriptedPrompts::DialogScript WindowFixture::type_system(const SystemConfig& system) {
    return [system](QDialog& dialog) {
        const std::pair<const char*, const std::string*> fields[] = {
            {"nameInput", &system.name},
            {"clientIdInput", &system.client_id},
            {"clientSecretInput", &system.client_secret},
            {"tokenUrlInput", &system.token_url},
            {"baseUrlInput", &system.base_url},
        };
        for (const auto& [object_name, text] : fields) {
            auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(object_name));
            ASSERT_NE(edit, nullptr) << object_name;
            QTest::keyClicks(edit, QString::fromStdString(*text));
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("saveSystemButton")),
                          Qt::LeftButton);
    };
}

ScriptedPrompts::DialogScript WindowFixture::cancel_dialog() {
    return [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
    };
}

std::vector<std::filesystem::path> WindowFixture::files_containing(const std::string& text) const {
    std::vector<std::filesystem::path> found;
    if (!std::filesystem::exists(settings_)) {
        return found;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings_)) {
        if (entry.is_regular_file() && read_all(entry.path()).find(text) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

}  // namespace tarnwick::testkit
