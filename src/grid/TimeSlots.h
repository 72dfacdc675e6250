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

/// Template blocks, colours and the time-slot selection of the slots.
class TimeSlots {
public:
    /// Connects the handlers of the widgets it owns.
    explicit TimeSlots(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    vb::Variant AddResourceTemplate(vb::DateTime dtStartDateTime, vb::DateTime dtEndDateTime, const std::string& strDescription, const std::string& strColor, const std::string& strResourceNumber, const std::string& strAddNow);
    /// Paints one block; the caller's end comes back one minute earlier and its colour without "#".
    vb::Variant AddExistingTemplate(vb::DateTime& dtStartDateTime, vb::DateTime& dtEndDateTime, std::string& strDescription, std::string& strColor, std::string& strResourceNumber);
    /// The colour of a "#RRGGBB" text; the text comes back without its "#".
    static std::int32_t vbRGBVal(std::string& WebRGBString);
    static std::int16_t IntervalInMinutes(const components::DayView& dayView);
    vb::Variant RefreshTimeslots(const std::string& strResourceNumber);
    vb::Variant ClearTimeSlots(const vb::Variant& strResourceSelected);
    vb::Variant RemoveTimeSlotSelected(components::DayView& dayView);
    vb::DateTime getSelectedTimeSlot(components::DayView& dayView);
    /// Sets a slot's increment code from its day-increment picker.
    void applyDayIncrement(int index);
    /// One slot back to its empty state (calendar mark, today, no appointments, no templates).
    void slotReset(int index);
    /// Paints the whole day, then every stored template of the slot again.
    void reapplyTemplates(int index);
    /// A time slot selected in a slot's day view: remembered, others' remembered ones cleared.
    void timeSlotSelected(int index, vb::DateTime start);
    /// The time text used for painting and the top time: the time of day as "h:mm:ss AM/PM".
    static std::string timeText(vb::DateTime d);

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::grid
