// Qt SQL loads its drivers through the application object, and the front desk's window tests
// need widgets, so the tests run inside a QApplication, without a display unless one is asked
// for.

#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>

#include "frontdesk/DatabaseLocation.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(
        QString::fromLatin1(ebron::frontdesk::DatabaseLocation::applicationName));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
