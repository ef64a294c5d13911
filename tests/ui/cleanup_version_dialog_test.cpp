/*
 * Checks the dialog that asks for a backup version and a next version before a cleanup. It covers
 * the version suggestion rule on its own, then builds real dialogs through the `OpenDialog`
 * helper. The dialog tests read its widgets by object name and check the prefilled fields, the
 * escaping of tenant text, the list of names to delete, how the two buttons close it and what
 * `get_values` hands back. Tests that type or measure sizes show the dialog and wait until it is
 * exposed before they act.
 */
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/dialogs/cleanup_version_dialog.h"

namespace tarnwick {
namespace {

// The table expects this rule. Every "backup" (lower case only) is removed in one pass. If the
// last dot-separated part of what is left is all ASCII digits, that number is raised by one and
// written without leading zeros. Otherwise ".1" is appended to the untouched input. For example,
// "1.backup2backup" becomes "1.2" and then "1.3", while "1.0.3.backup" leaves an empty last part
// and so becomes "1.0.3.backup.1".
TEST(CleanupVersionDialog, SuggestsTheNextVersion) {
    struct Case {
        const char* current;
        const char* suggested;
    };
    // The 64-bit case expects one past the largest unsigned 64-bit value, so the number must not
    // wrap or saturate.
    const Case cases[] = {
        {"1.0.3", "1.0.4"},
        {"1.0.9", "1.0.10"},
        {"2", "3"},
        {"1.0.09", "1.0.10"},
        {"1.0.3.backup", "1.0.3.backup.1"},
        {"1.0.3backup", "1.0.4"},
        {"1.0.beta", "1.0.beta.1"},
        {"", ".1"},
        // Every "backup" goes in one pass: what the removal leaves behind is not removed again.
        {"1.backbackupup", "1.backbackupup.1"},
        {"1.backup2backup", "1.3"},
        {"1.0.Backup3", "1.0.Backup3.1"},
        {"1.0.", "1.0..1"},
        {"1.0.000", "1.0.1"},
        {"1.99", "1.100"},
        {"1.18446744073709551615", "1.18446744073709551616"},
        // Only the digits 0 to 9 count: other scripts' digits, signs and blanks do not.
        {"1.\u0663", "1.\u0663.1"},
        {"1.-3", "1.-3.1"},
        {"1. 3", "1. 3.1"},
    };
    for (const Case& c : cases) {
        // The message names the input, so a failing row can be told apart from the others in the
        // loop.
        EXPECT_EQ(CleanupVersionDialog::_increment_version(QString::fromUtf8(c.current)),
                  QString::fromUtf8(c.suggested))
            << "current version '" << c.current << "'";
    }
}

// `count` names "Unused1.groovy", "Unused2.groovy", ...
QStringList unused_names(int count) {
    // For example, a count of 3 gives "Unused1.groovy", "Unused2.groovy" and "Unused3.groovy". A
    // count of 0 or less gives an empty list.
    QStringList names;
    for (int number = 1; number <= count; ++number) {
        names << QStringLiteral("Unused%1.groovy").arg(number);
    }
    return names;
}

// Holds one dialog and finds its children by object name. The count constructor makes that many
// generated names, and the list constructor passes names through as given.
struct OpenDialog {
    OpenDialog(const QString& name, const QString& version, int unused)
        : dialog(name, version, unused_names(unused)) {}
    OpenDialog(const QString& name, const QString& version, const QStringList& names)
        : dialog(name, version, names) {}

    // A missing child is reported as a non-fatal failure that names the object, and the null that
    // `findChild` gave is returned as is.
    template <typename T>
    T* child(const char* object_name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(object_name));
        EXPECT_NE(found, nullptr) << object_name;
        return found;
    }
    QLineEdit* backup() { return child<QLineEdit>("backupVersionInput"); }
    QLineEdit* next() { return child<QLineEdit>("newVersionInput"); }
    // Renders the label's rich text through a `QTextDocument`, so tags, `<br>` breaks and escaped
    // characters come out as the user would read them.
    QString info_as_shown() {
        QTextDocument document;
        document.setHtml(child<QLabel>("infoLabel")->text());
        return document.toPlainText();
    }

    CleanupVersionDialog dialog;
};

TEST(CleanupVersionDialog, ShowsTheFlowAndPrefillsBothVersions) {
    OpenDialog d(QStringLiteral("Order Flow"), QStringLiteral("1.0.3"), 4);

    EXPECT_EQ(d.dialog.windowTitle(), QStringLiteral("Bereinigung konfigurieren"));
    EXPECT_TRUE(d.dialog.isModal());
    QLabel* info = d.child<QLabel>("infoLabel");
    EXPECT_EQ(info->textFormat(), Qt::RichText);
    // The label is rich text, with each value bold and the three lines joined by `<br>`. The
    // backup field gets the current version plus ".backup", and the next field gets the suggested
    // increment.
    EXPECT_EQ(info->text(), QStringLiteral("Artefakt: <b>Order Flow</b><br>"
                                           "Aktuelle Version: <b>1.0.3</b><br>"
                                           "Zu löschende Ressourcen: <b>4</b>"));
    EXPECT_EQ(d.backup()->text(), QStringLiteral("1.0.3.backup"));
    EXPECT_EQ(d.backup()->placeholderText(), QStringLiteral("1.0.3.backup"));
    EXPECT_EQ(d.next()->text(), QStringLiteral("1.0.4"));
    EXPECT_EQ(d.next()->placeholderText(), QStringLiteral("1.0.4"));
    ASSERT_NE(d.dialog.findChild<QWidget*>(QStringLiteral("flowBanner")), nullptr);

    // Every line edit and push button in the dialog must carry an accessible name. The object name
    // is printed when one does not.
    for (QWidget* control : d.dialog.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPushButton*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << control->objectName().toStdString();
        }
    }
}

// A link and an ampersand in the name and version must reach the label escaped. Rendered back
// through `info_as_shown` they must read exactly as typed.
TEST(CleanupVersionDialog, ShowsMarkupInTheTenantsTextsAsText) {
    const QString name = QStringLiteral(R"(<a href="https://example.invalid">x</a>)");
    const QString version = QStringLiteral("<i>2</i> & more");
    OpenDialog d(name, version, 1);

    EXPECT_FALSE(d.child<QLabel>("infoLabel")->text().contains(QStringLiteral("<a ")));
    EXPECT_EQ(d.info_as_shown(),
              QStringLiteral("Artefakt: %1\nAktuelle Version: %2\nZu löschende Ressourcen: 1")
                  .arg(name, version));
    // The fields take the version as plain text.
    EXPECT_EQ(d.backup()->text(), version + QStringLiteral(".backup"));
}

// The names are listed in a read-only box, one per line, in the order given, with markup and
// ampersands left literal. The box sits directly after the info label in the dialog's layout, and
// the count line shows how many names there are.
TEST(CleanupVersionDialog, ListsTheNamesToDeleteAsPlainTextUnderTheirCount) {
    const QStringList names = {QStringLiteral("<b>Bold</b>.groovy"), QStringLiteral("Old.xsd"),
                               QStringLiteral("a & b.properties")};
    OpenDialog d(QStringLiteral("Flow"), QStringLiteral("1.0.3"), names);
    auto* list = d.child<QPlainTextEdit>("deletionList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->toPlainText(), names.join(QLatin1Char('\n')));
    EXPECT_TRUE(list->isReadOnly());
    EXPECT_FALSE(list->accessibleName().isEmpty());
    EXPECT_TRUE(d.info_as_shown().endsWith(QStringLiteral("Zu löschende Ressourcen: 3")));
    auto* layout = d.dialog.layout();
    EXPECT_EQ(layout->indexOf(list), layout->indexOf(d.child<QLabel>("infoLabel")) + 1);

    // Many names: the box keeps its height and scrolls.
    OpenDialog many(QStringLiteral("Flow"), QStringLiteral("1.0.3"), 80);
    auto* long_list = many.child<QPlainTextEdit>("deletionList");
    // Sizes are only real once the dialog is shown and exposed. With 80 names the box stays under
    // 200 pixels high and gets a scroll range, yet it still holds the last name.
    many.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&many.dialog));
    EXPECT_LT(long_list->height(), 200);
    EXPECT_GT(long_list->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(long_list->toPlainText().endsWith(QStringLiteral("Unused80.groovy")));
}

TEST(CleanupVersionDialog, ButtonsCloseTheDialogAsAcceptedOrCancelled) {
    struct Case {
        const char* button;
        int result;
    };
    for (const Case c :
         {Case{"startCleanupButton", QDialog::Accepted}, Case{"cancelButton", QDialog::Rejected}}) {
        OpenDialog d(QStringLiteral("Flow"), QStringLiteral("1.0.3"), 2);
        QPushButton* button = d.child<QPushButton>(c.button);
        ASSERT_NE(button, nullptr);
        // The click is queued with a zero timer, so it runs inside the event loop that `exec`
        // starts. Clicking first would act before the modal loop exists, and `exec` would then
        // block.
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_EQ(d.dialog.exec(), c.result) << c.button;
        EXPECT_FALSE(d.dialog.isVisible());
    }
}

TEST(CleanupVersionDialog, HandsBackTheFieldsAsTyped) {
    OpenDialog d(QStringLiteral("Flow"), QStringLiteral("1.0.3"), 2);
    d.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));

    // Both fields are cleared before typing, so the prefilled text does not mix with the keys.
    d.backup()->clear();
    QTest::keyClicks(d.backup(), QStringLiteral("  2.0 Sicherung "));
    // The umlaut is sent as a raw press and release carrying its text rather than through
    // `keyClicks`.
    for (const QTest::KeyAction action : {QTest::Press, QTest::Release}) {
        QTest::sendKeyEvent(action, d.backup(), Qt::Key_Adiaeresis, QStringLiteral("ä"),
                            Qt::NoModifier);
    }
    QTest::keyClick(d.backup(), Qt::Key_Space);
    d.next()->clear();
    QTest::keyClicks(d.next(), QStringLiteral("   "));
    // `get_values` returns the fields exactly as typed, with leading, trailing and inner spaces
    // kept and a field of only spaces left untrimmed. An emptied field comes back as an empty
    // string.
    VersionConfig values = d.dialog.get_values();
    EXPECT_EQ(values.backup_version, "  2.0 Sicherung \xC3\xA4 ");
    EXPECT_EQ(values.new_version, "   ");

    d.next()->clear();
    values = d.dialog.get_values();
    EXPECT_EQ(values.new_version, "");
}

}  // namespace
}  // namespace tarnwick
