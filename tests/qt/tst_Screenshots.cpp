// The pictures of the control for the documentation: the whole control on a busy day, and the
// week window. They go to $EBRON_SCREENSHOT_DIR, or the working directory.

#include <QDir>
#include <QImage>
#include <QtTest>

#include "qt/SchedulerWidget.h"
#include "qt/WeekWindow.h"
#include "support/DemoSchedule.h"

using namespace ebron;

class tst_Screenshots : public QObject {
    Q_OBJECT

  private:
    static QString target(const QString& file) {
        const QString dir = qEnvironmentVariable("EBRON_SCREENSHOT_DIR", QDir::currentPath());
        QDir().mkpath(dir);
        return QDir(dir).filePath(file);
    }

    /// Distinct colours in a picture: an empty or failed rendering has one or two.
    static int colourCount(const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
        return static_cast<int>(seen.size());
    }

  private Q_SLOTS:
    void control() {
        qt::SchedulerWidget widget;
        qt::test::DemoSchedule::fill(widget.control(), 1400, 860);
        widget.resize(1400, 860);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QImage shot = widget.grab().toImage();
        QCOMPARE(shot.size(), QSize(1400, 860));
        QVERIFY(colourCount(shot) > 50);
        QVERIFY(shot.save(target(QStringLiteral("control.png"))));
    }

    void weekWindow() {
        qt::SchedulerWidget widget;
        control::WeekWindow& week = widget.control().widgets().week;
        week.txtResource->setText("Dr. Alvarez");
        const vb::DateTime sunday = vb::DateTime::fromDate(2024, 3, 10);
        week.wvwWeekView->setDisplayDate(sunday);
        for (int p = 0; p < 7; ++p) {
            components::DayView& day = week.wvwWeekView->dayView(p);
            day.setTopIndex(vb::DateTime::fromTime(8, 0));
            if (p == 0 || p == 6) continue;
            day.setRangeColor(vb::DateTime::fromTime(8, 0), vb::DateTime::fromTime(11, 59),
                              0xFFF8F2);
            day.setRangeColor(vb::DateTime::fromTime(13, 0), vb::DateTime::fromTime(16, 59),
                              0xEEFAF1);
            for (int k = 0; k < 6; ++k) {
                const vb::DateTime start =
                    day.currentDate().addMinutes(8 * 60 + 30 + k * 75 + p * 15);
                auto a = day.appointmentSet().add("Visit " + std::to_string(k + 1), start,
                                                  start.addMinutes(45));
                a->setColor(k % 2 ? 0xFFC58E : 0xA8E09B);
            }
        }
        week.frmWeekView->setVisible(true);
        QWidget* window = widget.weekWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shot = window->grab().toImage();
        QVERIFY(colourCount(shot) > 20);
        QVERIFY(shot.save(target(QStringLiteral("week-window.png"))));
        week.frmWeekView->hide();
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(tst_Screenshots)
#include "tst_Screenshots.moc"
