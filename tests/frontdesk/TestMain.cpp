// Qt SQL loads its drivers through the application object, so the tests run inside one.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStandardPaths>

#include "frontdesk/DatabaseLocation.h"

int main(int argc, char* argv[]) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(
        QString::fromLatin1(ebron::frontdesk::DatabaseLocation::applicationName));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
