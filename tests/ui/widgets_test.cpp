/*
 * Checks the themed buttons, the stat card and the section header by drawing them and reading
 * pixels, palettes and fonts. background_in puts a button into one of the State values with real
 * pointer moves and setDown, then grabs it and samples its background. The button test compares
 * that colour per state to show that pressed and disabled styles override hover.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/fields.h"

namespace tarnwick {
namespace {

// Hover is combined with pressed and with disabled to check which style wins.
enum class State { Normal, Hover, Pressed, HoverPressed, Disabled, HoverDisabled };

// Shows the button in a state and reads the background near its left edge, beside the text.
// Hover comes from a real pointer move over the shown button.
QColor background_in(QPushButton& button, State state) {
    QWidget host;
    host.resize(200, 60);
    // Gives a known background around the button.
    host.setStyleSheet(QStringLiteral("background: white;"));
    button.setParent(&host);
    button.setGeometry(10, 10, 160, 40);
    button.setEnabled(state != State::Disabled && state != State::HoverDisabled);
    host.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    const bool hover =
        state == State::Hover || state == State::HoverPressed || state == State::HoverDisabled;
    // Moving first to the host's far corner, outside the button's 10,10 to 170,50 rectangle,
    // clears any hover state; 30,30 then lies inside the button.
    QTest::mouseMove(&host, QPoint(190, 55));
    if (hover) {
        QTest::mouseMove(&host, QPoint(30, 30));
    }
    button.setDown(state == State::Pressed || state == State::HoverPressed);
    QApplication::processEvents();
    const QImage image = button.grab().toImage();
    // Unparenting before the host goes out of scope keeps the host from deleting the button, which
    // the caller owns through a unique_ptr.
    button.setParent(nullptr);
    // Samples the pixel at half height, six pixels in from the button's left edge.
    return image.pixelColor(6, image.height() / 2);
}

TEST(Buttons, LaterStatesWinOverHover) {
    struct Case {
        const char* label;
        std::function<QPushButton*()> make;
        State state;
        QColor expected;
    };
    const auto accent = [] { return new AccentButton(QStringLiteral("Los")); };
    const auto danger = [] { return new DangerButton(QStringLiteral("Löschen")); };
    const auto ghost = [] { return new GhostButton(QStringLiteral("Neu")); };
    const Case cases[] = {
        {"danger normal", danger, State::Normal, QColor(Theme::DANGER)},
        {"danger hover", danger, State::Hover, QColor(0xff, 0x5a, 0x68)},
        {"danger pressed over hover", danger, State::HoverPressed, QColor(0xe6, 0x3e, 0x4c)},
        {"danger disabled over hover", danger, State::HoverDisabled, QColor(Theme::BG_LIGHT)},
        {"accent pressed over hover", accent, State::HoverPressed, QColor(Theme::ACCENT_DARK)},
        {"accent disabled over hover", accent, State::HoverDisabled, QColor(Theme::BG_LIGHT)},
        {"ghost hover", ghost, State::Hover, QColor(Theme::BG_LIGHT)},
        {"ghost pressed over hover", ghost, State::HoverPressed, QColor(Theme::BORDER_SUBTLE)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QPushButton> button(c.make());
        EXPECT_EQ(background_in(*button, c.state).name(), c.expected.name()) << c.label;
    }
}

TEST(Buttons, DisabledTextUsesTheDisabledColour) {
    DangerButton button(QStringLiteral("Bereinigen"));
    button.setEnabled(false);
    button.ensurePolished();
    EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::ButtonText).name(),
              QString(Theme::TEXT_DISABLED));
}

TEST(Buttons, IconOnlyButtonHasIconAndPointingHand) {
    GhostButton button(QString(), QStringLiteral("plus"));
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    // The icon is drawn whole inside the button at its own size.
    button.resize(button.sizeHint());
    EXPECT_TRUE(QRect(QPoint(), button.size()).contains(QRect(QPoint(), button.iconSize())));
    const QImage drawn = button.grab().toImage();
    // With no text, pixels that differ from the corner colour can only come from the icon.
    const QColor corner = drawn.pixelColor(1, 1);
    int icon_pixels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            icon_pixels += drawn.pixelColor(x, y) != corner ? 1 : 0;
        }
    }
    EXPECT_GT(icon_pixels, 10) << "the icon shows";

    AccentButton plain(QStringLiteral("Speichern"));
    EXPECT_TRUE(plain.icon().isNull());
}

TEST(StatCard, ShowsValueAsTextAndUpdatesIt) {
    StatCard card(QStringLiteral("Ressourcen"), 0, QStringLiteral("cube"), QColor(Theme::INFO));
    auto* value = card.findChild<QLabel*>(QStringLiteral("statCardValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("0"));
    const int height = card.height();
    card.set_value(1234);
    EXPECT_EQ(value->text(), QStringLiteral("1234"));
    // Cards side by side stay level whatever their values.
    EXPECT_EQ(card.height(), height);
    // Equal minimum and maximum heights fix the card's height, so a longer value cannot grow it.
    EXPECT_EQ(card.minimumHeight(), card.maximumHeight());

    // The icon keeps the colour passed, whatever it is.
    auto* icon = card.findChild<QLabel*>(QStringLiteral("statCardIcon"));
    ASSERT_NE(icon, nullptr);
    const QImage image = icon->pixmap().toImage();
    // The centre pixel of the icon carries the INFO colour passed to the constructor.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).name(), QString(Theme::INFO));
}

TEST(SectionHeader, ShowsTitleInCapitalsAndIconOnlyWhenNamed) {
    SectionHeader header(QStringLiteral("Löschbare Ressourcen"));
    header.ensurePolished();
    auto* title = header.findChild<QLabel*>(QStringLiteral("sectionHeaderTitle"));
    ASSERT_NE(title, nullptr);
    title->ensurePolished();
    // The capitals come from the font, so text() still returns the title as given.
    EXPECT_EQ(title->font().capitalization(), QFont::AllUppercase);
    EXPECT_EQ(title->text(), QStringLiteral("Löschbare Ressourcen"));
    EXPECT_EQ(header.findChild<QLabel*>(QStringLiteral("sectionHeaderIcon")), nullptr);

    SectionHeader with_icon(QStringLiteral("Abhängigkeiten"), QStringLiteral("sitemap"));
    EXPECT_NE(with_icon.findChild<QLabel*>(QStringLiteral("sectionHeaderIcon")), nullptr);
}

}  // namespace
}  // namespace tarnwick
