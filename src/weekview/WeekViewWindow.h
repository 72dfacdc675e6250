#pragma once

#include <cstdint>
#include <string>

#include "vb/DateTime.h"
#include "vb/DispatchTable.h"
#include "vb/Variant.h"

namespace ebron::control {
class SchedulerContext;
class ctlScheduler;
}  // namespace ebron::control

namespace ebron::weekview {

/// The week window frmWeekView: one resource's week, which the host fills after OnWeekLoad and
/// then shows modally. Nothing the user does in it reaches the host; "Close" empties and hides
/// it. Days are week-view positions 0 (Sunday) to 6 (Saturday).
class WeekViewWindow {
  public:
    /// Connects the window's close button.
    explicit WeekViewWindow(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// "Week View": LoadWeekView for the focused slot's resource, its name and its date.
    void mnoWeekView_Click();
    /// Empties and hides the window, shows the resource's name and the week of the date, and
    /// raises OnWeekLoad with the resource's ID and the date.
    vb::Variant LoadWeekView(const std::string& strScheduledEID,
                             const std::string& strScheduledName, vb::DateTime dtCurrentDate);
    /// Shows the window modally; returns when it is hidden again.
    vb::Variant ShowWkvw();
    /// Adds an appointment to weekday intDayOfWeek (1 = Sunday to 7) with the host's
    /// appointment ID as its Tag and the colour of its status; strResourceNumber is not used.
    vb::Variant AddWkvwAppointment(const std::string& strResourceNumber,
                                   const std::string& strDescription, vb::DateTime dtStartDateTime,
                                   vb::DateTime dtEndDateTime, const std::string& strAppID,
                                   const std::string& strStatus, std::int16_t intDayOfWeek);
    /// Removes the appointments of Monday to Friday; the weekend keeps its own.
    vb::Variant ClearWeekView();
    /// Paints a template block on a day (a position or a full weekday name) up to one minute
    /// before its end; the caller's end comes back one minute earlier and its colour without
    /// "#". strDescription is not used.
    vb::Variant AddTemplateWeekview(const vb::Variant& intDay, vb::DateTime dtStartDateTime,
                                    vb::DateTime& dtEndDateTime, const std::string& strDescription,
                                    std::string& strColor);
    /// Paints a day from 12:15 AM to 11:59 PM; the colour comes back without "#".
    vb::Variant AddAllDayTemplateWeekview(std::string& strColor, std::int16_t intDay);
    /// Paints a day's business hours in its open-slot colour again.
    vb::Variant RefreshTimeslotsWeekview(std::int16_t intDay);

  private:
    /// Removes every appointment of all seven days (ClearWkvw).
    void clearAllDays();

    control::SchedulerContext& ctx_;
};

}  // namespace ebron::weekview
