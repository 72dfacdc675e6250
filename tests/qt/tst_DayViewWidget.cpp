// DayViewWidget: what it paints from the model's geometry, and the gestures the mouse and the
// keys raise on the model, in order.

#include <QScrollBar>
#include <QtTest>

#include "qt/DayViewWidget.h"
#include "qt/SchedulerWidget.h"
#include "qt/VbColor.h"
#include "support/GestureRecorder.h"
#include "support/QtTestHelpers.h"

using namespace ebron;
using qt::test::dragTo;
using qt::test::GestureRecorder;
using qt::test::pointOfAppointment;
using qt::test::pointOfTime;
using vb::DateTime;

namespace {
// These colours hold red in the lowest byte, then green, then blue, the reverse of the usual RGB
// notation; `fromVbColor` turns them into what Qt paints.
constexpr std::int32_t red = 0x0000FF;
constexpr std::int32_t green = 0x00FF00;
const DateTime tuesday = DateTime::fromDate(2008, 1, 8);

/// The top of the row of a time of day, in the day view's pixels.
int rowTop(const components::DayView& view, int hour, int minute) {
    // Compares full dates, so a row is found just while the view shows `tuesday` and has a slot
    // starting exactly then: 11:15 exists with 15-minute slots, but gives -1 with half hours.
    for (const auto& row : view.geometry().rows)
        if (row.start == tuesday.addMinutes(hour * 60 + minute)) return row.rect.y;
    return -1;
}

// Appointments need a date as well as a time: `at(9, 30)` is 1/8/2008 9:30:00 AM, whereas
// `DateTime::fromTime` gives the bare time that `setTopIndex` takes.
DateTime at(int hour, int minute) {
    return tuesday.addMinutes(hour * 60 + minute);
}
}  // namespace

// Drives a real widget with mouse and key events and checks both the model and the recorded
// notifications. Qt Test runs `init` before and `cleanup` after each test, so each one starts with
// two visible half-hour views side by side on the same Tuesday and an empty log. The helpers stand
// outside the slots section, since Qt Test would run a private slot as a test.
class tst_DayViewWidget : public QObject {
    Q_OBJECT

    std::unique_ptr<qt::SchedulerWidget> widget_;
    std::unique_ptr<GestureRecorder> recorder_;

    // The day view behind a slot, counted from 0. `view(slot)` is the widget that shows this same
    // object, so a test can act on one and check the other.
    components::DayView& model(int slot = 0) {
        return *widget_->control().widgets().dvwResource[static_cast<std::size_t>(slot)];
    }
    qt::DayViewWidget* view(int slot = 0) { return widget_->dayView(slot); }

  private Q_SLOTS:
    void init() {
        widget_ = std::make_unique<qt::SchedulerWidget>();
        recorder_ = std::make_unique<GestureRecorder>(true);
        for (int slot = 0; slot < 2; ++slot) {
            components::DayView& dv = model(slot);
            // 300 x 400 pixels each, side by side.
            dv.setGeometry(15 + slot * 4515.0f, 3105, 4500, 6000);
            // The recorder stands in for the control's own answers, which would keep two
            // slots without resources off the same date.
            dv.setListener(recorder_.get());
            // Has to follow `setListener`: with the control still answering, the second slot could
            // not take the date that the first one holds.
            dv.setCurrentDate(tuesday);
            // Puts 7:00 in the first row. The expected scroll positions and the hours the tests
            // click on count from here.
            dv.setTopIndex(DateTime::fromTime(7, 0));
        }
        // The other slots keep their designer places, over these two.
        for (int slot = 2; slot < 10; ++slot) model(slot).setVisible(false);
        widget_->resize(1000, 800);
        widget_->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget_.get()));
        // Setting the date and the top time may notify too; clearing last leaves just the entries
        // of the test's own gestures.
        recorder_->log.clear();
    }

    void cleanup() {
        // The widget goes first because its day views hold a plain pointer to the recorder and
        // could still notify it while they are torn down.
        widget_.reset();
        recorder_.reset();
    }

    void standsAtTheModelsPixels() {
        // The model counts in twips, 15 to a pixel here: left 15 gives 1, top 3105 gives 207, and
        // 4500 by 6000 gives 300 by 400.
        QCOMPARE(view()->geometry(), QRect(1, 207, 300, 400));
        QCOMPARE(view()->size(), QSize(model().geometry().width, model().geometry().height));
    }

    void paintsEveryTimeSlotInItsColour() {
        // Ending at 9:59 covers the slots at 9:00 and 9:30 and stops short of the one at 10:00.
        model().setRangeColor(DateTime::fromTime(9, 0), DateTime::fromTime(9, 59), red);
        const QImage image = view()->grab().toImage();
        const auto colourAt = [&](int hour, int minute) {
            // Right of the ruler, away from the time texts.
            const QPoint p = pointOfTime(model(), hour, minute) + QPoint(100, 0);
            return image.pixelColor(p);
        };
        QCOMPARE(colourAt(9, 0), qt::fromVbColor(red));
        QCOMPARE(colourAt(9, 30), qt::fromVbColor(red));
        QCOMPARE(colourAt(8, 30), QColor(Qt::white));  // open, in business hours
        QCOMPARE(colourAt(7, 0), qt::fromVbColor(components::DayView::shadedColor));
        // Without this check the two comparisons above would also pass if the shaded colour were
        // white, and the test would not tell open hours from closed ones.
        QVERIFY(colourAt(7, 0) != colourAt(8, 30));
    }

    void showsModelChangesAtOnce() {
        const QPoint p = pointOfTime(model(), 10, 0) + QPoint(60, 0);
        // Taken before the change, so the green found later must come from the new appointment. No
        // test code asks the view to update: the model's own notification has to do it.
        QCOMPARE(view()->grab().toImage().pixelColor(p), QColor(Qt::white));
        auto a = model().appointmentSet().add("Visit", at(10, 0), at(11, 0));
        a->setColor(green);
        // Right part of the box's second row: no text there.
        const QPoint inside(model().geometry().width - 20, pointOfTime(model(), 10, 30).y() + 5);
        QCOMPARE(view()->grab().toImage().pixelColor(inside), qt::fromVbColor(green));

        model().setTimeSlotSelected(at(14, 0), true);
        const QColor selected =
            view()->grab().toImage().pixelColor(pointOfTime(model(), 14, 0) + QPoint(100, 0));
        QVERIFY(selected != QColor(Qt::white));
        // Asks for a bluish tint rather than an exact colour, so the shade of the selection can
        // change without breaking the test.
        QVERIFY(selected.blue() > selected.red());

        auto* bar = view()->findChild<QScrollBar*>(QStringLiteral("topIndex"));
        QVERIFY(bar);
        QCOMPARE(bar->value(), 14);  // 7:00 AM in half hours
        model().setTopIndex(DateTime::fromTime(9, 0));
        // The bar counts half hours from midnight, so 9:00 is 18. It must follow the model when
        // the top time is set from code, not just when the user scrolls.
        QCOMPARE(bar->value(), 18);
        QCOMPARE(rowTop(model(), 9, 0), model().geometry().rows.front().rect.y);
    }

    void clickInEmptyTimeSelectsTheSlotThenClicks() {
        const QPoint p = pointOfTime(model(), 9, 30);
        QTest::mouseClick(view(), Qt::LeftButton, {}, p);
        // The mouse position is reported in twips, hence the factor 15 on the pixels. The leading
        // 1 is the left button and the 0 means no modifier key.
        const QString mouseUp =
            QStringLiteral("0:MouseUp(1,0,%1,%2)").arg(p.x() * 15).arg(p.y() * 15);
        // The order is part of the contract: the slot is selected and the selection reported
        // before the click, so a handler for Click already finds the new selection.
        QCOMPARE(recorder_->log, QStringList({"0:TimeSlotSelect(1/8/2008 9:30:00 AM)",
                                              "0:SelectionChange", "0:Click", mouseUp}));
        QCOMPARE(model().selectedTimeSlots(), std::vector<DateTime>{at(9, 30)});
    }

    void rightClickOnAnAppointmentClicksWithButtonTwo() {
        auto a = model().appointmentSet().add("Visit", at(10, 0), at(11, 0));
        const QPoint p = pointOfAppointment(model(), a->key());
        QTest::mouseClick(view(), Qt::RightButton, Qt::ShiftModifier, p);
        // Here 2 is the right button and 1 is the Shift key.
        const QString mouseUp =
            QStringLiteral("0:MouseUp(2,1,%1,%2)").arg(p.x() * 15).arg(p.y() * 15);
        // No SelectionChange appears: a right click reports itself but leaves the selection alone,
        // which the next check confirms on the appointment.
        QCOMPARE(recorder_->log, QStringList({"0:Click", mouseUp}));
        QVERIFY(!a->selected());
        // The control finds the appointment under the pointer from those twips.
        QCOMPARE(model().appointmentSet().hitTest(p.x(), p.y()), a);
    }

    void doubleClickOnAnAppointment() {
        auto a = model().appointmentSet().add("Visit", at(10, 0), at(11, 0));
        const QPoint p = pointOfAppointment(model(), a->key());
        // The window system delivers a press and a release, then the double click.
        QTest::mouseClick(view(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(view(), Qt::LeftButton, {}, p);
        const QString mouseUp =
            QStringLiteral("0:MouseUp(1,0,%1,%2)").arg(p.x() * 15).arg(p.y() * 15);
        QVERIFY(a->selected());
        // SelectionChange comes once, with the first press; after that the appointment is already
        // selected. The second click is reported in full before DblClick, so a handler sees two
        // clicks and then the double click.
        QCOMPARE(recorder_->log, QStringList({"0:SelectionChange", "0:Click", mouseUp, "0:Click",
                                              mouseUp, "0:DblClick"}));
    }

    void draggingOverEmptyTimeSelectsTimeSlots() {
        const QPoint from = pointOfTime(model(), 9, 0);
        const QPoint to = pointOfTime(model(), 10, 0);
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        dragTo(view(), (from + to) / 2);
        dragTo(view(), to);
        QVERIFY(recorder_->log.isEmpty());  // nothing is reported before the button comes up
        QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
        // Compares the first two entries, leaving the Click and MouseUp that may follow open.
        // TimeSlotSelect carries the start of the range, 9:00.
        QCOMPARE(recorder_->log.mid(0, 2),
                 QStringList({"0:TimeSlotSelect(1/8/2008 9:00:00 AM)", "0:SelectionChange"}));
        // The slot under the pointer at release belongs to the range, so a drag from 9:00 to 10:00
        // gives three half hours, not two.
        QCOMPARE(model().selectedTimeSlots(),
                 (std::vector<DateTime>{at(9, 0), at(9, 30), at(10, 0)}));
    }

    void draggingAnAppointmentMovesItWithASnappingGhost() {
        auto a = model().appointmentSet().add("Smith", at(9, 0), at(9, 45));
        const QPoint grab = pointOfAppointment(model(), a->key());
        QTest::mousePress(view(), Qt::LeftButton, {}, grab);
        // The press alone selects the appointment, before any movement; BeforeDrag must not come
        // until the pointer has moved.
        QCOMPARE(recorder_->log, QStringList({"0:SelectionChange"}));
        // Down by 2.4 rows: the ghost snaps to the slot boundary two rows down, 10:00.
        dragTo(view(), grab + QPoint(0, 20));
        dragTo(view(), grab + QPoint(0, 48));
        const auto ghost = view()->ghost();
        QVERIFY(ghost.has_value());
        // The box starts at 9:00 with rows of 20 pixels, so 48 pixels down is 2.4 rows, which
        // rounds to 2 rows or 40 pixels: 10:00.
        QCOMPARE(ghost->top(), rowTop(model(), 10, 0));
        QCOMPARE(ghost->height(), 30);  // 45 minutes at 20 pixels a half hour
        QTest::mouseRelease(view(), Qt::LeftButton, {}, grab + QPoint(0, 48));
        QVERIFY(!view()->ghost().has_value());
        // A move is a removal followed by an addition. BeforeDrag and BeforeRemove describe the
        // old appointment with key 1, AppointmentAdded and AfterDrag the new one with key 2; the
        // length of 45 minutes is kept.
        QCOMPARE(recorder_->log,
                 QStringList({"0:SelectionChange", "0:BeforeDrag(1 9:00:00 AM-9:45:00 AM)",
                              "0:BeforeRemove(1 9:00:00 AM-9:45:00 AM)",
                              "0:AppointmentAdded(2 10:00:00 AM-10:45:00 AM)",
                              "0:AfterDrag(2 10:00:00 AM-10:45:00 AM)"}));
        // A reference held from before the drag stays usable but reports itself removed; code that
        // goes on after a move must look up the new key, as the last check does with 2.
        QVERIFY(a->removed());
        QCOMPARE(model().appointmentSet().count(), 1);
        QCOMPARE(model().appointmentSet().find(2)->startDateTime(), at(10, 0));
    }

    void draggingAnAppointmentOntoAnotherDayView() {
        model(1).setIncrements(2);  // 15 minutes a slot there
        auto a = model().appointmentSet().add("Smith", at(9, 0), at(9, 30));
        const QPoint grab = pointOfAppointment(model(), a->key());
        // How far below the top of the box the pointer takes hold. The drop is worked out from the
        // top of the box, so the target point below needs the same offset.
        const QPoint grabOffset(0, grab.y() - rowTop(model(), 9, 0));
        QTest::mousePress(view(), Qt::LeftButton, {}, grab);
        // Over the second day view, with the box's top at 11:15 there.
        const QPoint target =
            QPoint(pointOfTime(model(1), 11, 15).x(), rowTop(model(1), 11, 15)) + grabOffset;
        // While a button is held, mouse events keep going to the view where it was pressed. The
        // target is therefore given in the source view's coordinates, although it lies outside
        // that view.
        const QPoint inSource = view()->mapFromGlobal(view(1)->mapToGlobal(target));
        dragTo(view(), inSource - QPoint(0, 30));
        dragTo(view(), inSource);
        QVERIFY(!view()->ghost().has_value());
        QVERIFY(view(1)->ghost().has_value());
        QCOMPARE(view(1)->ghost()->top(), rowTop(model(1), 11, 15));
        // The half hour is kept but drawn to the target's scale: two slots of 15 minutes, each 20
        // pixels high, where the source view showed a single row.
        QCOMPARE(view(1)->ghost()->height(), 40);  // two 15-minute rows
        QTest::mouseRelease(view(), Qt::LeftButton, {}, inSource);
        QVERIFY(!view(1)->ghost().has_value());
        // The prefixes show which view speaks: the source announces the drag and the removal, the
        // target the addition and the end of the drag. The key is 1 in the target's set, unlike
        // the move within one view, which gave 2.
        QCOMPARE(recorder_->log,
                 QStringList({"0:SelectionChange", "0:BeforeDrag(1 9:00:00 AM-9:30:00 AM)",
                              "0:BeforeRemove(1 9:00:00 AM-9:30:00 AM)",
                              "1:AppointmentAdded(1 11:15:00 AM-11:45:00 AM)",
                              "1:AfterDrag(1 11:15:00 AM-11:45:00 AM)"}));
        QCOMPARE(model().appointmentSet().count(), 0);
        QCOMPARE(model(1).appointmentSet().count(), 1);
        QCOMPARE(model(1).appointmentSet().getFirst()->startDateTime(), at(11, 15));
    }

    void resizingByTheBottomAndTopEdges() {
        auto a = model().appointmentSet().add("Smith", at(9, 0), at(10, 0));
        // A copy of the rectangle, taken before any resizing. It still serves for the top edge
        // later, because the first resize moves just the bottom one.
        const auto box = model().geometry().boxes.front().rect;
        // Two pixels inside the lower edge, where a press takes hold of the edge instead of the
        // whole box.
        const QPoint bottom(box.x + box.width / 2, box.y + box.height - 2);
        QTest::mousePress(view(), Qt::LeftButton, {}, bottom);
        dragTo(view(), bottom + QPoint(0, 21));
        QVERIFY(view()->ghost().has_value());
        // The hour is 40 pixels high; 21 pixels more come to about one row, so the ghost snaps to
        // 60 pixels, or 90 minutes.
        QCOMPARE(view()->ghost()->height(), 60);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, bottom + QPoint(0, 21));
        // Resizing changes the appointment in place: the key stays 1, and neither a removal nor an
        // addition is reported, unlike a drag.
        QCOMPARE(recorder_->log,
                 QStringList({"0:SelectionChange", "0:AfterResize(1 9:00:00 AM-10:30:00 AM)"}));
        QCOMPARE(a->endDateTime(), at(10, 30));

        recorder_->log.clear();
        const QPoint top(box.x + box.width / 2, box.y + 1);
        QTest::mousePress(view(), Qt::LeftButton, {}, top);
        dragTo(view(), top - QPoint(0, 40));
        QTest::mouseRelease(view(), Qt::LeftButton, {}, top - QPoint(0, 40));
        // Two rows up takes the start from 9:00 to 8:00 and leaves the end alone. The appointment
        // is still selected from the first press, so no SelectionChange comes.
        QCOMPARE(recorder_->log, QStringList({"0:AfterResize(1 8:00:00 AM-10:30:00 AM)"}));
        QCOMPARE(a->startDateTime(), at(8, 0));
    }

    void deleteKeyRemovesTheSelectedAppointment() {
        auto a = model().appointmentSet().add("Smith", at(9, 0), at(10, 0));
        model().appointmentSet().add("Jones", at(11, 0), at(12, 0));
        // Delete acts on the selection, so the click must come first; its own entries are cleared
        // before the key is sent.
        QTest::mouseClick(view(), Qt::LeftButton, {}, pointOfAppointment(model(), a->key()));
        recorder_->log.clear();
        QTest::keyClick(view(), Qt::Key_Delete);
        QCOMPARE(recorder_->log, QStringList({"0:BeforeRemove(1 9:00:00 AM-10:00:00 AM)"}));
        QVERIFY(a->removed());
        // The appointment that was not selected stays.
        QCOMPARE(model().appointmentSet().count(), 1);
    }

    void wheelAndScrollBarScroll() {
        const QPoint p = pointOfTime(model(), 9, 0);
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user.
        QWheelEvent wheel(QPointF(p), QPointF(view()->mapToGlobal(p)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &wheel);
        // One notch moves three rows, 7:00 to 8:30, and is reported as a single change rather than
        // one for each row.
        QCOMPARE(model().topIndex(), DateTime::fromTime(8, 30));
        QCOMPARE(recorder_->log, QStringList({"0:TopTimeChange(1/8/2008 8:30:00 AM)"}));

        auto* bar = view()->findChild<QScrollBar*>(QStringLiteral("topIndex"));
        // Stepping the bar as its arrow button does moves one row, 8:30 to 9:00, which shows that
        // the bar drives the model as well as following it.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(model().topIndex(), DateTime::fromTime(9, 0));
        QCOMPARE(recorder_->log.last(), QStringLiteral("0:TopTimeChange(1/8/2008 9:00:00 AM)"));
    }

    void captionButtonsMoveTheDate() {
        const auto g = model().geometry();
        // The button's place comes from the painter's own function, so the click lands where the
        // button is drawn even if the caption's layout changes.
        QTest::mouseClick(view(), Qt::LeftButton, {},
                          qt::DayViewPainter::nextDayButton(g).center());
        QCOMPARE(model().currentDate(), tuesday.addDays(1));
        // The notification carries the date being left, not the new one; a handler reads the new
        // date from the view.
        QCOMPARE(recorder_->log, QStringList({"0:DateChange(1/8/2008)"}));
    }

    void aDisabledControlIgnoresTheMouse() {
        auto a = model().appointmentSet().add("Smith", at(9, 0), at(10, 0));
        // Disabling goes through the control, not the widget, so this also checks that the state
        // reaches the Qt widgets.
        widget_->control().context().setEnabled(false);
        QVERIFY(!view()->isEnabled());
        QTest::mouseClick(view(), Qt::LeftButton, {}, pointOfAppointment(model(), a->key()));
        QTest::keyClick(view(), Qt::Key_Delete);
        QVERIFY(recorder_->log.isEmpty());
        QVERIFY(!a->selected());
        widget_->control().context().setEnabled(true);
        QVERIFY(view()->isEnabled());
        // Repeats the click that had no effect before. That it now selects shows the point was
        // right and the silence came from the disabled state.
        QTest::mouseClick(view(), Qt::LeftButton, {}, pointOfAppointment(model(), a->key()));
        QVERIFY(a->selected());
    }
};

// Supplies `main` with an application object and runs the tests. The .moc file has to be included
// below because the class with `Q_OBJECT` is declared in this source file, not in a header.
QTEST_MAIN(tst_DayViewWidget)
#include "tst_DayViewWidget.moc"
