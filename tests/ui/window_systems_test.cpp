/*
 * Drives the main window through a test fixture to check how systems are added, refused, deleted
 * and switched, and how each change reloads packages from a scripted tenant server. Each test
 * builds a WindowFixture with one or more tenants, fills their models, optionally registers
 * systems and opens the window. It queues prompt answers before clicking buttons, because the
 * click opens a dialog or question that the prompt double answers from what was queued.
 * wait_until_idle lets the workers finish before the test checks system and package names, status
 * text, shown prompts and request counts. Several tests check that the client secret lives only in
 * the credential store and not in files, stdout, the dialog's freed field or the window's system
 * objects.
 */
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/storage/in_memory_credential_store.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"
#include "ui/dialogs/add_system_dialog.h"
#include "ui/widgets/fields.h"

namespace tarnwick {
namespace {

using testkit::ShownPrompt;
using testkit::WindowFixture;
using namespace std::chrono_literals;
using testkit::ScriptedReply;

// Registers one artifact under package_id whose id and name are both flow_id, so package listings
// and the status text count it.
void add_flow(testkit::FixtureTenant& tenant, const std::string& package_id,
              const std::string& flow_id) {
    testkit::ModelArtifact flow;
    flow.id = flow_id;
    flow.name = flow_id;
    flow.package_id = package_id;
    tenant.model.add_artifact(flow);
}

// Tenant 0 lists "Orders" with two flows, tenant 1 "Invoices" with one.
void fill_tenants(WindowFixture& f) {
    f.tenant(0).model.add_package({"P_ORD", "Orders"});
    add_flow(f.tenant(0), "P_ORD", "Order_In");
    add_flow(f.tenant(0), "P_ORD", "Order_Out");
    // Tenant 1 exists only when the fixture was built with two tenants, so a one-tenant fixture
    // gets only the "Orders" package.
    if (f.tenants.size() > 1) {
        f.tenant(1).model.add_package({"P_INV", "Invoices"});
        add_flow(f.tenant(1), "P_INV", "Invoice_In");
    }
}

// Counts the requests the tenant's server got on the token path. Each connection the window opens
// to that tenant adds one, so the tests use this as a count of loads.
std::size_t token_requests(testkit::FixtureTenant& tenant) {
    return tenant.server.requests_to("/oauth/token").size();
}

// On a first start, opening the window creates the settings directory with its cache folder. With
// no system registered, it sends no request and shows no prompt.
TEST(WindowSystems, FirstStartWithoutSystemsContactsNothingAndCreatesSettings) {
    WindowFixture f;
    ASSERT_FALSE(std::filesystem::exists(f.settings()));
    f.open();
    EXPECT_TRUE(std::filesystem::is_directory(f.settings()));
    EXPECT_TRUE(std::filesystem::is_directory(f.settings() / "cache"));
    EXPECT_TRUE(f.system_names().isEmpty());
    EXPECT_TRUE(f.package_names().isEmpty());
    EXPECT_EQ(f.status(), QStringLiteral("Bereit"));
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_TRUE(f.tenant().server.requests().empty());
    EXPECT_TRUE(f.prompts->shown.empty());
}

// Stdout is captured around the whole fixture scope, so anything printed while the window closes
// or the fixture is torn down is also searched for the secret.
TEST(WindowSystems, AddingLoadsFirstThenNewSystemAndNoSecretLeaks) {
    ::testing::internal::CaptureStdout();
    {
        // Two tenants: DEV is typed against tenant 0 and QA against tenant 1.
        WindowFixture f(2);
        fill_tenants(f);
        f.open();

        // The answer is queued before the click, because the click opens the add dialog at once
        // and the prompt double must already know what to type.
        f.prompts->answer_dialog(WindowFixture::type_system(f.system_config("DEV", 0)));
        f.click_button(QStringLiteral("addSystemButton"));
        // Checked before waiting, while the first load of DEV is still running.
        EXPECT_TRUE(f.busy_bar_visible());
        f.wait_until_idle();
        EXPECT_EQ(token_requests(f.tenant(0)), 1u) << "the first system of all loads once";
        EXPECT_EQ(f.package_names(), QStringList{QStringLiteral("Orders")});
        EXPECT_EQ(f.status(), QStringLiteral("1 Packages mit 2 Artefakten"));
        EXPECT_FALSE(f.busy_bar_visible());
        EXPECT_EQ(f.prompts->titles(),
                  (testkit::texts({"System hinzufügen", "System hinzugefügt"})));
        EXPECT_EQ(f.prompts->shown.back().text, QStringLiteral("'DEV' wurde gespeichert."));

        f.prompts->answer_dialog(WindowFixture::type_system(f.system_config("QA", 1)));
        f.click_button(QStringLiteral("addSystemButton"));
        // The counts are taken before waiting. Tenant 0 has been asked a second time (2 token
        // requests) because refilling the system list makes DEV current again, and tenant 1 once
        // for the new QA.
        EXPECT_EQ(token_requests(f.tenant(0)), 2u) << "the refill makes the first system current";
        EXPECT_EQ(token_requests(f.tenant(1)), 1u);
        f.wait_until_idle();
        EXPECT_EQ(f.system_names(), (testkit::texts({"DEV", "QA"})));
        EXPECT_EQ(f.window().session().current_system->name, "QA");
        // With QA current, only tenant 1's "Invoices" package shows, and its single flow gives the
        // status count of 1 package and 1 artifact.
        EXPECT_EQ(f.package_names(), QStringList{QStringLiteral("Invoices")});
        EXPECT_EQ(f.status(), QStringLiteral("1 Packages mit 1 Artefakten"));
        EXPECT_EQ(f.prompts->titles().last(), QStringLiteral("System hinzugefügt"));

        // No file written under the fixture, settings and cache included, may contain the secret.
        EXPECT_TRUE(f.files_containing(WindowFixture::secret).empty());
        f.close_window();
    }
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find(WindowFixture::secret), std::string::npos);
}

// The keyring refuses the new system's secret: the window says so at once instead of
// "saved", and the registry keeps the system marked as without a stored secret.
TEST(WindowSystems, ASecretTheKeyringRefusesIsSaidAtOnce) {
    WindowFixture f;
    fill_tenants(f);
    f.open();
    // The fixture's store is cast to InMemoryCredentialStore, and set_failure makes it refuse the
    // secret with this message. The window must pass the message unchanged into its prompt.
    std::dynamic_pointer_cast<InMemoryCredentialStore>(f.store)->set_failure(
        "Der Schl\xC3\xBCsselbund ist gesperrt");
    f.prompts->answer_dialog(WindowFixture::type_system(f.system_config("DEV", 0)));
    f.click_button(QStringLiteral("addSystemButton"));
    f.wait_until_idle();

    ASSERT_FALSE(f.prompts->shown.empty());
    EXPECT_EQ(f.prompts->titles().last(), QStringLiteral("Client-Secret nicht gespeichert"));
    // The expected text is the same message as the UTF-8 bytes given above, so the check fails if
    // the encoding is mangled on the way to the prompt.
    EXPECT_TRUE(f.prompts->shown.back().text.contains(
        QStringLiteral("Der Schl\u00FCsselbund ist gesperrt")))
        << f.prompts->shown.back().text.toStdString();
    EXPECT_FALSE(f.prompts->titles().contains(QStringLiteral("System hinzugef\u00FCgt")));
    // The system is still added to the registry, and secret_unsaved reports that no secret is
    // stored for it.
    const SystemPtr added = f.window().system_manager().get_system("DEV");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(f.window().system_manager().secret_unsaved(added));
    // The secret typed in the dialog still serves this session, so the first load succeeds.
    EXPECT_EQ(f.package_names(), QStringList{QStringLiteral("Orders")}) << "usable in this run";
    f.close_window();
}

// The secret field's text is overwritten where it lies when the dialog goes, so no copy of it
// stays behind in freed memory.
TEST(WindowSystems, TheAddDialogWipesItsSecretField) {
    // held outlives the dialog, so after the dialog is destroyed its characters show whether the
    // shared buffer was overwritten.
    QString held;
    {
        AddSystemDialog dialog;
        dialog.client_secret_input->setText(QString::fromStdString(WindowFixture::secret));
        held = dialog.client_secret_input->text();  // shares the field's buffer
        // Until the dialog goes, get_system_config still returns the full secret.
        EXPECT_EQ(dialog.get_system_config().client_secret, WindowFixture::secret);
    }
    // A wiped buffer keeps held's length but has a zero in every character. A copy made elsewhere
    // would still read as the secret.
    EXPECT_EQ(held, QString(held.size(), QChar(0)));
}

TEST(WindowSystems, DialogCancelledOrWithoutNameChangesNothing) {
    WindowFixture f;
    f.register_system("DEV");
    fill_tenants(f);
    f.open();
    f.wait_until_idle();
    // Requests are counted after the first load, so only requests caused by the two dialog
    // attempts could raise the count.
    const std::size_t requests = f.tenant().server.requests().size();

    f.prompts->answer_dialog(WindowFixture::cancel_dialog());
    f.click_button(QStringLiteral("addSystemButton"));
    // A config with an empty name is typed and submitted. The window must drop it without adding a
    // system or contacting the server.
    SystemConfig nameless = f.system_config("");
    f.prompts->answer_dialog(WindowFixture::type_system(nameless));
    f.click_button(QStringLiteral("addSystemButton"));

    EXPECT_EQ(f.system_names(), QStringList{QStringLiteral("DEV")});
    EXPECT_EQ(f.window().system_manager().systems().size(), 1u);
    EXPECT_EQ(f.tenant().server.requests().size(), requests);
    // Each attempt shows only the add dialog itself and no confirmation afterwards.
    EXPECT_EQ(f.prompts->titles(), (testkit::texts({"System hinzufügen", "System hinzufügen"})));
}

TEST(WindowSystems, DeleteAsksWithNoAsDefaultAndLoadsTheFirstRemaining) {
    WindowFixture f(2);
    fill_tenants(f);
    f.register_system("DEV", 0);
    f.register_system("QA", 1);
    f.open();
    f.wait_until_idle();
    // DEV loads at start because it is registered first.
    ASSERT_EQ(f.window().session().current_system->name, "DEV");

    // A false answer stands for No: the question must be asked once, and both lists stay
    // unchanged.
    f.prompts->answer_question(false);
    f.click_button(QStringLiteral("deleteSystemButton"));
    ASSERT_EQ(f.prompts->shown.size(), 1u);
    EXPECT_EQ(f.prompts->shown[0].kind, ShownPrompt::Kind::question);
    EXPECT_EQ(f.prompts->shown[0].title, QStringLiteral("System löschen"));
    EXPECT_EQ(f.prompts->shown[0].text,
              QStringLiteral("Möchten Sie das System 'DEV' wirklich löschen?\n\n"
                             "Diese Aktion kann nicht rückgängig gemacht werden."));
    EXPECT_EQ(f.system_names(), (testkit::texts({"DEV", "QA"})));
    EXPECT_EQ(f.package_names(), QStringList{QStringLiteral("Orders")});

    f.prompts->answer_question(true);
    f.click_button(QStringLiteral("deleteSystemButton"));
    f.wait_until_idle();
    // With DEV gone, QA, as the only remaining system, becomes current and its tenant's packages
    // load.
    EXPECT_EQ(f.system_names(), QStringList{QStringLiteral("QA")});
    EXPECT_EQ(f.window().session().current_system->name, "QA");
    EXPECT_EQ(f.package_names(), QStringList{QStringLiteral("Invoices")});
    EXPECT_EQ(f.prompts->shown.back().title, QStringLiteral("System gelöscht"));
    EXPECT_EQ(f.prompts->shown.back().text, QStringLiteral("'DEV' wurde entfernt."));
    // Per the assertion's message, this file is the cached listing of the deleted DEV system, and
    // deletion leaves it on disk.
    EXPECT_TRUE(std::filesystem::exists(
        f.settings() / "cache" /
        "cache_4030fe15babb7045f9036c2316babda746af34b61e623354c61828526c4e2ad5.json"))
        << "the deleted system's cache stays";

    // The status is saved before the last system is deleted, to show that removing it leaves the
    // status text as it was.
    const QString status = f.status();
    f.prompts->answer_question(true);
    f.click_button(QStringLiteral("deleteSystemButton"));
    f.wait_until_idle();
    EXPECT_TRUE(f.system_names().isEmpty());
    EXPECT_TRUE(f.package_names().isEmpty());
    // With no system left there is no current system and both lists are empty.
    EXPECT_EQ(f.window().session().current_system, nullptr);
    EXPECT_EQ(f.status(), status);

    // No answer is queued here. With nothing selected, the window shows a notice instead of a
    // question, and unused_answers confirms that every queued answer was used.
    f.click_button(QStringLiteral("deleteSystemButton"));
    EXPECT_EQ(f.prompts->shown.back().title, QStringLiteral("Kein System ausgewählt"));
    EXPECT_EQ(f.prompts->unused_answers(), 0u);
}

// The dialog's field of that object name.
QLineEdit* field(QDialog& dialog, const char* object_name) {
    // findChild returns nullptr when the dialog has no QLineEdit with that object name.
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(object_name));
}

TEST(WindowSystems, DialogRefusesANameThatExistsAndEnterDoesNotSave) {
    WindowFixture f;
    fill_tenants(f);
    f.register_system("DEV");
    f.open();
    f.wait_until_idle();
    const auto requests = f.tenant().server.requests().size();

    QString refusal;
    bool refused_dialog_open = false;
    // The callback runs while the add dialog is open, so it can type, read the error label and
    // press keys before cancelling.
    f.prompts->answer_dialog([&](QDialog& dialog) {
        SystemConfig other = f.system_config("DEV");
        // A different secret under the existing name: if the dialog saved anyway, DEV's stored
        // secret would change, and the read_secret check below would catch it.
        other.client_secret = "Anderes-Secret";
        WindowFixture::type_system(other)(dialog);
        // After type_system has run, any result other than Accepted means the dialog is still
        // open.
        refused_dialog_open = dialog.result() != QDialog::Accepted;
        auto* error = dialog.findChild<QLabel*>(QStringLiteral("nameError"));
        ASSERT_NE(error, nullptr);
        // The refusal is read only while the label is visible, so a hidden label yields an empty
        // string and fails the comparison below.
        refusal = error->isVisible() ? error->text() : QString();
        // Another name clears the refusal; Enter in a field still saves nothing.
        QTest::keyClicks(field(dialog, "nameInput"), QStringLiteral("-2"));
        EXPECT_FALSE(error->isVisible());
        // Return and the keypad's Enter are different keys in Qt, so both are tried. Neither may
        // accept the dialog.
        QTest::keyClick(field(dialog, "baseUrlInput"), Qt::Key_Return);
        QTest::keyClick(field(dialog, "nameInput"), Qt::Key_Enter);
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "Enter saved the system";
        // Cancel closes the dialog, so that click_button can return.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
    });
    f.click_button(QStringLiteral("addSystemButton"));

    EXPECT_TRUE(refused_dialog_open);
    EXPECT_EQ(refusal, QStringLiteral("Ein System namens 'DEV' gibt es bereits. Bitte wählen Sie "
                                      "einen anderen Namen."));
    EXPECT_EQ(f.system_names(), QStringList{QStringLiteral("DEV")});
    EXPECT_EQ(f.window().system_manager().systems().size(), 1u);
    EXPECT_EQ(f.store->read_secret("DEV"), WindowFixture::secret) << "the stored secret stays";
    EXPECT_EQ(f.prompts->titles(), QStringList{QStringLiteral("System hinzufügen")});
    // An unchanged request count shows that the refused dialog started no load.
    EXPECT_EQ(f.tenant().server.requests().size(), requests);
}

TEST(WindowSystems, DuplicateNamesFromTheFileLoadWithOneWarning) {
    WindowFixture f(2);
    fill_tenants(f);
    f.register_system("DEV", 0);
    // Both registered systems are named DEV but point at different tenants.
    f.register_system("DEV", 1);
    f.open();
    f.wait_until_idle();

    EXPECT_EQ(f.system_names(), (testkit::texts({"DEV", "DEV"})));
    // Only the first DEV, on tenant 0, is loaded, so its "Orders" package shows.
    EXPECT_EQ(f.package_names(), QStringList{QStringLiteral("Orders")}) << "the first one loads";
    // Exactly one warning is shown for the one clashing name.
    ASSERT_EQ(f.prompts->shown.size(), 1u);
    const ShownPrompt& warning = f.prompts->shown[0];
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    EXPECT_EQ(warning.title, QStringLiteral("Systeme mit gleichem Namen"));
    EXPECT_TRUE(warning.text.startsWith(
        QStringLiteral("Mehrere Systeme heißen 'DEV'. Systeme eines Namens teilen sich ein "
                       "Client-Secret im Schlüsselbund")))
        << warning.text.toStdString();

    // Loading again (here after an addition) warns no more.
    f.prompts->answer_dialog(WindowFixture::type_system(f.system_config("QA", 1)));
    f.click_button(QStringLiteral("addSystemButton"));
    f.wait_until_idle();
    // The warning title appears only once in the full list, so the reload after adding QA did not
    // repeat it.
    EXPECT_EQ(f.prompts->titles(), (testkit::texts({"Systeme mit gleichem Namen",
                                                    "System hinzufügen", "System hinzugefügt"})));
}

TEST(WindowSystems, EachConnectionReadsTheSecretAgainAndNoCopyStays) {
    WindowFixture f(2);
    fill_tenants(f);
    f.register_system("DEV", 0);
    f.register_system("QA", 1);
    f.open();
    f.wait_until_idle();
    // Returns the body of tenant 0's latest token request. Each call looks again, so later calls
    // see newer requests.
    const auto token_body = [&f] {
        return f.tenant(0).server.requests_to("/oauth/token").back().body;
    };
    EXPECT_NE(token_body().find("client_secret=" + WindowFixture::secret), std::string::npos);
    // After connecting, neither the OAuth client nor any system object keeps the secret, so every
    // connection has to read it from the store.
    EXPECT_TRUE(f.window().session().oauth_client->client_secret().empty());
    for (const SystemPtr& system : f.window().system_manager().systems()) {
        EXPECT_TRUE(system->client_secret.empty()) << "the window holds " << system->name << "'s";
    }

    // A secret renewed in the keyring is what the next connection sends.
    f.store->write_secret("DEV", "Erneuert-31337");
    auto* combo = f.window().findChild<QComboBox*>(QStringLiteral("systemCombo"));
    // Switching to QA and back to DEV opens a new connection to tenant 0, which makes its second
    // token request.
    combo->setCurrentIndex(1);
    f.wait_until_idle();
    combo->setCurrentIndex(0);
    f.wait_until_idle();
    ASSERT_EQ(f.tenant(0).server.requests_to("/oauth/token").size(), 2u);
    EXPECT_NE(token_body().find("client_secret=Erneuert-31337"), std::string::npos);
}

TEST(WindowSystems, OwnCaBundleIsNamedOncePerConnectionAndRefusedWhenOthersMayWriteIt) {
    WindowFixture f(2);
    fill_tenants(f);
    f.register_system("DEV", 0);
    f.register_system("QA", 1);
    // With own_ca_bundle set, each connection's status names the bundle file in the settings
    // directory.
    f.own_ca_bundle = true;
    f.open();
    const QString note =
        QStringLiteral(
            "Es gelten nur die Wurzelzertifikate aus %1, nicht die des "
            "Systems.")
            .arg(QString::fromStdString((f.settings() / ca_bundle_file_name).string()));
    // While the load runs, the note follows the loading text after " · ". It is gone once the load
    // ends.
    EXPECT_EQ(f.status(), QStringLiteral("Lade Packages und Artefakte... · ") + note);
    f.wait_until_idle();
    EXPECT_EQ(f.status(), QStringLiteral("1 Packages mit 2 Artefakten"));
    f.choose_system(QStringLiteral("QA"));
    // Choosing QA opens a new connection, so the note appears again.
    EXPECT_TRUE(f.status().endsWith(note)) << f.status().toStdString();
    f.wait_until_idle();
    EXPECT_TRUE(f.prompts->shown.empty());
    f.close_window();

    // A bundle that others may change decides nothing: the connection is refused.
    std::filesystem::permissions(f.settings() / ca_bundle_file_name, std::filesystem::perms(0666));
    const auto requests = f.tenant(0).server.requests().size();
    f.open();
    f.wait_until_idle();
    ASSERT_EQ(f.prompts->titles(), QStringList{QStringLiteral("Verbindungsfehler")});
    EXPECT_NE(f.prompts->shown[0].text.indexOf(
                  QStringLiteral("wird nicht verwendet: Gruppe oder andere Benutzer")),
              -1)
        << f.prompts->shown[0].text.toStdString();
    EXPECT_EQ(f.tenant(0).server.requests().size(), requests);
}

TEST(WindowSystems, ComingBackToASystemDropsTheWorkOfTheEarlierVisit) {
    WindowFixture f(2);
    fill_tenants(f);
    // An extra artifact, Order_Slow, whose resource listing is delayed below.
    f.tenant(0).model.add_artifact(testkit::flow_using_one_script("Order_Slow", "P_ORD", {}));
    f.register_system("DEV", 0);
    f.register_system("QA", 1);
    f.open();
    f.wait_until_idle();
    f.click_package(QStringLiteral("Orders"));
    f.wait_until_idle();
    f.click_artifact(QStringLiteral("Order_In"));
    f.wait_until_idle();

    // A re-analysis whose reload and an analysis that are still on their way.
    f.tenant(0).server.reply(
        "GET", "/api/v1/IntegrationPackages('P_ORD')/IntegrationDesigntimeArtifacts",
        ScriptedReply(200, R"({"d":{"results":[]}})", "application/json", {}, 900ms));
    f.tenant(0).server.reply(
        "GET", testkit::artifact_path("Order_Slow") + "/Resources",
        ScriptedReply(200, R"({"d":{"results":[]}})", "application/json", {}, 900ms));
    // These four steps run without waiting, so the reload and the analysis started on DEV are
    // still running when DEV is chosen again.
    f.click_button(QStringLiteral("reanalyzeButton"));
    f.click_artifact(QStringLiteral("Order_Slow"));
    f.choose_system(QStringLiteral("QA"));
    f.choose_system(QStringLiteral("DEV"));
    f.wait_until_idle();

    // Returning to DEV starts a new visit, and whatever the earlier visit's workers deliver is
    // dropped. No package or artifact is selected, nothing counts as analysed and no error is
    // shown.
    const SessionState& session = f.window().session();
    EXPECT_EQ(session.current_system->name, "DEV");
    EXPECT_TRUE(session.analyzed_artifacts.empty());
    EXPECT_EQ(session.current_artifact, nullptr);
    EXPECT_EQ(session.current_package, nullptr);
    EXPECT_TRUE(f.artifact_names().isEmpty());
    EXPECT_EQ(f.panel_view(), QStringLiteral("empty"));
    EXPECT_TRUE(f.prompts->shown.empty())
        << f.prompts->titles().join(QStringLiteral(", ")).toStdString();
}

// Removes a secret as the desktop's store does: waiting in an event loop of its own, in which
// the window goes on handling what its workers deliver.
class WaitingCredentialStore final : public CredentialStore {
public:
    // Reads and writes pass straight to inner_; only removal waits.
    std::optional<std::string> read_secret(const std::string& name) override {
        return inner_.read_secret(name);
    }
    void write_secret(const std::string& name, const std::string& secret) override {
        inner_.write_secret(name, secret);
    }
    void remove_secret(const std::string& name) override {
        // The local loop runs for 700 ms while the window keeps handling events, so results that
        // workers deliver arrive in the middle of the delete.
        QEventLoop loop;
        QTimer::singleShot(700ms, &loop, &QEventLoop::quit);
        loop.exec();
        inner_.remove_secret(name);
    }

private:
    // Holds the secrets; every call ends up here.
    InMemoryCredentialStore inner_;
};

TEST(WindowSystems, DeletingTheSystemWhileItsFirstLoadRunsDropsWhatTheLoadDelivers) {
    WindowFixture f;
    // Set before open, so the window is built with the waiting store.
    f.store = std::make_shared<WaitingCredentialStore>();
    fill_tenants(f);
    // The package listing answers after 300 ms, within the 700 ms removal wait, so it arrives
    // while the delete is still in progress.
    f.tenant().server.reply(
        "GET", "/api/v1/IntegrationPackages",
        ScriptedReply(200, R"({"d":{"results":[{"Id":"P_ORD","Name":"Orders"}]}})",
                      "application/json", {}, 300ms));
    f.register_system("DEV");
    f.open();
    // The first load is still running when delete is clicked.
    ASSERT_TRUE(f.busy_bar_visible());

    f.prompts->answer_question(true);
    f.click_button(QStringLiteral("deleteSystemButton"));
    f.wait_until_idle();

    EXPECT_EQ(f.prompts->titles(), (testkit::texts({"System löschen", "System gelöscht"})));
    EXPECT_TRUE(f.system_names().isEmpty());
    EXPECT_TRUE(f.package_names().isEmpty());
    // The listing delivered during the delete must not be written as the deleted system's cache.
    EXPECT_FALSE(std::filesystem::exists(
        f.settings() / "cache" /
        "cache_4030fe15babb7045f9036c2316babda746af34b61e623354c61828526c4e2ad5.json"))
        << "the deleted system's listing was saved";
    EXPECT_FALSE(f.busy_bar_visible());
}

}  // namespace
}  // namespace tarnwick
