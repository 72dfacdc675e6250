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

namespace ebron::appointments {

/// Books the loaded patient into the focused slot's selected time block, with or without an
/// appointment type, and asks the host for the next available block. A slot's appointment-type
/// list, kept in its day view's Tag, holds "~"-separated entries of five "|"-separated fields:
/// caption, duration in minutes ("" for the slot's interval), default comment, default chief
/// complaint, type ID.
class PatientBooking {
  public:
    /// Connects the "Schedule Patient" items and both "Find Next Available" items.
    explicit PatientBooking(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// Books without a type, after emptying the comment fields when the clear-comments flag
    /// is set.
    vb::Variant ScheduleApp();
    /// Makes a list the appointment-type list of a slot ("1" to "10"; 9 outside, 13 for text
    /// that is no number, changing nothing). The menu follows at the slot's next refill.
    void SetAppointmentType(const std::string& strTypeInfo, const std::string& strResourceNumber);
    /// Raises NextAvailable for the focused slot.
    vb::Variant NextAvailableClick();
    void mnoFindNextAvailable_Click();
    void mnoFindNextAvailableApp_Click();
    /// The "General" item: ScheduleApp.
    void mnoSchedulePatientGeneral_Click();
    /// A type item (1 to 50): books with its entry's duration, merged default texts and type ID.
    void mnoSchedulePatientType_Click(std::int16_t index);
    /// Refills the "Schedule Patient" type items from a slot's appointment-type list.
    void refillTypeItems(int index);

    /// A type's default text merged into a field's text: the default first, then ".  " (or
    /// "  " after a default ending in "."), then the text; either alone when the other is
    /// empty; the text alone when it already contains the default.
    static std::string merge(const std::string& defaultText, const std::string& text);
    /// Message of a typed booking whose duration is neither empty nor a whole number of minutes
    /// above 0.
    static constexpr const char* badDurationMessage =
        "The appointment type's duration must be a whole number of minutes.";

  private:
    void clearCommentsWhenFlagged();
    void schedulePatientAppointment(const std::string& duration, const std::string& comments,
                                    const std::string& chiefComplaint, const std::string& typeId);

    control::SchedulerContext& ctx_;
};

}  // namespace ebron::appointments
