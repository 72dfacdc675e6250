// QtPlatform: screen metrics, the date, weekday names and modal windows without a view.

#include <QDate>
#include <QScreen>
#include <QtTest>

#include "qt/QtPlatform.h"
#include "ui/Surface.h"
#include "ui/Window.h"

using namespace ebron;

// Checks the platform against Qt's own answers where these depend on the machine, and against
// fixed texts where they must not.
class tst_QtPlatform : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void twipsPerPixelFollowTheLogicalResolution() {
        qt::QtPlatform platform;
        const QScreen* screen = QGuiApplication::primaryScreen();
        // An inch has 1440 twips, so a screen of 96 dots per inch gives 15 twips to a pixel.
        QCOMPARE(platform.twipsPerPixelX(), float(1440.0 / screen->logicalDotsPerInchX()));
        QCOMPARE(platform.twipsPerPixelY(), float(1440.0 / screen->logicalDotsPerInchY()));
    }

    void todayIsTheSystemDate() {
        qt::QtPlatform platform;
        const QDate d = QDate::currentDate();
        const vb::DateTime today = platform.today();
        QCOMPARE(QDate(today.year(), today.month(), today.day()), d);
        // The date must come without a time of day, or it would not equal a plain date such as
        // those made by `fromDate`.
        QVERIFY(!today.hasTime());
    }

    void weekdayNamesAreEnglishFromSunday() {
        qt::QtPlatform platform;
        QStringList names;
        // Weekdays count from 1 for Sunday to 7 for Saturday, and the names stay English whatever
        // the system's language.
        for (int weekday = 1; weekday <= 7; ++weekday)
            names << QString::fromStdString(platform.weekdayName(weekday));
        QCOMPARE(names, QStringList({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                     "Friday", "Saturday"}));
    }

    void aWindowWithoutAViewIsHiddenAgain() {
        qt::QtPlatform platform;
        ui::Surface surface(platform);
        ui::Window window(surface, "frmOther");
        // No view is attached to this window, so nothing could close it: `showModal` must return
        // by itself and leave the window hidden, or the test would hang.
        window.showModal();
        QVERIFY(!window.visible());
    }
};

QTEST_MAIN(tst_QtPlatform)
#include "tst_QtPlatform.moc"
