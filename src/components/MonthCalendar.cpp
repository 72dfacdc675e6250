/*
 * Keeps the marked days, the month on view and the date last picked; a host reaches them by name
 * through the dispatch table, C++ callers through the same methods. Dates are cut to whole days or
 * to the first of a month before they are stored. Marks and month changes call changed() only when
 * the state differs, while a pick always does, with value and month set before onChange runs.
 */
#include "components/MonthCalendar.h"

#include "vb/DispatchTable.h"

namespace ebron::components {

namespace {

using vb::ParamType;
using vb::Variant;
using Args = std::vector<Variant>;

const vb::DispatchTable<MonthCalendar>& dispatchTable() {
    static const vb::DispatchTable<MonthCalendar> table = [] {
        vb::DispatchTable<MonthCalendar> t;
        t.property(
            "DateMarked", ParamType::Boolean,
            [](MonthCalendar& c, Args& a) { return Variant(c.dateMarked(a[0].date())); },
            [](MonthCalendar& c, Args& a) {
                // The property's own argument comes first and the assigned value last: a[0] is the
                // date, a[1] the mark.
                c.setDateMarked(a[0].date(), a[1].boolean());
                return Variant();
            },
            {{"Date", ParamType::Date}});
        t.property(
            "Value", ParamType::Date, [](MonthCalendar& c, Args&) { return Variant(c.value()); },
            nullptr);
        return t;
    }();
    return table;
}

vb::DateTime firstOfMonth(vb::DateTime d) {
    return vb::DateTime::fromDate(d.year(), d.month(), 1);
}

}  // namespace

MonthCalendar::MonthCalendar(ui::Surface& surface, std::string name)
    : ui::Widget(surface, std::move(name)), month_(firstOfMonth(surface.platform().today())) {}

vb::Variant MonthCalendar::invoke(std::string_view name, vb::CallKind kind,
                                  std::vector<vb::Variant>& args) {
    return dispatchTable().invoke(*this, name, kind, args);
}

bool MonthCalendar::dateMarked(vb::DateTime date) const {
    return marked_.contains(date.datePart().serial());
}

void MonthCalendar::setDateMarked(vb::DateTime date, bool marked) {
    const double day = date.datePart().serial();
    // insert().second and the count from erase() tell whether the set changed, so marking a marked
    // day again does not call changed().
    const bool changedMark = marked ? marked_.insert(day).second : marked_.erase(day) > 0;
    if (changedMark) changed();
}

std::vector<vb::DateTime> MonthCalendar::markedDates() const {
    std::vector<vb::DateTime> out;
    out.reserve(marked_.size());
    for (double day : marked_) out.emplace_back(day);
    return out;
}

void MonthCalendar::showMonth(vb::DateTime anyDayOfIt) {
    const vb::DateTime first = firstOfMonth(anyDayOfIt);
    if (first == month_) return;
    month_ = first;
    changed();
}

bool MonthCalendar::userPick(vb::DateTime date) {
    return surface().userAction([&] {
        value_ = date.datePart();
        showMonth(value_);
        // showMonth() returns early when the picked day lies in the month on view, so the new
        // value needs its own call.
        changed();
        if (onChange) onChange(value_);
    });
}

}  // namespace ebron::components
