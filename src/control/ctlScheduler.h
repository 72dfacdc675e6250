#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/SchedulerContext.h"
#include "control/SchedulerEvents.h"
#include "vb/DispatchTable.h"
#include "vb/Object.h"

namespace ebron::control {

/// The scheduler control: ten resource day schedules side by side, the patient panel, the
/// appointment details, two popup menus and a week window. A host creates one, sets an event
/// sink, pushes its lists, templates, appointments and patient, and answers the events. The
/// typed interface is grouped by subsystem (layout(), pickers(), ...); every member is also
/// reachable by its VB name through invoke(), get(), set() and call().
class ctlScheduler : public vb::Object {
  public:
    /// Creates the widgets in their designer state and runs UserControl_Initialize.
    explicit ctlScheduler(ui::Platform& platform);
    ~ctlScheduler() override;
    ctlScheduler(const ctlScheduler&) = delete;
    ctlScheduler& operator=(const ctlScheduler&) = delete;

    /// The host's event sink (null for none). The control does not own it.
    void setEvents(SchedulerEvents* sink) { ctx_->setEvents(sink); }

    SchedulerContext& context() { return *ctx_; }
    ControlWidgets& widgets() { return ctx_->widgets(); }
    ControlState& state() { return ctx_->state(); }

    // The typed interface of each subsystem.
    HostProperties& properties() { return ctx_->properties(); }
    KeyboardShortcuts& keyboard() { return ctx_->keyboard(); }
    grid::ScheduleLayout& layout() { return ctx_->layout(); }
    grid::DateNavigation& dates() { return ctx_->dates(); }
    grid::TimeSlots& timeSlots() { return ctx_->timeSlots(); }
    resources::ResourceLists& lists() { return ctx_->lists(); }
    resources::ResourcePickers& pickers() { return ctx_->pickers(); }
    appointments::AppointmentPlacement& placement() { return ctx_->placement(); }
    appointments::AppointmentStatus& status() { return ctx_->status(); }
    appointments::DayViewInteraction& interaction() { return ctx_->interaction(); }
    appointments::PatientBooking& booking() { return ctx_->booking(); }
    panel::PatientPanel& patient() { return ctx_->patient(); }
    panel::AppointmentDetails& details() { return ctx_->details(); }
    commands::ContextMenus& menus() { return ctx_->menus(); }
    commands::PrintRequests& printing() { return ctx_->printing(); }
    weekview::WeekViewWindow& week() { return ctx_->week(); }

    /// The day view of slot number "1" to "10".
    std::shared_ptr<components::DayView> GetDayView(const std::string& strResourceNumber);
    /// Initialises the control-wide state and the fixed picker entries; run at creation.
    void UserControl_Initialize();

    // Late binding.
    std::string typeName() const override { return "ctlScheduler"; }
    vb::Variant invoke(std::string_view name, vb::CallKind kind,
                       std::vector<vb::Variant>& args) override;
    vb::Variant get(std::string_view name, std::vector<vb::Variant> index = {});
    void set(std::string_view name, vb::Variant value, std::vector<vb::Variant> index = {});
    vb::Variant call(std::string_view name, std::vector<vb::Variant> args = {});

    /// Every member of _ctlScheduler by name.
    static const vb::DispatchTable<ctlScheduler>& dispatchTable();

  private:
    std::unique_ptr<SchedulerContext> ctx_;
    std::unique_ptr<HostProperties> properties_;
    std::unique_ptr<KeyboardShortcuts> keyboard_;
    std::unique_ptr<grid::ScheduleLayout> layout_;
    std::unique_ptr<grid::DateNavigation> dates_;
    std::unique_ptr<grid::TimeSlots> timeSlots_;
    std::unique_ptr<resources::ResourceLists> lists_;
    std::unique_ptr<resources::ResourcePickers> pickers_;
    std::unique_ptr<appointments::AppointmentPlacement> placement_;
    std::unique_ptr<appointments::AppointmentStatus> status_;
    std::unique_ptr<appointments::DayViewInteraction> interaction_;
    std::unique_ptr<appointments::PatientBooking> booking_;
    std::unique_ptr<panel::PatientPanel> patient_;
    std::unique_ptr<panel::AppointmentDetails> details_;
    std::unique_ptr<commands::ContextMenus> menus_;
    std::unique_ptr<commands::PrintRequests> printing_;
    std::unique_ptr<weekview::WeekViewWindow> week_;
};

}  // namespace ebron::control
