#pragma once

#include <cstdint>
#include <string>

#include "components/DayView.h"
#include "components/DayViewListener.h"
#include "vb/DateTime.h"
#include "vb/DispatchTable.h"
#include "vb/Variant.h"

namespace ebron::control {
class SchedulerContext;
class ctlScheduler;
}  // namespace ebron::control

namespace ebron::appointments {

/// The control's answer to every notification of its ten day views: the focused slot, the two
/// popup menus, loading an appointment into the detail panel, asking the host before and after
/// each removal, resize and drag, reversing what it does not allow, and reloading a slot whose
/// date changed.
class DayViewInteraction : public components::DayViewListener {
  public:
    /// Listens to every slot's day view.
    explicit DayViewInteraction(control::SchedulerContext& context);
    ~DayViewInteraction() override;
    DayViewInteraction(const DayViewInteraction&) = delete;
    DayViewInteraction& operator=(const DayViewInteraction&) = delete;

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// Loads the focused slot's selected appointment into the detail panel, disables the
    /// control and raises AppointmentSelected; with none selected it only forgets the last
    /// appointment type.
    void cmdLoad_Click();
    /// Empties the additional information unless the detail panel holds the key of the focused
    /// slot's selected appointment.
    vb::Variant ClearAdditionalAppInfoOnSelect();
    /// Removes the right-clicked appointment's key from the focused slot, which asks the user;
    /// nothing before any appointment menu was opened.
    void mnoDeleteApp_Click();

    // The day views' notifications.
    void click(components::DayView& dv) override;
    void mouseUp(components::DayView& dv, std::int16_t button, std::int16_t shift, float x,
                 float y) override;
    void dblClick(components::DayView& dv) override;
    void selectionChange(components::DayView& dv) override;
    void timeSlotSelect(components::DayView& dv, vb::DateTime start) override;
    void appointmentAdded(components::DayView& dv, const components::AppointmentRef& a) override;
    void beforeRemove(components::DayView& dv, const components::AppointmentRef& a) override;
    void afterResize(components::DayView& dv, const components::AppointmentRef& a) override;
    void beforeDrag(components::DayView& dv, const components::AppointmentRef& a) override;
    void afterDrag(components::DayView& dv, const components::AppointmentRef& a) override;
    void dateChange(components::DayView& dv, vb::DateTime previous) override;
    void topTimeChange(components::DayView& dv, vb::DateTime top) override;
    void beforeNewAppointment(components::DayView& dv) override;
    void beforeEditAppointment(components::DayView& dv,
                               const components::AppointmentRef& a) override;

  private:
    /// "Error(N-what): this appointment has lost index" for slot index i.
    void lostIndex(int index, const char* what);
    /// Disables the control, loads the appointment and leaves the event to the caller.
    void handOver(const components::AppointmentRef& a);
    /// Puts a copy of the dragged appointment, with its identity and status colour, back into
    /// the slot the drag began in.
    void putBackDragged();

    control::SchedulerContext& ctx_;
    /// Between BeforeDrag and the addition of the dropped appointment.
    bool dropPending_ = false;
};

}  // namespace ebron::appointments
