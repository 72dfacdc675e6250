/*
 * Runs the week window as a conversation with the host. The menu click gathers the focused slot's
 * resource and date and passes them to LoadWeekView, which resets the window and raises
 * OnWeekLoad; the host then adds appointments and colours through the other methods and calls
 * ShowWkvw. What is displayed lives in the widgets reached through ctx_, so the methods share no
 * further state. declare wraps the public methods for calls by name.
 */
#include "weekview/WeekViewWindow.h"

#include "appointments/AppointmentStatus.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "grid/TimeSlots.h"
#include "vb/Convert.h"
#include "vb/VbError.h"

namespace ebron::weekview {

namespace {

constexpr int daysPerWeek = 7;
constexpr int monday = 2;  // VB weekday number, 1 = Sunday

}  // namespace

// The click handler keeps this and a reference to the window's widgets, so both must outlive it.
// It empties the days before hiding, so a ShowWkvw that ends with the hide returns to a host whose
// week is already empty.
WeekViewWindow::WeekViewWindow(control::SchedulerContext& context) : ctx_(context) {
    control::WeekWindow& week = ctx_.widgets().week;
    week.cmdClose->onClick = [this, &week] {
        clearAllDays();
        week.frmWeekView->hide();
    };
}

// Removes appointments only; colours painted with setRangeColor are not reset here.
void WeekViewWindow::clearAllDays() {
    components::WeekView& view = *ctx_.widgets().week.wvwWeekView;
    for (int position = 0; position < daysPerWeek; ++position)
        view.dayView(position).appointmentSet().clear();
}

void WeekViewWindow::mnoWeekView_Click() {
    const int i = ctx_.focusedSlotIndex();
    // Checked before the slot arrays are indexed: without a slot in focus the host gets error 9
    // and the window stays as it was.
    if (i < 0 || i >= control::slotCount) throw vb::VbError(vb::err::SubscriptOutOfRange);
    control::ControlWidgets& w = ctx_.widgets();
    const std::string id = w.cmbResourceValue[i]->text();
    const std::string name = w.cmbResource[i]->text();
    const vb::DateTime date = ctx_.dayView(ctx_.focusedSlotText()).currentDate();
    LoadWeekView(id, name, date);
}

vb::Variant WeekViewWindow::LoadWeekView(const std::string& strScheduledEID,
                                         const std::string& strScheduledName,
                                         vb::DateTime dtCurrentDate) {
    control::WeekWindow& week = ctx_.widgets().week;
    clearAllDays();
    // Ends a ShowWkvw that is still running.
    week.frmWeekView->hide();
    week.txtResource->setText(strScheduledName);
    week.wvwWeekView->setDisplayDate(dtCurrentDate);
    // Raised last, so a handler that adds appointments at once finds the new name and week in
    // place and the old appointments gone. Clearing after the event would remove what the handler
    // had just added.
    ctx_.events().OnWeekLoad(strScheduledEID, dtCurrentDate);
    return {};
}

vb::Variant WeekViewWindow::ShowWkvw() {
    ctx_.widgets().week.frmWeekView->showModal();
    return {};
}

vb::Variant WeekViewWindow::AddWkvwAppointment(
    const std::string&, const std::string& strDescription, vb::DateTime dtStartDateTime,
    vb::DateTime dtEndDateTime, const std::string& strAppID, const std::string& strStatus,
    std::int16_t intDayOfWeek) {
    // The host counts weekdays from 1 and the view from 0, so Wednesday, 4, becomes position 3.
    // The template methods below pass their intDay on without this shift.
    components::DayView& day = ctx_.widgets().week.wvwWeekView->dayView(intDayOfWeek - 1);
    const components::AppointmentRef a =
        day.appointmentSet().add(strDescription, dtStartDateTime, dtEndDateTime);
    a->setTag(strAppID);
    // An unknown status name raises no error and leaves the appointment its default colour.
    ctx_.status().SetStatus(a, strStatus);
    return {};
}

vb::Variant WeekViewWindow::ClearWeekView() {
    components::WeekView& view = *ctx_.widgets().week.wvwWeekView;
    for (int d = 0; d < 5; ++d) {
        // Days are looked up by weekday name, not by position: d = 0 asks for weekday 2, Monday,
        // and d = 4 for weekday 6, Friday.
        components::DayView& day =
            view.dayView(vb::Variant(ctx_.platform().weekdayName(monday + d)));
        components::AppointmentSet& set = day.appointmentSet();
        for (components::AppointmentRef a = set.getFirst(); a; a = set.getNext(*a))
            set.remove(a->key());
    }
    return {};
}

vb::Variant WeekViewWindow::AddTemplateWeekview(const vb::Variant& intDay,
                                                vb::DateTime dtStartDateTime,
                                                vb::DateTime& dtEndDateTime, const std::string&,
                                                std::string& strColor) {
    // The conversion also strips the "#" from strColor itself, which is how the caller's string
    // changes.
    const std::int32_t color = grid::TimeSlots::vbRGBVal(strColor);
    // A block from 9:00 to 9:30 is painted up to 9:29, clear of one that starts at 9:30. The
    // parameter is a reference, so a caller that passes the same variable again loses another
    // minute.
    dtEndDateTime = dtEndDateTime.addMinutes(-1);
    // The trip through time text and back leaves plain times of day, the same form that
    // AddAllDayTemplateWeekview passes to setRangeColor.
    const std::string from = grid::TimeSlots::timeText(dtStartDateTime);
    const std::string to = grid::TimeSlots::timeText(dtEndDateTime);
    ctx_.widgets().week.wvwWeekView->dayView(intDay).setRangeColor(
        vb::cdate(vb::Variant(from)), vb::cdate(vb::Variant(to)), color);
    return {};
}

vb::Variant WeekViewWindow::AddAllDayTemplateWeekview(std::string& strColor, std::int16_t intDay) {
    const std::int32_t color = grid::TimeSlots::vbRGBVal(strColor);
    // From 12:15 AM, not from midnight.
    ctx_.widgets().week.wvwWeekView->dayView(intDay).setRangeColor(
        vb::DateTime::fromTime(0, 15), vb::DateTime::fromTime(23, 59), color);
    return {};
}

vb::Variant WeekViewWindow::RefreshTimeslotsWeekview(std::int16_t intDay) {
    components::DayView& day = ctx_.widgets().week.wvwWeekView->dayView(intDay);
    // Only the business hours are repainted, so template colour before opening or after closing
    // stays, and the appointments are not touched.
    day.setRangeColor(day.businessHoursBegin(), day.businessHoursEnd(), day.slotColor());
    return {};
}

void WeekViewWindow::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    // Finds the window from the control passed to each call, so no entry is tied to one control.
    // The lambdas copy self, which keeps them valid after declare has returned.
    auto self = [](control::ctlScheduler& c) -> WeekViewWindow& { return c.week(); };
    t.method("mnoWeekView_Click", {}, [=](control::ctlScheduler& c, Args&) {
        self(c).mnoWeekView_Click();
        return Variant();
    });
    // The true in each entry marks a by-reference parameter, and the indexes into a follow the
    // order of the entries.
    t.method("LoadWeekView",
             {{"strScheduledEID", ParamType::String, true},
              {"strScheduledName", ParamType::String, true},
              {"dtCurrentDate", ParamType::Date, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return self(c).LoadWeekView(a[0].string(), a[1].string(), a[2].date());
             });
    t.method("ShowWkvw", {}, [=](control::ctlScheduler& c, Args&) { return self(c).ShowWkvw(); });
    t.method("AddWkvwAppointment",
             {{"strResourceNumber", ParamType::String, true},
              {"strDescription", ParamType::String, true},
              {"dtStartDateTime", ParamType::Date, true},
              {"dtEndDateTime", ParamType::Date, true},
              {"strAppID", ParamType::String, true},
              {"strStatus", ParamType::String, true},
              {"intDayOfWeek", ParamType::Integer, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return self(c).AddWkvwAppointment(a[0].string(), a[1].string(), a[2].date(),
                                                   a[3].date(), a[4].string(), a[5].string(),
                                                   a[6].integer());
             });
    t.method("ClearWeekView", {},
             [=](control::ctlScheduler& c, Args&) { return self(c).ClearWeekView(); });
    // intDay is declared as Variant so that a position and a weekday name both arrive unconverted.
    t.method("AddTemplateWeekview",
             {{"intDay", ParamType::Variant, true},
              {"dtStartDateTime", ParamType::Date, true},
              {"dtEndDateTime", ParamType::Date, true},
              {"strDescription", ParamType::String, true},
              {"strColor", ParamType::String, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 // The method changes its end and colour, so it works on locals that are written
                 // back into the arguments afterwards. If it throws, a[2] and a[4] keep the values
                 // they came with.
                 vb::DateTime end = a[2].date();
                 std::string color = a[4].string();
                 Variant result =
                     self(c).AddTemplateWeekview(a[0], a[1].date(), end, a[3].string(), color);
                 a[2] = Variant(end);
                 a[4] = Variant(color);
                 return result;
             });
    t.method("AddAllDayTemplateWeekview",
             {{"strColor", ParamType::String, true}, {"intDay", ParamType::Integer, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 // The colour comes first here and the day second, the reverse of
                 // AddTemplateWeekview; only the colour is written back.
                 std::string color = a[0].string();
                 Variant result = self(c).AddAllDayTemplateWeekview(color, a[1].integer());
                 a[0] = Variant(color);
                 return result;
             });
    t.method("RefreshTimeslotsWeekview", {{"intDay", ParamType::Integer, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return self(c).RefreshTimeslotsWeekview(a[0].integer());
             });
}

}  // namespace ebron::weekview
