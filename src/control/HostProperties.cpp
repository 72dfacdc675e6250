/*
 * Carries the host's property reads and writes to the widgets, day views and stored state behind
 * SchedulerContext. declare() registers the members under the names the host uses; a registered
 * body receives the control as its argument and finds the HostProperties object through
 * properties(), so the table holds no particular control. Slot numbers count from 1 on the host's
 * side, and slot() turns them into array indexes from 0. Where a setter signals, it does so after
 * the write, so a failed check or conversion announces no change.
 */
#include "control/HostProperties.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/Convert.h"
#include "vb/VbError.h"

namespace ebron::control {

namespace {
// Puts the slot number between the two name parts: numbered("Resource", 3, "Value") gives
// "Resource3Value". The signalled names built here must stay in step with those declare()
// registers.
std::string numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}
}  // namespace

// The check comes before the subtraction and before an array is touched, because operator[] on
// std::array does not check its index. Number 1 gives index 0 and 10 gives 9, while 0 throws.
int HostProperties::slot(int n) {
    if (n < 1 || n > slotCount) throw vb::VbError(vb::err::SubscriptOutOfRange);
    return n - 1;
}

// slot() returns an int, so this selects the context's overload for indexes and not the one that
// parses slot number text.
components::DayView& HostProperties::dayView(int n) {
    return ctx_.dayView(slot(n));
}

// The write ends at the widget here and in setResource(); neither sends a change signal itself,
// unlike setDayIncrement() below.
void HostProperties::setResourceCatType(int n, const std::string& value) {
    ctx_.widgets().cmbResourceCatType[slot(n)]->setText(value);
}

void HostProperties::setResource(int n, const std::string& value) {
    ctx_.widgets().cmbResource[slot(n)]->setText(value);
}

std::string HostProperties::DayIncrement(int n) {
    return ctx_.widgets().cmbDayIncrement[slot(n)]->text();
}

void HostProperties::setDayIncrement(int n, const std::string& value) {
    ctx_.widgets().cmbDayIncrement[slot(n)]->setText(value);
    // The name tells the container which slot changed, for example "DayIncrement4" for n = 4.
    ctx_.signal(numbered("DayIncrement", n, ""));
}

std::string HostProperties::ResourceValue(int n) {
    return ctx_.widgets().cmbResourceValue[slot(n)]->text();
}

void HostProperties::setResourceValue(int n, const std::string& value) {
    ctx_.widgets().cmbResourceValue[slot(n)]->setText(value);
    ctx_.signal(numbered("Resource", n, "Value"));
}

// The index travels as text because declare() registers the property as a String, so position 2 is
// returned as "2".
std::string HostProperties::ResourceValueListIndex(int n) {
    return std::to_string(ctx_.widgets().cmbResourceValue[slot(n)]->listIndex());
}

void HostProperties::setResourceValueListIndex(int n, const std::string& value) {
    ui::DropDownList& list = *ctx_.widgets().cmbResourceValue[slot(n)];
    // The slot is checked first and the text converted next, both before the list changes. Text
    // that cint() rejects therefore leaves the selection as it was and sends no signal.
    list.setListIndex(vb::cint(vb::Variant(value)));
    // The value list's index signals under the resource list's name.
    ctx_.signal(numbered("Resource", n, "ListIndex"));
}

std::string HostProperties::ResourceListIndex(int n) {
    return std::to_string(ctx_.widgets().cmbResource[slot(n)]->listIndex());
}

// Selects by position in the list that setResource() sets by text. The position arrives as text,
// so "2" becomes the number 2 before it reaches the list.
void HostProperties::setResourceListIndex(int n, const std::string& value) {
    ui::DropDownList& list = *ctx_.widgets().cmbResource[slot(n)];
    list.setListIndex(vb::cint(vb::Variant(value)));
    ctx_.signal(numbered("Resource", n, "ListIndex"));
}

bool HostProperties::ResourceTimeSlotSelected(int n, vb::DateTime timeSlot) {
    return dayView(n).timeSlotSelected(timeSlot);
}

void HostProperties::setResourceTimeSlotSelected(int n, vb::DateTime timeSlot, bool selected) {
    dayView(n).setTimeSlotSelected(timeSlot, selected);
    // The signal identifies the slot but not the time slot; a listener that needs the new state
    // has to read the property with a time of its own.
    ctx_.signal(numbered("Resource", n, "TimeSlotSelected"));
}

vb::Variant HostProperties::ResourceTopIndex(int n) {
    return vb::Variant(dayView(n).topIndex());
}

void HostProperties::setResourceTopIndex(int n, const vb::Variant& value) {
    // The top position is set as a date value and not as a row number. The conversion runs before
    // the view is changed, so a value cdate() rejects moves nothing.
    dayView(n).setTopIndex(vb::cdate(value));
    ctx_.signal(numbered("Resource", n, "TopIndex"));
}

vb::Variant HostProperties::ResourceDate(int n) {
    return vb::Variant(dayView(n).currentDate());
}

void HostProperties::setResourceDate(int n, const vb::Variant& value) {
    // The host may pass any Variant that cdate() can convert; the view itself receives a date.
    dayView(n).setCurrentDate(vb::cdate(value));
    ctx_.signal(numbered("Resource", n, "Date"));
}

void HostProperties::setNumOfSchedules(const std::string& value) {
    ctx_.widgets().cmbNumOfSchedules->setText(value);
}

void HostProperties::setImagingEnabled(const std::string& value) {
    // The text is stored as given, but only an exact "Y" shows the three buttons. Any other value,
    // including "y" and "true", hides them.
    ctx_.state().imagingEnabled = value;
    const bool show = value == "Y";
    for (const char* name : {"cmdQuickScan", "cmdQuickScanI1", "cmdQuickScanI2"})
        ctx_.widgets().button(name).setVisible(show);
}

void HostProperties::setClearCommentsEnabled(const std::string& value) {
    // Keeps a flag instead of the text: "Y" gives true and everything else false.
    ctx_.state().clearComments = value == "Y";
}

std::string HostProperties::TaskingEnabled() {
    return ctx_.state().taskingEnabled;
}

void HostProperties::setTaskingEnabled(const std::string& value) {
    ctx_.state().taskingEnabled = value;
    // This setting uses "true" in lower case, not the "Y" of the imaging setting. Other values are
    // stored and signalled but leave the button's visibility as it is.
    if (value == "true") ctx_.widgets().button("cmdTasking").setVisible(true);
    ctx_.signal("TaskingEnabled");
}

// The common write path of the photo settings. field refers to a member of the control's state, so
// the assignment is the actual store; signalling afterwards lets a listener that reads the
// property back get the new value.
void HostProperties::setStored(std::string& field, const std::string& value, const char* signal) {
    field = value;
    ctx_.signal(signal);
}

std::string HostProperties::PhotoServerUsed() {
    return ctx_.state().photoServerUsed;
}
void HostProperties::setPhotoServerUsed(const std::string& value) {
    setStored(ctx_.state().photoServerUsed, value, "PhotoServerUsed");
}
std::string HostProperties::PhotoServerPath() {
    return ctx_.state().photoServerPath;
}
void HostProperties::setPhotoServerPath(const std::string& value) {
    setStored(ctx_.state().photoServerPath, value, "PhotoServerPath");
}
std::string HostProperties::PhotoImageId() {
    return ctx_.state().photoImageId;
}
void HostProperties::setPhotoImageId(const std::string& value) {
    setStored(ctx_.state().photoImageId, value, "PhotoImageId");
}
std::string HostProperties::PhotoSaveLoc() {
    return ctx_.state().photoSaveLoc;
}
void HostProperties::setPhotoSaveLoc(const std::string& value) {
    setStored(ctx_.state().photoSaveLoc, value, "PhotoSaveLoc");
}

bool HostProperties::UserControlEnabled() {
    return ctx_.enabled();
}

// The enabled state belongs to the surface. KeyboardShortcuts::FocusControl() switches the same
// state on through the context, without the signal sent here.
void HostProperties::setUserControlEnabled(bool value) {
    ctx_.setEnabled(value);
    ctx_.signal("UserControlEnabled");
}

// Returns the focused slot as text counted from 1, the same numbering the slot families use.
std::string HostProperties::ResourceNumber() {
    return ctx_.focusedSlotText();
}

std::string HostProperties::AppointmentTypeID() {
    return ctx_.state().lastAppointmentType;
}

// The bodies stored here run long after this function has returned, so they capture by value
// whatever they need: the slot number, the accessor and the member pointers.
void HostProperties::declare(vb::DispatchTable<ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    // Captures nothing, so the bodies can hold copies of it and look up the properties object of
    // whichever control they are called for.
    auto props = [](ctlScheduler& c) -> HostProperties& { return c.properties(); };
    // An empty body, passed in place of the getter of a write-only property or the setter of a
    // read-only one.
    const vb::Body<ctlScheduler> none;

    // Counts from 1 because n is used both in the registered name and as the argument of the
    // members, which subtract 1 in slot(). The pass for n = 3 registers "ResourceCatType3",
    // "Resource3", "Resource3Value" and the rest of that slot's family.
    for (int n = 1; n <= slotCount; ++n) {
        const std::string N = std::to_string(n);
        // Without index parameters, the value being assigned is a[0].
        t.property("ResourceCatType" + N, ParamType::String, none, [=](ctlScheduler& c, Args& a) {
            props(c).setResourceCatType(n, a[0].string());
            return Variant();
        });
        t.property("Resource" + N, ParamType::String, none, [=](ctlScheduler& c, Args& a) {
            props(c).setResource(n, a[0].string());
            return Variant();
        });
        t.property(
            "DayIncrement" + N, ParamType::String,
            [=](ctlScheduler& c, Args&) { return Variant(props(c).DayIncrement(n)); },
            [=](ctlScheduler& c, Args& a) {
                props(c).setDayIncrement(n, a[0].string());
                return Variant();
            });
        t.property(
            "Resource" + N + "Value", ParamType::String,
            [=](ctlScheduler& c, Args&) { return Variant(props(c).ResourceValue(n)); },
            [=](ctlScheduler& c, Args& a) {
                props(c).setResourceValue(n, a[0].string());
                return Variant();
            });
        t.property(
            "Resource" + N + "ValueListIndex", ParamType::String,
            [=](ctlScheduler& c, Args&) { return Variant(props(c).ResourceValueListIndex(n)); },
            [=](ctlScheduler& c, Args& a) {
                props(c).setResourceValueListIndex(n, a[0].string());
                return Variant();
            });
        t.property(
            "Resource" + N + "ListIndex", ParamType::String,
            [=](ctlScheduler& c, Args&) { return Variant(props(c).ResourceListIndex(n)); },
            [=](ctlScheduler& c, Args& a) {
                props(c).setResourceListIndex(n, a[0].string());
                return Variant();
            });
        t.property(
            "Resource" + N + "TimeSlotSelected", ParamType::Boolean,
            [=](ctlScheduler& c, Args& a) {
                return Variant(props(c).ResourceTimeSlotSelected(n, a[0].date()));
            },
            [=](ctlScheduler& c, Args& a) {
                // The property's own parameter comes first and the assigned value last, so the
                // time slot is a[0] and the new selection a[1].
                props(c).setResourceTimeSlotSelected(n, a[0].date(), a[1].boolean());
                return Variant();
            },
            {{"TimeSlot", ParamType::Date, false}});
        t.property(
            "Resource" + N + "TopIndex", ParamType::Variant,
            [=](ctlScheduler& c, Args&) { return props(c).ResourceTopIndex(n); },
            [=](ctlScheduler& c, Args& a) {
                // The Variant is passed on unconverted; setResourceTopIndex() turns it into a
                // date.
                props(c).setResourceTopIndex(n, a[0]);
                return Variant();
            });
        t.property(
            "Resource" + N + "Date", ParamType::Variant,
            [=](ctlScheduler& c, Args&) { return props(c).ResourceDate(n); },
            [=](ctlScheduler& c, Args& a) {
                props(c).setResourceDate(n, a[0]);
                return Variant();
            });
    }

    // The outer lambda uses the table by reference, which is fine because it runs only inside
    // declare(). The body it registers copies the member pointer, so it does not depend on this
    // function's locals.
    auto writeOnly = [&](const char* name, void (HostProperties::*setter)(const std::string&)) {
        t.property(name, ParamType::String, none, [=](ctlScheduler& c, Args& a) {
            (props(c).*setter)(a[0].string());
            return Variant();
        });
    };
    // Both member pointers must have the exact String signatures, so a property of another type
    // has to be registered separately.
    auto readWrite = [&](const char* name, std::string (HostProperties::*getter)(),
                         void (HostProperties::*setter)(const std::string&)) {
        t.property(
            name, ParamType::String,
            [=](ctlScheduler& c, Args&) { return Variant((props(c).*getter)()); },
            [=](ctlScheduler& c, Args& a) {
                (props(c).*setter)(a[0].string());
                return Variant();
            });
    };
    auto readOnly = [&](const char* name, std::string (HostProperties::*getter)()) {
        t.property(
            name, ParamType::String,
            [=](ctlScheduler& c, Args&) { return Variant((props(c).*getter)()); }, none);
    };
    writeOnly("NumOfSchedules", &HostProperties::setNumOfSchedules);
    writeOnly("ImagingEnabled", &HostProperties::setImagingEnabled);
    writeOnly("ClearCommentsEnabled", &HostProperties::setClearCommentsEnabled);
    readWrite("TaskingEnabled", &HostProperties::TaskingEnabled,
              &HostProperties::setTaskingEnabled);
    readWrite("PhotoServerUsed", &HostProperties::PhotoServerUsed,
              &HostProperties::setPhotoServerUsed);
    readWrite("PhotoServerPath", &HostProperties::PhotoServerPath,
              &HostProperties::setPhotoServerPath);
    readWrite("PhotoImageId", &HostProperties::PhotoImageId, &HostProperties::setPhotoImageId);
    readWrite("PhotoSaveLoc", &HostProperties::PhotoSaveLoc, &HostProperties::setPhotoSaveLoc);
    readOnly("ResourceNumber", &HostProperties::ResourceNumber);
    readOnly("AppointmentTypeID", &HostProperties::AppointmentTypeID);
    // Registered directly because its getter and setter use bool, which the String helpers above
    // do not accept.
    t.property(
        "UserControlEnabled", ParamType::Boolean,
        [=](ctlScheduler& c, Args&) { return Variant(props(c).UserControlEnabled()); },
        [=](ctlScheduler& c, Args& a) {
            props(c).setUserControlEnabled(a[0].boolean());
            return Variant();
        });
}

}  // namespace ebron::control
