#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/theme/icons.h"
#include "ui/theme/resource_icon.h"
#include "ui/theme/theme.h"

namespace tarnwick {
namespace {

// The edges of the extension rule: case, no extension, a trailing dot, a dot before the last
// slash, a path, an extension the table does not know.
TEST(ResourceIcon, ChoosesIconByLowercasedExtensionOfWholeName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mapping.MMAP", "random"},
        {"README", "file"},
        {"archive.", "file"},
        {"a.b/c", "file"},
        {"src/main/resources/scenarioflows/integrationflow/Main.iflw", "project-diagram"},
        {"photo.JPG", "image"},
        {"Mapping.gsh", "file"},
        {"", "file"},
    };
    for (const auto& [name, icon] : cases) {
        EXPECT_EQ(resource_icon_name(QString::fromUtf8(name)), QString::fromUtf8(icon)) << name;
    }
}

// The dominant opaque colour of an icon image.
QColor opaque_colour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255) {
                return c;
            }
        }
    }
    return {};
}

TEST(ResourceIcon, TintsInTextSecondaryUnlessAColourIsGiven) {
    const QImage plain = get_resource_icon(QStringLiteral("a.xsd")).pixmap(16, 16).toImage();
    EXPECT_EQ(opaque_colour(plain).name(), QString(Theme::TEXT_SECONDARY));

    const QImage red =
        get_resource_icon(QStringLiteral("a.xsd"), QColor(Theme::DANGER)).pixmap(16, 16).toImage();
    EXPECT_EQ(opaque_colour(red).name(), QString(Theme::DANGER));
}

// Every name the interface draws is checked where it is drawn (an assertion in debug builds,
// which the window tests run); here only what an unknown name gives.
TEST(Icons, UnknownNamesDoNotExist) {
    EXPECT_TRUE(icon_exists(QStringLiteral("broom")));
    EXPECT_FALSE(icon_exists(QStringLiteral("no-such-icon")));
    EXPECT_FALSE(icon_exists(QString()));
}

TEST(Icons, DrawsAtTheAskedSizeInTheAskedTint) {
    const QPixmap pixmap =
        icon_pixmap(QStringLiteral("broom"), QColor(Theme::ACCENT_PRIMARY), {24, 24});
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(24, 24));
    const QImage image = pixmap.toImage();
    EXPECT_EQ(opaque_colour(image).name(), QString(Theme::ACCENT_PRIMARY));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corner stays transparent";
}

TEST(Theme, StyleSheetHasEveryPlaceholderFilled) {
    const QString sheet = Theme::get_stylesheet();
    EXPECT_FALSE(sheet.contains(QLatin1Char('@')));

    // A window under the sheet is drawn on the theme's background, its texts in the theme's
    // fonts.
    QMainWindow window;
    window.setStyleSheet(sheet);
    auto* label = new QLabel(QStringLiteral("Tarnwick"), &window);
    window.resize(240, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 4, image.height() - 4).name(),
              QString(Theme::BG_MEDIUM));
    label->ensurePolished();
    EXPECT_TRUE(label->font().families().contains(QStringLiteral("Segoe UI")))
        << label->font().families().join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace tarnwick
