/*
 * Holds one appointment's data and passes each real change on to the day view it came from. Host
 * calls arrive by name in invoke() and end in the same setters that C++ code uses, so both follow
 * the same path: compare, store, then touched(). Selection is the exception, as it is kept as one
 * key in the day view's appointment set and not here. After removal the object still stores new
 * values but no longer reaches its day view to report them or to select itself.
 */
#include "components/PVAppointment.h"

#include "components/AppointmentSet.h"
#include "components/DayView.h"
#include "vb/Convert.h"
#include "vb/DispatchTable.h"

namespace ebron::components {

namespace {

using vb::ParamType;
using vb::Variant;
using Args = std::vector<Variant>;

const vb::DispatchTable<PVAppointment>& dispatchTable() {
    static const vb::DispatchTable<PVAppointment> table = [] {
        vb::DispatchTable<PVAppointment> t;
        t.property(
            "Description", ParamType::String,
            [](PVAppointment& a, Args&) { return Variant(a.description()); },
            [](PVAppointment& a, Args& v) {
                a.setDescription(v[0].string());
                return Variant();
            });
        t.property(
            "StartDateTime", ParamType::Date,
            [](PVAppointment& a, Args&) { return Variant(a.startDateTime()); },
            [](PVAppointment& a, Args& v) {
                a.setStartDateTime(v[0].date());
                return Variant();
            });
        t.property(
            "EndDateTime", ParamType::Date,
            [](PVAppointment& a, Args&) { return Variant(a.endDateTime()); },
            [](PVAppointment& a, Args& v) {
                a.setEndDateTime(v[0].date());
                return Variant();
            });
        // No setter is given, because the selection refers to an appointment by this key and a
        // changed key would break that link.
        t.property(
            "Key", ParamType::Long, [](PVAppointment& a, Args&) { return Variant(a.key()); },
            nullptr);
        // The tag takes any value and keeps its text.
        t.property(
            "Tag", ParamType::Variant, [](PVAppointment& a, Args&) { return Variant(a.tag()); },
            [](PVAppointment& a, Args& v) {
                a.setTag(vb::cstr(v[0]));
                return Variant();
            });
        t.property(
            "Color", ParamType::Long, [](PVAppointment& a, Args&) { return Variant(a.color()); },
            [](PVAppointment& a, Args& v) {
                a.setColor(v[0].longValue());
                return Variant();
            });
        t.property(
            "Selected", ParamType::Boolean,
            [](PVAppointment& a, Args&) { return Variant(a.selected()); },
            [](PVAppointment& a, Args& v) {
                a.setSelected(v[0].boolean());
                return Variant();
            });
        return t;
    }();
    return table;
}

}  // namespace

PVAppointment::PVAppointment(DayView& origin, std::int32_t key, std::string description,
                             vb::DateTime start, vb::DateTime end)
    : origin_(&origin), key_(key), description_(std::move(description)), start_(start), end_(end) {}

void PVAppointment::setDescription(std::string v) {
    // An equal value returns before touched(), so writing back what was read causes no
    // notification. The other setters do the same.
    if (v == description_) return;
    description_ = std::move(v);
    touched();
}

void PVAppointment::setStartDateTime(vb::DateTime v) {
    if (v == start_) return;
    start_ = v;
    touched();
}

void PVAppointment::setEndDateTime(vb::DateTime v) {
    if (v == end_) return;
    end_ = v;
    touched();
}

void PVAppointment::setTag(std::string v) {
    if (v == tag_) return;
    tag_ = std::move(v);
    touched();
}

void PVAppointment::setColor(std::int32_t v) {
    if (v == color_) return;
    color_ = v;
    touched();
}

bool PVAppointment::selected() const {
    // One key for the whole set means that selecting an appointment deselects the previous one
    // without visiting it. The removed_ test comes first so that origin_ is not followed after
    // removal.
    return !removed_ && origin_->appointmentSet().selectedKey_ == key_;
}

void PVAppointment::setSelected(bool v) {
    // Comparing with selected() also protects another appointment's selection: with key 3
    // selected, setSelected(false) on key 5 returns here and 3 stays selected.
    if (removed_ || v == selected()) return;
    // Keys start at 1, so 0 can stand for no selection.
    origin_->appointmentSet().selectedKey_ = v ? key_ : 0;
    touched();
}

vb::Variant PVAppointment::invoke(std::string_view name, vb::CallKind kind,
                                  std::vector<vb::Variant>& args) {
    return dispatchTable().invoke(*this, name, kind, args);
}

void PVAppointment::touched() {
    // A removed appointment is no longer drawn anywhere.
    if (!removed_) origin_->notifyChanged();
}

}  // namespace ebron::components
