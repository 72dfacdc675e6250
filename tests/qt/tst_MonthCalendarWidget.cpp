// MonthCalendarWidget: a click picks a date through the model; marked dates are drawn bold.

#include <QtTest>

#include "qt/MonthCalendarWidget.h"
#include "qt/QtPlatform.h"
#include "ui/Surface.h"

using namespace ebron;
using vb::DateTime;

// Each test builds its own chain of platform, surface, calendar and view on the stack, each made
// from the one before. The order of declaration matters: the view is destroyed first, while the
// objects it rests on still exist.
class tst_MonthCalendarWidget : public QObject {
    Q_OBJECT

    /// Dark pixels in a date's cell: bold digits have more.
    static int ink(const QImage& image, QPoint centre) {
        int dark = 0;
        // Counts over 19 by 13 pixels around the centre. The caller must pass a centre at least 9
        // pixels from the sides and 6 from the top and bottom, or pixels outside the image would
        // be read.
        for (int y = centre.y() - 6; y <= centre.y() + 6; ++y)
            for (int x = centre.x() - 9; x <= centre.x() + 9; ++x)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        return dark;
    }

  private Q_SLOTS:
    void aClickPicksTheDate() {
        qt::QtPlatform platform;
        ui::Surface surface(platform);
        components::MonthCalendar calendar(surface, "calCalendar");
        calendar.setGeometry(0, 0, 3600, 2700);  // 240 x 180 pixels
        // Fixes the page, so the dates below have a cell whatever today is. It runs before
        // `onChange` is set, so `changes` holds nothing but the clicks.
        calendar.showMonth(DateTime::fromDate(2008, 1, 1));
        std::vector<DateTime> changes;
        calendar.onChange = [&](DateTime d) { changes.push_back(d); };
        qt::MonthCalendarWidget view(calendar, nullptr);
        QCOMPARE(view.size(), QSize(240, 180));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto p = view.pointOf(DateTime::fromDate(2008, 1, 17));
        QVERIFY(p.has_value());
        QTest::mouseClick(&view, Qt::LeftButton, {}, *p);
        QCOMPARE(changes, std::vector<DateTime>{DateTime::fromDate(2008, 1, 17)});
        QCOMPARE(calendar.value(), DateTime::fromDate(2008, 1, 17));
        // A day of the next month shown in the last row picks it and turns the page.
        QTest::mouseClick(&view, Qt::LeftButton, {}, *view.pointOf(DateTime::fromDate(2008, 2, 2)));
        // `month` gives the first day of the page shown, so picking February 2 on the January page
        // leaves February 1 here.
        QCOMPARE(calendar.month(), DateTime::fromDate(2008, 2, 1));
        QCOMPARE(changes.size(), std::size_t{2});

        surface.setEnabled(false);
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          *view.pointOf(DateTime::fromDate(2008, 2, 20)));
        // Still two: February 20 is on the page and has a cell, so the click is ignored because
        // the surface is disabled, not because it hit nothing.
        QCOMPARE(changes.size(), std::size_t{2});
    }

    void markedDatesAreBold() {
        qt::QtPlatform platform;
        ui::Surface surface(platform);
        components::MonthCalendar calendar(surface, "calCalendar");
        calendar.setGeometry(0, 0, 3600, 2700);
        calendar.showMonth(DateTime::fromDate(2008, 1, 1));
        qt::MonthCalendarWidget view(calendar, nullptr);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const DateTime date = DateTime::fromDate(2008, 1, 22);
        const QPoint at = *view.pointOf(date);
        // The same cell of the same view is measured before and after marking, so the font and the
        // digits are equal and extra dark pixels come from the weight alone.
        const int plain = ink(view.grab().toImage(), at);
        calendar.setDateMarked(date, true);
        const int bold = ink(view.grab().toImage(), at);
        QVERIFY2(bold > plain, qPrintable(QStringLiteral("%1 vs %2").arg(bold).arg(plain)));
    }
};

QTEST_MAIN(tst_MonthCalendarWidget)
#include "tst_MonthCalendarWidget.moc"
