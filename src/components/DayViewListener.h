#pragma once

#include <cstdint>

#include "components/PVAppointment.h"
#include "vb/DateTime.h"

namespace ebron::components {

class DayView;

/// Receives a day view's notifications, synchronously; a handler may call back into the day
/// view, CancelAction included.
class DayViewListener {
public:
    virtual ~DayViewListener() = default;

    virtual void click(DayView&) {}
    /// button 1 left, 2 right, 4 middle; x and y in twips.
    virtual void mouseUp(DayView&, std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/,
                         float /*y*/) {}
    virtual void dblClick(DayView&) {}
    virtual void selectionChange(DayView&) {}
    /// The first selected time slot's start on the displayed date.
    virtual void timeSlotSelect(DayView&, vb::DateTime /*start*/) {}
    virtual void appointmentAdded(DayView&, const AppointmentRef&) {}
    virtual void beforeRemove(DayView&, const AppointmentRef&) {}
    virtual void afterResize(DayView&, const AppointmentRef&) {}
    virtual void beforeDrag(DayView&, const AppointmentRef&) {}
    virtual void afterDrag(DayView&, const AppointmentRef&) {}
    virtual void dateChange(DayView&, vb::DateTime /*previous*/) {}
    /// The first visible time on the displayed date.
    virtual void topTimeChange(DayView&, vb::DateTime /*top*/) {}
    /// The two rejected notifications: typing into empty time, editing a text in place.
    virtual void beforeNewAppointment(DayView&) {}
    virtual void beforeEditAppointment(DayView&, const AppointmentRef&) {}
};

}  // namespace ebron::components
