/*
 * Builds the scheduler control and lets callers reach its members by name. The constructor makes
 * one context, creates each subsystem against it and enters a pointer to it there, so that
 * subsystems find one another through the context; the start-up state is set last. Calls by name
 * pass through get(), set() or call() to invoke(), which looks the name up in one table shared by
 * all controls and runs the handler on this control. The subsystems add their own entries to that
 * table.
 */
#include "control/ctlScheduler.h"

#include "appointments/AppointmentPlacement.h"
#include "appointments/AppointmentStatus.h"
#include "appointments/DayViewInteraction.h"
#include "appointments/PatientBooking.h"
#include "commands/ContextMenus.h"
#include "commands/PrintRequests.h"
#include "control/HostProperties.h"
#include "control/KeyboardShortcuts.h"
#include "grid/DateNavigation.h"
#include "grid/ScheduleLayout.h"
#include "grid/TimeSlots.h"
#include "panel/AppointmentDetails.h"
#include "panel/PatientPanel.h"
#include "resources/ResourceLists.h"
#include "resources/ResourcePickers.h"
#include "weekview/WeekViewWindow.h"

namespace ebron::control {

namespace {
// The owner keeps the object alive and the context gets a plain pointer. That pointer is set only
// after T's constructor has returned, so a constructor can reach subsystems installed earlier
// through the context, but not itself or later ones.
template <class T>
T* install(std::unique_ptr<T>& owner, T*& slot, SchedulerContext& ctx) {
    owner = std::make_unique<T>(ctx);
    slot = owner.get();
    return slot;
}
}  // namespace

ctlScheduler::ctlScheduler(ui::Platform& platform)
    : ctx_(std::make_unique<SchedulerContext>(platform)) {
    SchedulerContext& c = *ctx_;
    install(properties_, c.properties_, c);
    install(keyboard_, c.keyboard_, c);
    install(layout_, c.layout_, c);
    install(dates_, c.dates_, c);
    install(timeSlots_, c.timeSlots_, c);
    install(lists_, c.lists_, c);
    install(pickers_, c.pickers_, c);
    install(placement_, c.placement_, c);
    install(status_, c.status_, c);
    install(interaction_, c.interaction_, c);
    install(booking_, c.booking_, c);
    install(patient_, c.patient_, c);
    install(details_, c.details_, c);
    install(menus_, c.menus_, c);
    install(printing_, c.printing_, c);
    install(week_, c.week_, c);
    // Runs last, when the context already holds the pointers of all subsystems.
    UserControl_Initialize();
}

// Members are destroyed in reverse order of declaration. ctx_ is declared first, so the context
// outlives the subsystems built on it.
ctlScheduler::~ctlScheduler() = default;

// The number is text counted from 1, so "3" gives the view at index 2. The caller shares ownership
// of the view.
std::shared_ptr<components::DayView> ctlScheduler::GetDayView(
    const std::string& strResourceNumber) {
    return ctx_->widgets().dvwResource[ctx_->slotIndex(strResourceNumber)];
}

void ctlScheduler::UserControl_Initialize() {
    SchedulerContext& c = *ctx_;
    ControlState& s = c.state();
    ControlWidgets& w = c.widgets();
    c.platform().initCommonControls();
    s.dragInProgress = false;
    s.loading = false;
    // ScheduleLayout::ModifySchedules divides this width until ResizeControl stores a measured
    // one. Five schedules give 14990 / 5 - 4 * 5 = 2978 each.
    s.availableWidth = 14990;
    // Built, not assigned from a literal: GCC 12 warns falsely (-Wrestrict) on the literal here.
    s.imagingEnabled = std::string(1, 'N');
    // This method can also be called by name later. Clearing keeps the five increments from
    // doubling, and such a call also drops whatever the resource pickers hold by then.
    for (int i = 0; i < slotCount; ++i) {
        w.cmbResourceValue[i]->clear();
        w.cmbResource[i]->clear();
        w.cmbDayIncrement[i]->clear();
        for (const char* minutes : {"5", "10", "15", "30", "60"})
            w.cmbDayIncrement[i]->addItem(minutes);
    }
    // Emptied first, so that a second run still leaves exactly "1" to "5".
    w.cmbNumOfSchedules->clear();
    for (const char* count : {"1", "2", "3", "4", "5"}) w.cmbNumOfSchedules->addItem(count);
    s.photoShown = false;
}

const vb::DispatchTable<ctlScheduler>& ctlScheduler::dispatchTable() {
    // Built once, on first use, and shared by all controls, so no handler may capture a particular
    // control; each gets it as its first argument.
    static const vb::DispatchTable<ctlScheduler> table = [] {
        using vb::Param;
        using vb::ParamType;
        using vb::Variant;
        using Args = std::vector<Variant>;
        vb::DispatchTable<ctlScheduler> t;
        t.method("GetDayView", {{"strResourceNumber", ParamType::String, true}},
                 [](ctlScheduler& c, Args& a) { return Variant(c.GetDayView(a[0].string())); });
        t.method("UserControl_Initialize", {}, [](ctlScheduler& c, Args&) {
            c.UserControl_Initialize();
            return Variant();
        });
        // The handlers outlive this builder, so they capture the member pointer by value; only the
        // helper itself refers to the local table.
        auto colour = [&t](const char* name, std::int32_t ControlState::*field) {
            t.property(
                name, ParamType::Long,
                [field](ctlScheduler& c, Args&) { return Variant(c.state().*field); },
                [field](ctlScheduler& c, Args& a) {
                    c.state().*field = a[0].longValue();
                    return Variant();
                });
        };
        colour("ccCancelled", &ControlState::ccCancelled);
        colour("ccConfirmed", &ControlState::ccConfirmed);
        colour("ccCheckedIn", &ControlState::ccCheckedIn);
        colour("ccCheckedOut", &ControlState::ccCheckedOut);
        colour("ccNoShow", &ControlState::ccNoShow);
        colour("ccScheduled", &ControlState::ccScheduled);
        t.property(
            "intResourceCount", ParamType::Integer,
            [](ctlScheduler& c, Args&) { return Variant(c.state().intResourceCount); },
            [](ctlScheduler& c, Args& a) {
                c.state().intResourceCount = a[0].integer();
                return Variant();
            });
        HostProperties::declare(t);
        KeyboardShortcuts::declare(t);
        grid::ScheduleLayout::declare(t);
        grid::DateNavigation::declare(t);
        grid::TimeSlots::declare(t);
        resources::ResourceLists::declare(t);
        resources::ResourcePickers::declare(t);
        appointments::AppointmentPlacement::declare(t);
        appointments::AppointmentStatus::declare(t);
        appointments::DayViewInteraction::declare(t);
        appointments::PatientBooking::declare(t);
        panel::PatientPanel::declare(t);
        panel::AppointmentDetails::declare(t);
        commands::ContextMenus::declare(t);
        commands::PrintRequests::declare(t);
        weekview::WeekViewWindow::declare(t);
        return t;
    }();
    return table;
}

// The caller's own vector is handed on, so changes a handler makes to its elements are visible to
// the caller.
vb::Variant ctlScheduler::invoke(std::string_view name, vb::CallKind kind,
                                 std::vector<vb::Variant>& args) {
    return dispatchTable().invoke(*this, name, kind, args);
}

vb::Variant ctlScheduler::get(std::string_view name, std::vector<vb::Variant> index) {
    return invoke(name, vb::CallKind::Get, index);
}

void ctlScheduler::set(std::string_view name, vb::Variant value, std::vector<vb::Variant> index) {
    // The new value travels as the last argument, after any indexes: index {i} and value v become
    // {i, v}. Without an index it is a[0], where the colour setters read it.
    index.push_back(std::move(value));
    invoke(name, vb::CallKind::Let, index);
}

// Works on its own copy of the arguments, so a caller that needs elements changed by the method
// must use invoke() instead.
vb::Variant ctlScheduler::call(std::string_view name, std::vector<vb::Variant> args) {
    return invoke(name, vb::CallKind::Method, args);
}

}  // namespace ebron::control
