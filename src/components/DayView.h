#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "components/AppointmentSet.h"
#include "components/DayViewGeometry.h"
#include "components/DayViewListener.h"
#include "ui/Widget.h"
#include "vb/Object.h"

namespace ebron::components {

/// One run of painted minutes of one colour, as times of day.
struct ColorRun {
    vb::DateTime from;  // first minute
    vb::DateTime to;    // last minute
    std::int32_t color;
};

/// Our day view: one date divided into time slots, painted time ranges, a time-slot selection,
/// and an appointment set. Code changes report nothing, except a new CurrentDate (DateChange)
/// and AppointmentSet::remove (BeforeRemove); user gestures raise their notifications in order.
class DayView : public ui::Widget, public vb::Object {
  public:
    static constexpr std::int32_t openSlotColor = 16777215;  // white
    static constexpr std::int32_t shadedColor = 12632256;    // outside business hours, #C0C0C0

    /// `index` is the slot index 0..9 of a slot's day view; `weekPosition` the day 0..6 of a
    /// week view's day view (-1 for a slot's).
    DayView(ui::Surface& surface, std::string name, int index, int weekPosition = -1);

    ui::WidgetKind kind() const override { return ui::WidgetKind::Component; }
    std::string typeName() const override { return "PVDayView"; }
    vb::Variant invoke(std::string_view name, vb::CallKind kind,
                       std::vector<vb::Variant>& args) override;

    int weekPosition() const { return weekPosition_; }
    /// The container's Tag: a string the control keeps with the day view.
    const std::string& tag() const { return tag_; }
    void setTag(std::string v);

    void setListener(DayViewListener* listener) { listener_ = listener; }

    /// The displayed date, without time of day. Writing another date raises DateChange with the
    /// previous one; writing the date shown raises nothing.
    vb::DateTime currentDate() const { return currentDate_; }
    void setCurrentDate(vb::DateTime date);

    /// 0 = 60, 1 = 30, 2 = 15, 3 = 10, 4 = 5 minutes per time slot; 380 for another code.
    /// Changing it clears the time-slot selection.
    int increments() const { return increments_; }
    void setIncrements(int code);
    int intervalMinutes() const;
    int slotsPerDay() const { return 1440 / intervalMinutes(); }

    /// Times of day; 8:00 AM and 5:00 PM unless set. An end at midnight means the end of the day.
    vb::DateTime businessHoursBegin() const { return businessBegin_; }
    void setBusinessHoursBegin(vb::DateTime t);
    vb::DateTime businessHoursEnd() const { return businessEnd_; }
    void setBusinessHoursEnd(vb::DateTime t);

    /// The first visible time, a time of day (8:00 AM unless set). Reports nothing.
    vb::DateTime topIndex() const { return topIndex_; }
    void setTopIndex(vb::DateTime t);

    /// Whether the time slot holding the time of day of t is selected; writing selects or
    /// deselects that one slot. Reports nothing.
    bool timeSlotSelected(vb::DateTime t) const;
    void setTimeSlotSelected(vb::DateTime t, bool selected);
    /// Starts of the selected time slots on the displayed date, in time order.
    std::vector<vb::DateTime> selectedTimeSlots() const;

    /// The open-slot colour (white unless set).
    std::int32_t slotColor() const { return slotColor_; }
    void setSlotColor(std::int32_t c);
    /// Paints every minute from the time of day of `from` to that of `to`, both included
    /// (nothing when `to` is earlier). Reports nothing.
    void setRangeColor(vb::DateTime from, vb::DateTime to, std::int32_t color);
    int colorMode() const { return colorMode_; }
    void setColorMode(int v);
    /// The painted colour of a minute of the day [0, 1439], or none.
    std::optional<std::int32_t> minuteColor(int minute) const;
    std::vector<ColorRun> colorRuns() const;
    /// The colour a time slot is drawn in: its first minute's, else open or shaded.
    std::int32_t timeSlotColor(int slot) const;

    std::int32_t scheduleActive() const { return scheduleActive_; }
    void setScheduleActive(std::int32_t v);

    /// Rejects the user action whose notification is being handled.
    void cancelAction() { cancelled_ = true; }

    AppointmentSet& appointmentSet() { return appointments_; }
    const AppointmentSet& appointmentSet() const { return appointments_; }
    /// The appointment set as a host receives it (shares ownership with the day view).
    std::shared_ptr<AppointmentSet> appointmentSetRef();

    /// Pixels of the day view with the platform's twips per pixel.
    DayViewGeometry geometry() const;
    /// The pixel centre of an appointment's box, or of the time slot holding a time of day.
    std::optional<std::pair<int, int>> pointOfAppointment(std::int32_t key) const;
    std::optional<std::pair<int, int>> pointOfTime(vb::DateTime t) const;

    // User gestures. Each is a user operation: nothing while the control is disabled (then
    // false); false too when it cannot be done (no appointment of that key).
    bool userClick(std::int16_t button, std::int16_t shift, int x, int y);
    bool userDoubleClick(std::int16_t button, std::int16_t shift, int x, int y);
    bool userSelectTimeSlots(vb::DateTime first, int count);
    bool userSelectAppointment(std::int32_t key);
    bool userDrag(std::int32_t key, DayView& target, vb::DateTime start);
    bool userResize(std::int32_t key, std::optional<vb::DateTime> start,
                    std::optional<vb::DateTime> end);
    bool userRemove(std::int32_t key);
    bool userNavigate(int days);
    bool userNavigateTo(vb::DateTime date);
    bool userScroll(vb::DateTime top);
    bool userNewAppointment(vb::DateTime start);
    bool userEditAppointment(std::int32_t key);

    /// Tells views that something changed (the appointment set and its appointments call it).
    void notifyChanged() { changed(); }

  private:
    friend class AppointmentSet;
    /// Runs a notification with a fresh cancel flag; true when the handler cancelled.
    template <class F>
    bool raise(F&& notify);
    /// Click, then MouseUp in twips: the notifications every click raises.
    void raiseClick(std::int16_t button, std::int16_t shift, int x, int y);
    int slotOf(vb::DateTime t) const;
    static int minuteOfDay(vb::DateTime t);
    /// The geometry, computed again only after a change or with other twips per pixel.
    const DayViewGeometry& cachedGeometry() const;

    int weekPosition_;
    std::string tag_;
    DayViewListener* listener_ = nullptr;
    vb::DateTime currentDate_;
    int increments_ = 1;
    vb::DateTime businessBegin_;
    vb::DateTime businessEnd_;
    vb::DateTime topIndex_;
    std::set<int> selectedSlots_;
    std::int32_t slotColor_ = openSlotColor;
    std::array<std::int32_t, 1440> minuteColors_{};  // -1 for unpainted
    int colorMode_ = 0;
    std::int32_t scheduleActive_ = 0;
    bool cancelled_ = false;
    AppointmentSet appointments_;
    mutable std::optional<DayViewGeometry> geometry_;  // reset by every change
    mutable std::pair<float, float> geometryTwipsPerPixel_{};
};

template <class F>
bool DayView::raise(F&& notify) {
    if (!listener_) return false;
    // Notifications nest: a handler's own CancelAction must not leak into the outer one.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restore{cancelled_, cancelled_};
    cancelled_ = false;
    notify(*listener_);
    return cancelled_;
}

}  // namespace ebron::components
