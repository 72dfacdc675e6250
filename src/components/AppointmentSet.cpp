/*
 * Keeps a day view's appointments in a vector sorted by key and offers them to callers by name
 * through a dispatch table. Keys come from a rising counter and new items go to the end, so the
 * order holds without sorting and lookups can use binary search. remove asks the listeners first
 * and may be refused, while clear asks nobody. Additions and removals notify the owning view, and
 * an appointment that leaves the set is marked as removed because others may still hold a
 * reference to it.
 */
#include "components/AppointmentSet.h"

#include <algorithm>

#include "components/DayView.h"
#include "vb/DispatchTable.h"

namespace ebron::components {

namespace {

using vb::ParamType;
using vb::Variant;
using Args = std::vector<Variant>;

// Turns a null reference into Nothing, which is how callers of the dispatch table learn that there
// is no such appointment.
Variant objectOrNothing(const AppointmentRef& a) {
    return a ? Variant(a) : Variant::nothing();
}

// Needs ascending keys. With keys 1, 4 and 7, searching for 4 finds 4, 5 finds 7 and 8 gives the
// end, so a caller wanting an exact match must check both the end and the key.
std::vector<AppointmentRef>::const_iterator lowerBound(const std::vector<AppointmentRef>& items,
                                                       std::int32_t key) {
    return std::lower_bound(items.begin(), items.end(), key,
                            [](const AppointmentRef& a, std::int32_t k) { return a->key() < k; });
}

const vb::DispatchTable<AppointmentSet>& dispatchTable() {
    // Built once at the first call and shared by all sets; each entry works on the set passed to
    // it.
    static const vb::DispatchTable<AppointmentSet> table = [] {
        vb::DispatchTable<AppointmentSet> t;
        t.method("Add",
                 {{"Description", ParamType::String},
                  {"StartDateTime", ParamType::Date},
                  {"EndDateTime", ParamType::Date}},
                 [](AppointmentSet& s, Args& a) {
                     return Variant(s.add(a[0].string(), a[1].date(), a[2].date()));
                 });
        // The nullptr takes the setter's place, so Count can only be read.
        t.property(
            "Count", ParamType::Long,
            [](AppointmentSet& s, Args&) { return Variant(static_cast<std::int32_t>(s.count())); },
            nullptr);
        t.method("GetFirst", {},
                 [](AppointmentSet& s, Args&) { return objectOrNothing(s.getFirst()); });
        t.method("GetNext", {{"Appointment", ParamType::Object}}, [](AppointmentSet& s, Args& a) {
            // Nothing is tested before the conversion so that it gets its own error; an object
            // that is not an appointment gives a type mismatch instead.
            if (a[0].isNothing()) throw vb::VbError(vb::err::ObjectNotSet);
            const auto appointment = a[0].objectAs<PVAppointment>();
            if (!appointment) throw vb::VbError(vb::err::TypeMismatch);
            return objectOrNothing(s.getNext(*appointment));
        });
        t.method("Remove", {{"Key", ParamType::Long}}, [](AppointmentSet& s, Args& a) {
            s.remove(a[0].longValue());
            return Variant();
        });
        t.method("Clear", {}, [](AppointmentSet& s, Args&) {
            s.clear();
            return Variant();
        });
        t.method("HitTest", {{"x", ParamType::Long}, {"y", ParamType::Long}},
                 [](AppointmentSet& s, Args& a) {
                     return objectOrNothing(s.hitTest(a[0].longValue(), a[1].longValue()));
                 });
        t.method("GetSelectedAppointment", {}, [](AppointmentSet& s, Args&) {
            return objectOrNothing(s.getSelectedAppointment());
        });
        return t;
    }();
    return table;
}

}  // namespace

AppointmentSet::~AppointmentSet() {
    // References held elsewhere keep appointments alive after the set is gone, and the flag is how
    // they can tell. The owner is not notified here.
    for (const auto& a : items_) a->removed_ = true;
}

AppointmentRef AppointmentSet::add(std::string description, vb::DateTime start, vb::DateTime end) {
    auto a =
        std::make_shared<PVAppointment>(*owner_, nextKey_++, std::move(description), start, end);
    items_.push_back(a);
    // Comes after the insertion, so whoever reacts finds the new appointment in the set. The local
    // reference keeps the result valid even if a reaction removes it again.
    owner_->notifyChanged();
    return a;
}

AppointmentRef AppointmentSet::getFirst() const {
    return items_.empty() ? nullptr : items_.front();
}

AppointmentRef AppointmentSet::getNext(const PVAppointment& a) const {
    // By key, not by position, so that it also works for an appointment just removed.
    const auto it = lowerBound(items_, a.key() + 1);
    return it == items_.end() ? nullptr : *it;
}

AppointmentRef AppointmentSet::find(std::int32_t key) const {
    const auto it = lowerBound(items_, key);
    return it != items_.end() && (*it)->key() == key ? *it : nullptr;
}

void AppointmentSet::remove(std::int32_t key) {
    // Holding a reference of its own keeps the appointment alive while the handlers run, even if
    // one of them takes it out.
    const AppointmentRef a = find(key);
    if (!a) throw vb::VbError(vb::err::InvalidProcedureCall);
    DayView& view = *owner_;
    // A true result means the removal was refused, and nothing changes. Otherwise erase searches
    // by key again, because handlers may have altered the vector and made any earlier position
    // stale.
    if (view.raise([&](DayViewListener& l) { l.beforeRemove(view, a); })) return;
    erase(key);
}

void AppointmentSet::clear() {
    // Clearing an empty set sends no change notification.
    if (items_.empty()) return;
    for (const auto& a : items_) a->removed_ = true;
    items_.clear();
    selectedKey_ = 0;
    owner_->notifyChanged();
}

AppointmentRef AppointmentSet::hitTest(int x, int y) const {
    // Points on the ruler or caption never hit, and the right and bottom edges are exclusive. With
    // a ruler 40 wide and a caption 20 high, both starting at 0, (40, 20) is tested against the
    // boxes but (39, 20) is not.
    const DayViewGeometry& g = owner_->cachedGeometry();
    const int rowsLeft = g.ruler.x + g.ruler.width;
    const int rowsTop = g.caption.y + g.caption.height;
    if (x < rowsLeft || y < rowsTop || x >= g.width || y >= g.height) return nullptr;
    // Searched from the back, so where boxes overlap the one later in the list wins.
    for (auto it = g.boxes.rbegin(); it != g.boxes.rend(); ++it)
        if (it->rect.contains(x, y)) return it->appointment;
    return nullptr;
}

AppointmentRef AppointmentSet::getSelectedAppointment() const {
    // 0 stands for no selection, so no appointment may ever have key 0.
    return selectedKey_ == 0 ? nullptr : find(selectedKey_);
}

vb::Variant AppointmentSet::invoke(std::string_view name, vb::CallKind kind,
                                   std::vector<vb::Variant>& args) {
    return dispatchTable().invoke(*this, name, kind, args);
}

void AppointmentSet::erase(std::int32_t key) {
    const auto it = lowerBound(items_, key);
    // A handler may already have taken it out.
    if (it == items_.end() || (*it)->key() != key) return;
    (*it)->removed_ = true;
    // The selection is dropped before the notification below, so whoever reacts does not find it
    // pointing to a key that is gone.
    if (selectedKey_ == key) selectedKey_ = 0;
    items_.erase(it);
    owner_->notifyChanged();
}

}  // namespace ebron::components
