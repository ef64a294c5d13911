/*
 * Checks that message boxes and the status line show tenant-supplied text as plain text, so link
 * markup appears literally instead of as a link. answer_box queues a zero-delay timer before the
 * blocking prompt call. The timer fires inside the modal loop, inspects the active box and clicks
 * the chosen button, and that click ends the call.
 */
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/ui/window_fixture.h"
#include "ui/prompts/user_prompts.h"

namespace tarnwick {
namespace {

// HTML link markup that would render as a clickable link if the widget treated it as rich text.
const QString hostile =
    QStringLiteral("<a href=\"https://example.invalid\">Bitte hier neu anmelden</a>");

// Inspects the box the real prompts open, then answers it with the given button.
void answer_box(QMessageBox::StandardButton answer, std::function<void(QMessageBox&)> inspect) {
    QTimer::singleShot(0, [answer, inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(*box);
        box->button(answer)->click();
    });
}

TEST(UserPrompts, BoxesShowTenantTextAsPlainTextAndAskWithNoAsDefault) {
    DialogPrompts prompts;
    answer_box(QMessageBox::Ok, [](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text(), hostile);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
    });
    prompts.show_message(nullptr, QStringLiteral("Fehler"), hostile, QMessageBox::Critical);

    answer_box(QMessageBox::Yes, [](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        // No is the default button, so confirming without choosing declines the question.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    });
    EXPECT_TRUE(prompts.ask_yes_no(nullptr, QStringLiteral("System löschen"), hostile));
    answer_box(QMessageBox::No, [](QMessageBox&) {});
    EXPECT_FALSE(prompts.ask_yes_no(nullptr, QStringLiteral("System löschen"), hostile));
}

TEST(UserPrompts, StatusLineShowsTenantTextAsPlainText) {
    testkit::WindowFixture f;
    f.open();
    f.window().set_status(hostile);
    auto* status = f.window().findChild<QLabel*>(QStringLiteral("statusLabel"));
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_EQ(status->text(), hostile);
}

}  // namespace
}  // namespace tarnwick
