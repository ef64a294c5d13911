/*
 * These tests check find_app_icon, which is given the program's bin folder inside a temporary
 * prefix. It should return the icon beside the program when there is one, otherwise the one in the
 * share folder under the prefix, and otherwise an empty string. A folder that merely bears the
 * icon's name does not count.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/app_icon.h"

namespace tarnwick {
namespace {

// Creates the parent folders and an empty file there. An ASSERT in this void helper ends only the
// helper, not the calling test.
void put_file(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(AppIcon, FoundBesideTheProgramFirstThenInTheInstalledShareFolder) {
    struct Case {
        const char* label;
        bool beside;
        bool installed;
        const char* expected;  // relative to the prefix, or "" for none
    };
    const Case cases[] = {
        {"build folder", true, false, "bin/icons/app_icon.png"},
        {"installation", false, true, "share/tarnwick/icons/app_icon.png"},
        {"both", true, true, "bin/icons/app_icon.png"},
        {"neither", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh prefix, which is removed when the loop iteration ends, so no case
        // sees another's files.
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        // The expectation is compared with the result as an exact string, so the root is taken in
        // canonical form with links resolved.
        const QString root = QDir(prefix.path()).canonicalPath();
        // bin is created even when it holds no icon, because find_app_icon is always given this
        // folder.
        QDir().mkpath(root + QStringLiteral("/bin"));
        if (c.beside) {
            put_file(root + QStringLiteral("/bin/icons/app_icon.png"));
        }
        if (c.installed) {
            put_file(root + QStringLiteral("/share/tarnwick/icons/app_icon.png"));
        }
        // An empty expected text means that no icon should be found, compared as an empty QString.
        const QString expected =
            *c.expected ? root + QLatin1Char('/') + QLatin1StringView(c.expected) : QString();
        EXPECT_EQ(find_app_icon(root + QStringLiteral("/bin")), expected);
    }
}

TEST(AppIcon, AFolderInTheIconsPlaceIsNoIcon) {
    QTemporaryDir prefix;
    // The icon's full path is made as a folder, so a path exists where the file should be.
    ASSERT_TRUE(QDir().mkpath(prefix.path() + QStringLiteral("/bin/icons/app_icon.png")));
    EXPECT_TRUE(find_app_icon(prefix.path() + QStringLiteral("/bin")).isEmpty());
}

}  // namespace
}  // namespace tarnwick
