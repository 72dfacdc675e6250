#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "vb/DispatchTable.h"

namespace ebron::control {
class SchedulerContext;
class ctlScheduler;
}  // namespace ebron::control

namespace ebron::commands {

/// The items of both popup menus and the command buttons that pass a request on to the host:
/// appointment search, recall lists, recurrence, the patient and appointment requests about the
/// right-clicked appointment, the legend, tasking and quick scans; and the items that lead to
/// Show Today, the week view and the removal.
class ContextMenus {
  public:
    /// What a request about the right-clicked appointment passes on: the appointment ID and the
    /// patient EID of its identity string, untrimmed.
    struct AppointmentIdentity {
        std::string appointmentId;
        std::string patientEid;
    };

    /// Connects the items and buttons it owns.
    explicit ContextMenus(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// Both "Search Appointments" items: raise AppointmentSearch with the focused slot number.
    void mnoSearchAppointments_Click();
    void mnoSearchAppointmentsApp_Click();
    /// Raises AddEditRecurrence with the right-clicked appointment's identity string as stored
    /// ("" before any appointment menu was opened) and the focused slot number.
    void mnoAddEditRecurrenceApp_Click();

    /// The right-clicked appointment's identity for a request about it; none, after showing
    /// "Error: Appointment information is blank" or "Error: Patient ID is blank", when it has
    /// no identity string (or no appointment was right-clicked yet) or no patient.
    std::optional<AppointmentIdentity> rightClickedIdentity();

  private:
    /// A patient request: the event with the right-clicked appointment's patient EID.
    void patientRequest(const std::function<void(const std::string& patientEid)>& raise);
    /// A quick-scan button, scan number 1 to 3.
    void quickScan(std::int16_t scanNumber);

    control::SchedulerContext& ctx_;
};

}  // namespace ebron::commands
