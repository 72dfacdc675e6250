/*
 * Declares the bridge between the host's named properties and the control. The members work on
 * widgets, day views and state that the context owns, and the object keeps no copy of their
 * values. A property added here becomes reachable by the host only once declare() registers it as
 * well.
 */
#pragma once

#include <cstdint>
#include <string>

#include "vb/DateTime.h"
#include "vb/DispatchTable.h"
#include "vb/Variant.h"

namespace ebron::components {
class DayView;
}
namespace ebron::ui {
class DropDownList;
}

namespace ebron::control {

class SchedulerContext;
class ctlScheduler;

/// The host's per-slot property families (slot number n from 1 to 10) and the control-wide
/// settings. Writes run the choice handling of the widget they select, then signal the change.
class HostProperties {
  public:
    // Stores a reference, so the context must outlive this object.
    explicit HostProperties(SchedulerContext& context) : ctx_(context) {}

    // Static because the table is filled without a control at hand; the control arrives with each
    // call.
    static void declare(vb::DispatchTable<ctlScheduler>& table);

    // Slot families.
    void setResourceCatType(int n, const std::string& value);
    void setResource(int n, const std::string& value);
    std::string DayIncrement(int n);
    void setDayIncrement(int n, const std::string& value);
    std::string ResourceValue(int n);
    // Sets the value list by its text, whereas setResourceValueListIndex() sets the same list by
    // position.
    void setResourceValue(int n, const std::string& value);
    std::string ResourceValueListIndex(int n);
    void setResourceValueListIndex(int n, const std::string& value);
    std::string ResourceListIndex(int n);
    void setResourceListIndex(int n, const std::string& value);
    bool ResourceTimeSlotSelected(int n, vb::DateTime timeSlot);
    // The only slot setter with an extra argument: timeSlot picks the entry and selected is the
    // value assigned.
    void setResourceTimeSlotSelected(int n, vb::DateTime timeSlot, bool selected);
    vb::Variant ResourceTopIndex(int n);
    void setResourceTopIndex(int n, const vb::Variant& value);
    vb::Variant ResourceDate(int n);
    // value must be something vb::cdate() can convert; otherwise the view keeps its date.
    void setResourceDate(int n, const vb::Variant& value);

    // Control-wide members.
    void setNumOfSchedules(const std::string& value);
    void setImagingEnabled(const std::string& value);
    void setClearCommentsEnabled(const std::string& value);
    std::string TaskingEnabled();
    void setTaskingEnabled(const std::string& value);
    std::string PhotoServerUsed();
    void setPhotoServerUsed(const std::string& value);
    std::string PhotoServerPath();
    void setPhotoServerPath(const std::string& value);
    std::string PhotoImageId();
    void setPhotoImageId(const std::string& value);
    std::string PhotoSaveLoc();
    void setPhotoSaveLoc(const std::string& value);
    bool UserControlEnabled();
    void setUserControlEnabled(bool value);
    std::string ResourceNumber();
    std::string AppointmentTypeID();

  private:
    /// The slot index of slot number n; 9 outside 1 to 10.
    static int slot(int n);
    components::DayView& dayView(int n);
    // field must be a member of the context's state, and signal the name under which the host
    // knows the property.
    void setStored(std::string& field, const std::string& value, const char* signal);

    SchedulerContext& ctx_;
};

}  // namespace ebron::control
