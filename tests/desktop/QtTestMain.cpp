#include <gtest/gtest.h>

#include <QApplication>

#include "QtEnvironment.h"

// The adapters need a Qt application; the offscreen platform needs no display.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    desktop::prepareQtEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
