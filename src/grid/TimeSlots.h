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
    /// The two whole-day colours a slot is painted in before its templates, in this order.
    static constexpr const char* firstDayColor = "#000001";
    static constexpr const char* dayColor = "#C0C000";

    /// Connects the handlers of the widgets it owns.
    explicit TimeSlots(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// Stores a template block for slot number "1" to "10" (9 outside, or for a 102nd block;
    /// 13 for a colour vbRGBVal cannot read, before anything is stored), and paints it when
    /// strAddNow is exactly "Y".
    vb::Variant AddResourceTemplate(vb::DateTime dtStartDateTime, vb::DateTime dtEndDateTime,
                                    const std::string& strDescription, const std::string& strColor,
                                    const std::string& strResourceNumber,
                                    const std::string& strAddNow);
    /// Paints one block; the caller's end comes back one minute earlier and its colour without "#".
    vb::Variant AddExistingTemplate(vb::DateTime& dtStartDateTime, vb::DateTime& dtEndDateTime,
                                    std::string& strDescription, std::string& strColor,
                                    std::string& strResourceNumber);
    /// The colour of a "#RRGGBB" text; the text comes back without its "#".
    static std::int32_t vbRGBVal(std::string& WebRGBString);
    /// Minutes per time slot of the day view's increment code, 0 for an unknown code.
    static std::int16_t IntervalInMinutes(const components::DayView& dayView);
    /// Paints the business hours of a slot in its open-slot colour again.
    vb::Variant RefreshTimeslots(const std::string& strResourceNumber);
    /// Deselects the remembered time slot of every slot but the one given.
    vb::Variant ClearTimeSlots(const vb::Variant& strResourceSelected);
    /// Deselects the time slot remembered for the day view's slot and forgets it.
    vb::Variant RemoveTimeSlotSelected(components::DayView& dayView);
    /// The earliest selected time slot within business hours, on 1 January 2000; the start of
    /// business hours when none is selected. Sets the time-slot-found flag.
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
    /// Paints a block whose end is already one minute short, then sets the increment again.
    void paint(int index, vb::DateTime start, vb::DateTime end, std::int32_t color);
    /// Paints the whole day of a slot in one colour text.
    void paintWholeDay(int index, const char* color);

    control::SchedulerContext& ctx_;
};

}  // namespace ebron::grid
