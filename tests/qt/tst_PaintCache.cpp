// Views that show their last paint again: after any change, a control that painted before it
// paints the same pixels as a control built alike that paints for the first time.

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QtTest>
#include <functional>
#include <memory>

#include "qt/DayViewWidget.h"
#include "qt/SchedulerWidget.h"

using namespace ebron;
using vb::DateTime;

namespace {

const DateTime tuesday = DateTime::fromDate(2008, 1, 8);

/// Three slots of a dozen appointments each over painted templates, on a fixed date.
std::unique_ptr<qt::SchedulerWidget> busyControl() {
    auto widget = std::make_unique<qt::SchedulerWidget>();
    control::ControlWidgets& w = widget->control().widgets();
    // Just below the slots, which end at 3105 + 6400 = 9505 twips.
    w.sbSchedule->setGeometry(0, 9600, 14900, 285);
    for (int i = 0; i < 10; ++i) {
        components::DayView& dv = *w.dvwResource[static_cast<std::size_t>(i)];
        // Slots follow each other every 4965 twips, or 331 pixels, so three fit in the width of
        // 1000 pixels and the others lie beyond the right edge.
        dv.setGeometry(15 + static_cast<float>(i) * 4965, 3105, 4950, 6400);
        dv.setCurrentDate(tuesday);
        const DateTime date = dv.currentDate();  // the control keeps slots off the same day
        dv.setTopIndex(DateTime::fromTime(8, 0));
        dv.setRangeColor(DateTime::fromTime(8, 0), DateTime::fromTime(11, 59), 0xFFF8F2);
        for (int k = 0; k < 12; ++k) {
            // A start every 40 minutes with lengths of 30, 45 and 60 minutes makes some boxes
            // overlap: the second runs from 8:40 to 9:25 and the third starts at 9:20. Their
            // layout side by side is then compared too.
            const DateTime start = date.addMinutes(8 * 60 + k * 40);
            auto a = dv.appointmentSet().add("Patient " + std::to_string(k), start,
                                             start.addMinutes(30 + 15 * (k % 3)));
            a->setColor(k % 2 ? 0xFFE2CF : 0xA8E09B);
        }
    }
    widget->resize(1000, 680);
    return widget;
}

QImage paint(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels. Filling it gives the places the widget does not paint
    // the same value in both images, so they cannot make a comparison fail or pass by chance.
    image.fill(Qt::black);
    QPainter painter(&image);
    widget.render(&painter);
    return image;
}

using Change = std::function<void(qt::SchedulerWidget&)>;

components::DayView& slot(qt::SchedulerWidget& widget, int index) {
    return *widget.control().widgets().dvwResource[static_cast<std::size_t>(index)];
}

/// Paints scroll bars over their left half only, so that what lies beneath shows through.
class HalfScrollBarStyle : public QProxyStyle {
  public:
    // The proxy takes ownership of the style it is given, so the Fusion style needs no deletion
    // here.
    HalfScrollBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control != CC_ScrollBar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The right half is left unpainted on purpose: a view that repaints its rows but keeps old
        // pixels under the bar would show them there.
        QRect half = option->rect;
        half.setWidth(half.width() / 2);
        painter->fillRect(half, QColor(0x40, 0x40, 0x40));
    }
};

QScrollBar& slotScrollBar(qt::SchedulerWidget& widget, int index) {
    return *widget.dayView(index)->findChild<QScrollBar*>(QStringLiteral("topIndex"));
}

}  // namespace

// Lets the function type travel in a QVariant, which the test's data column and `QFETCH` need. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Change)

class tst_PaintCache : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void paintsTheSameAgain() {
        const auto widget = busyControl();
        const QImage first = paint(*widget);
        // Painted three times in all, since the first paint, the one that keeps its pixels and the
        // one that shows them again may take different paths.
        QCOMPARE(paint(*widget), first);
        QCOMPARE(paint(*widget), first);
    }

    void paintsWhatChanged_data() {
        // Qt Test runs `paintsWhatChanged` once for each row below. A row covers one kind of
        // change that must make kept pixels invalid; a new property that affects painting needs a
        // row of its own.
        QTest::addColumn<Change>("change");
        QTest::newRow("appointment colour") << Change([](qt::SchedulerWidget& w) {
            slot(w, 0).appointmentSet().getFirst()->setColor(0x3A41E0);
        });
        QTest::newRow("appointment text") << Change([](qt::SchedulerWidget& w) {
            slot(w, 1).appointmentSet().getFirst()->setDescription("Someone else");
        });
        QTest::newRow("appointment selected") << Change([](qt::SchedulerWidget& w) {
            slot(w, 0).appointmentSet().getFirst()->setSelected(true);
        });
        QTest::newRow("time slots selected") << Change([](qt::SchedulerWidget& w) {
            components::DayView& dv = slot(w, 2);
            dv.userSelectTimeSlots(dv.currentDate().addMinutes(10 * 60), 3);
        });
        QTest::newRow("scrolled") << Change(
            [](qt::SchedulerWidget& w) { slot(w, 1).setTopIndex(DateTime::fromTime(10, 30)); });
        QTest::newRow("label") << Change([](qt::SchedulerWidget& w) {
            w.control().widgets().label("lblPatient").setCaption("Somebody");
        });
        QTest::newRow("text box") << Change([](qt::SchedulerWidget& w) {
            w.control().widgets().text("txtPatName").setText("Doe, Jane");
        });
        QTest::newRow("frame caption") << Change([](qt::SchedulerWidget& w) {
            w.control().widgets().Frame1->setCaption("Visit details");
        });
        QTest::newRow("schedule scroll bar") << Change([](qt::SchedulerWidget& w) {
            ui::ScrollBar& bar = *w.control().widgets().sbSchedule;
            // The maximum goes first so that the value 3 lies within the range when it is set.
            bar.setMax(5);
            bar.setValue(3);
        });
        QTest::newRow("calendar") << Change([](qt::SchedulerWidget& w) {
            components::MonthCalendar& calendar = *w.control().widgets().calCalendar;
            // Shows a fixed month, so the marked date is on the page whatever today is.
            calendar.showMonth(tuesday);
            calendar.setDateMarked(tuesday, true);
        });
        QTest::newRow("disabled") << Change(
            [](qt::SchedulerWidget& w) { w.control().context().surface().setEnabled(false); });
        QTest::newRow("slot hidden")
            << Change([](qt::SchedulerWidget& w) { slot(w, 1).setVisible(false); });
    }

    void scrollBarsLetChangedRowsShowThrough() {
        // Declared before the controls so that it outlives them: `setStyle` does not take
        // ownership of the style.
        HalfScrollBarStyle style;
        const auto shown = busyControl();
        const auto fresh = busyControl();
        for (qt::SchedulerWidget* w : {shown.get(), fresh.get()})
            slotScrollBar(*w, 2).setStyle(&style);
        // Two paints, so that the change below meets a control that already keeps its pixels. The
        // fresh one is not painted until the comparison.
        paint(*shown);
        paint(*shown);
        for (qt::SchedulerWidget* w : {shown.get(), fresh.get()}) {
            components::DayView& dv = slot(*w, 2);
            // Selects six half hours from 8:00, the top rows, so that the rows beside and beneath
            // the bar change colour while the bar itself stays as it was.
            dv.userSelectTimeSlots(dv.currentDate().addMinutes(8 * 60), 6);
        }
        QCOMPARE(paint(*shown), paint(*fresh));
    }

    void paintsWhatChanged() {
        QFETCH(Change, change);
        const auto shown = busyControl();
        // The first paint and the one that keeps its pixels; after a single paint the change might
        // come before anything is kept and prove nothing.
        paint(*shown);
        paint(*shown);
        change(*shown);
        const auto fresh = busyControl();
        // Changed before its first paint, so this control has no earlier pixels and its image can
        // serve as the expected one.
        change(*fresh);
        const QImage expected = paint(*fresh);
        // The paint after the change, the one that keeps its pixels, the one that shows them.
        for (int i = 0; i < 3; ++i) QCOMPARE(paint(*shown), expected);
    }
};

QTEST_MAIN(tst_PaintCache)
#include "tst_PaintCache.moc"
