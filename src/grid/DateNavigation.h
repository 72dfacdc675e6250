#pragma once

#include <cstdint>
#include <string>

#include "components/DayView.h"
#include "vb/DateTime.h"
#include "vb/DispatchTable.h"
#include "vb/Variant.h"

namespace ebron::control {
class SchedulerContext;
class ctlScheduler;
}  // namespace ebron::control

namespace ebron::grid {

/// The slots' dates, the month calendar, Show Today and the top time.
class DateNavigation {
public:
    /// Connects the handlers of the widgets it owns.
    explicit DateNavigation(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void calCalendar_Change(vb::DateTime newDate);
    vb::Variant ResetCalendar(vb::DateTime dtOldDate);
    void mnoShowToday_Click();
    vb::Variant CheckLoadAllToday(const std::string& strCurrentResource);
    vb::Variant DisplayTopIndex(vb::DateTime dtStartDateTime, const std::string& strResourceNumber);
    void cmbDayIncrement_Click(int index);
    vb::Variant ApplyTopIndex(vb::DateTime dt, const std::string& slotNumber, bool force);

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::grid
