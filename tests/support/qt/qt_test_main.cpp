#include <QApplication>

#include <gtest/gtest.h>

#include "core/language.h"

// Widgets and Qt event loops need an application object; tests never open a real display. The
// texts are German, as the programs show them in a German locale, plural forms included.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    tarnwick::install_language(app, tarnwick::Language::german);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
