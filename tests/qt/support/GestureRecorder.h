/*
 * Turns each notification a day view sends into one line of text, so that a test can compare a
 * whole gesture with a list of strings. Each override formats its arguments at the moment of the
 * call and hands the text to `add`, which appends it to `log`; overrides that get an appointment
 * first pass it through `describe`. Nothing is sent back to the day view. The log grows until a
 * test clears it, so its order is the order of the notifications across all the views that share
 * the recorder.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "components/DayViewListener.h"

namespace ebron::qt::test {

/// Records a day view's notifications as texts such as "MouseUp(2,0,1500,3000)", in order,
/// each prefixed with the day view's name and index when `withView` is on.
class GestureRecorder : public components::DayViewListener {
  public:
    explicit GestureRecorder(bool withView = false) : withView_(withView) {}

    // Public so that a test can clear it between steps and compare just the entries of the next
    // gesture.
    QStringList log;

    void click(components::DayView& d) override { add(d, "Click"); }
    void mouseUp(components::DayView& d, std::int16_t button, std::int16_t shift, float x,
                 float y) override {
        // Whole coordinates print without a decimal point, 1500 rather than 1500.0, so tests can
        // build the expected text from integers.
        add(d, QStringLiteral("MouseUp(%1,%2,%3,%4)").arg(button).arg(shift).arg(x).arg(y));
    }
    void dblClick(components::DayView& d) override { add(d, "DblClick"); }
    void selectionChange(components::DayView& d) override { add(d, "SelectionChange"); }
    void timeSlotSelect(components::DayView& d, vb::DateTime start) override {
        add(d, "TimeSlotSelect(" + QString::fromStdString(start.generalText()) + ")");
    }
    void appointmentAdded(components::DayView& d, const components::AppointmentRef& a) override {
        add(d, "AppointmentAdded(" + describe(a) + ")");
    }
    void beforeRemove(components::DayView& d, const components::AppointmentRef& a) override {
        add(d, "BeforeRemove(" + describe(a) + ")");
    }
    void afterResize(components::DayView& d, const components::AppointmentRef& a) override {
        add(d, "AfterResize(" + describe(a) + ")");
    }
    void beforeDrag(components::DayView& d, const components::AppointmentRef& a) override {
        add(d, "BeforeDrag(" + describe(a) + ")");
    }
    void afterDrag(components::DayView& d, const components::AppointmentRef& a) override {
        add(d, "AfterDrag(" + describe(a) + ")");
    }
    void dateChange(components::DayView& d, vb::DateTime previous) override {
        add(d, "DateChange(" + QString::fromStdString(previous.generalText()) + ")");
    }
    void topTimeChange(components::DayView& d, vb::DateTime top) override {
        add(d, "TopTimeChange(" + QString::fromStdString(top.generalText()) + ")");
    }
    void beforeNewAppointment(components::DayView& d) override { add(d, "BeforeNewAppointment"); }
    void beforeEditAppointment(components::DayView& d,
                               const components::AppointmentRef& a) override {
        add(d, "BeforeEditAppointment(" + describe(a) + ")");
    }

  private:
    // Gives key and times without the date, such as "1 9:00:00 AM-9:45:00 AM". The text is taken
    // at once, so a later move or removal does not alter an entry already logged.
    static QString describe(const components::AppointmentRef& a) {
        return QStringLiteral("%1 %2-%3")
            .arg(a->key())
            .arg(QString::fromStdString(a->startDateTime().longTimeText()),
                 QString::fromStdString(a->endDateTime().longTimeText()));
    }
    void add(components::DayView& d, const QString& entry) {
        // With the prefix on, a click in the first view reads "0:Click". The entry goes in last,
        // so a percent sign inside it is not taken for a placeholder.
        log << (withView_ ? QStringLiteral("%1:%2").arg(d.index()).arg(entry) : entry);
    }

    bool withView_;
};

}  // namespace ebron::qt::test
