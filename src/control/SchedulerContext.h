#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "control/ControlState.h"
#include "control/ControlWidgets.h"
#include "control/SchedulerEvents.h"
#include "ui/Platform.h"
#include "ui/Surface.h"

namespace ebron::control {
class HostProperties;
class KeyboardShortcuts;
}  // namespace ebron::control
namespace ebron::grid {
class ScheduleLayout;
class DateNavigation;
class TimeSlots;
}  // namespace ebron::grid
namespace ebron::resources {
class ResourceLists;
class ResourcePickers;
}  // namespace ebron::resources
namespace ebron::appointments {
class AppointmentPlacement;
class AppointmentStatus;
class DayViewInteraction;
class PatientBooking;
}  // namespace ebron::appointments
namespace ebron::panel {
class PatientPanel;
class AppointmentDetails;
}  // namespace ebron::panel
namespace ebron::commands {
class ContextMenus;
class PrintRequests;
}  // namespace ebron::commands
namespace ebron::weekview {
class WeekViewWindow;
}

namespace ebron::control {

/// What every subsystem of the control reaches the rest through: the platform, the widgets,
/// the control-wide and per-slot state, the event sink, the slot helpers and the other
/// subsystems.
class SchedulerContext {
  public:
    explicit SchedulerContext(ui::Platform& platform);
    SchedulerContext(const SchedulerContext&) = delete;
    SchedulerContext& operator=(const SchedulerContext&) = delete;

    ui::Platform& platform() const { return *platform_; }
    ui::Surface& surface() { return surface_; }
    ControlWidgets& widgets() { return *widgets_; }
    ControlState& state() { return state_; }

    /// The host's event sink; events go nowhere until one is set.
    SchedulerEvents& events() { return *events_; }
    void setEvents(SchedulerEvents* sink) { events_ = sink ? sink : &noEvents_; }
    /// Tells the container that a property changed.
    void signal(std::string_view propertyName) { events_->propertyChanged(propertyName); }

    /// The day view of a slot number text ("1" to "10", converted as CInt converts it): 13 for
    /// text that is not a number, 9 for a number outside 1 to 10.
    components::DayView& dayView(std::string_view slotNumber);
    /// The day view of a slot index; 9 outside 0 to 9.
    components::DayView& dayView(int index) { return *widgets_->dvwResource[checkedIndex(index)]; }
    /// The index itself; 9 outside 0 to 9.
    static std::size_t checkedIndex(int index);
    /// The slot index of a slot number text, checked as dayView() checks it.
    int slotIndex(std::string_view slotNumber) const;

    /// The focused slot number text, "1" at start.
    const std::string& focusedSlotText();
    /// The focused slot number as an index; 0 when the text is empty.
    int focusedSlotIndex();
    void setFocusedSlot(int index);
    /// The resource ID the slot shows (its value picker's text), "" for none.
    std::string resourceValue(int index);
    std::string focusedResourceValue() { return resourceValue(focusedSlotIndex()); }

    /// The whole control's enabled state (UserControlEnabled).
    bool enabled() const { return surface_.enabled(); }
    void setEnabled(bool enabled) { surface_.setEnabled(enabled); }

    /// An OK message box with the default caption.
    void message(const std::string& text);

    // The subsystems, set once by the control.
    HostProperties& properties() { return *properties_; }
    KeyboardShortcuts& keyboard() { return *keyboard_; }
    grid::ScheduleLayout& layout() { return *layout_; }
    grid::DateNavigation& dates() { return *dates_; }
    grid::TimeSlots& timeSlots() { return *timeSlots_; }
    resources::ResourceLists& lists() { return *lists_; }
    resources::ResourcePickers& pickers() { return *pickers_; }
    appointments::AppointmentPlacement& placement() { return *placement_; }
    appointments::AppointmentStatus& status() { return *status_; }
    appointments::DayViewInteraction& interaction() { return *interaction_; }
    appointments::PatientBooking& booking() { return *booking_; }
    panel::PatientPanel& patient() { return *patient_; }
    panel::AppointmentDetails& details() { return *details_; }
    commands::ContextMenus& menus() { return *menus_; }
    commands::PrintRequests& printing() { return *printing_; }
    weekview::WeekViewWindow& week() { return *week_; }

  private:
    friend class ctlScheduler;

    ui::Platform* platform_;
    ui::Surface surface_;
    std::unique_ptr<ControlWidgets> widgets_;
    ControlState state_;
    SchedulerEvents noEvents_;
    SchedulerEvents* events_ = &noEvents_;
    ui::TextBox* focus_ = nullptr;

    HostProperties* properties_ = nullptr;
    KeyboardShortcuts* keyboard_ = nullptr;
    grid::ScheduleLayout* layout_ = nullptr;
    grid::DateNavigation* dates_ = nullptr;
    grid::TimeSlots* timeSlots_ = nullptr;
    resources::ResourceLists* lists_ = nullptr;
    resources::ResourcePickers* pickers_ = nullptr;
    appointments::AppointmentPlacement* placement_ = nullptr;
    appointments::AppointmentStatus* status_ = nullptr;
    appointments::DayViewInteraction* interaction_ = nullptr;
    appointments::PatientBooking* booking_ = nullptr;
    panel::PatientPanel* patient_ = nullptr;
    panel::AppointmentDetails* details_ = nullptr;
    commands::ContextMenus* menus_ = nullptr;
    commands::PrintRequests* printing_ = nullptr;
    weekview::WeekViewWindow* week_ = nullptr;
};

}  // namespace ebron::control
