/*
 * Paints template blocks onto the slots' day views and keeps track of the one time slot remembered
 * as selected per slot. AddResourceTemplate stores a block in the control state and
 * reapplyTemplates replays the stored blocks over two whole-day coats; both ways of painting a
 * block end in paint. Two numberings meet here: the host passes slot numbers as text from "1",
 * while the code indexes day views from 0. The selection half works on rememberedSelectedTimeSlot,
 * which timeSlotSelected fills and RemoveTimeSlotSelected empties.
 */
#include "grid/TimeSlots.h"

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/Convert.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::grid {

namespace {
// Picker text and day-view increment code, in the order the picker text is compared.
struct Increment {
    const char* text;
    int code;
    std::int16_t minutes;
};
// Read in two directions: applyDayIncrement goes from picker text to code, and minutesOfCode from
// code to minutes. A new row must agree in all three values; "15", for example, is sent to the day
// view as code 2 and read back as 15 minutes.
constexpr Increment increments[] = {
    {"60", 0, 60}, {"30", 1, 30}, {"15", 2, 15}, {"10", 3, 10}, {"5", 4, 5}};

// The caller picks the fallback for an unknown code: IntervalInMinutes reports 0, but
// getSelectedTimeSlot needs a step above zero and asks for 60.
std::int16_t minutesOfCode(int code, std::int16_t otherwise) {
    for (const Increment& inc : increments)
        if (inc.code == code) return inc.minutes;
    return otherwise;
}

// Lets the VB conversion read the hex digits through an "&H" prefix. Positions count from 1, so
// position 3 of "C0C000" takes "C0", converts "&HC0" and gives 192.
std::int32_t hexPair(std::string_view s, std::size_t position) {
    return vb::cint(vb::Variant("&H" + vb::mid(s, position, 2)));
}

// Joins the texts and converts them back, so the argument must be a pure time of day; the text of
// a value that has a date would put a second date into the string.
vb::DateTime onFirstOf2000(vb::DateTime timeOfDay) {
    return vb::cdate(vb::Variant("1/1/2000 " + timeOfDay.generalText()));
}

constexpr vb::DateTime midnight{};
}  // namespace

TimeSlots::TimeSlots(control::SchedulerContext& context) : ctx_(context) {}

// Strips the "#" in the caller's own string, since the digit positions below assume it is gone.
// Red ends up in the lowest byte: "#C0C000" gives 192 + 256 * 192 + 0 = 49344, and "#000001" gives
// 65536.
std::int32_t TimeSlots::vbRGBVal(std::string& WebRGBString) {
    if (!WebRGBString.empty() && WebRGBString.front() == '#') WebRGBString.erase(0, 1);
    const std::int32_t red = hexPair(WebRGBString, 1);
    const std::int32_t green = hexPair(WebRGBString, 3);
    const std::int32_t blue = hexPair(WebRGBString, 5);
    return red + 256 * green + 65536 * blue;
}

std::string TimeSlots::timeText(vb::DateTime d) {
    const std::string text = d.generalText();
    // The last 11 characters of a date and time are its time, with a leading blank for a
    // one-digit hour; a date without time stays a date, which converts to midnight.
    if (text.size() <= 8) return "12:00:00 AM";
    // "1/5/2004 10:30:00 AM" gives "10:30:00 AM"; a pure time such as "9:30:00 AM" has only 10
    // characters and comes back whole.
    return vb::right(text, 11);
}

vb::Variant TimeSlots::AddResourceTemplate(vb::DateTime dtStartDateTime, vb::DateTime dtEndDateTime,
                                           const std::string& strDescription,
                                           const std::string& strColor,
                                           const std::string& strResourceNumber,
                                           const std::string& strAddNow) {
    // Slot number "3" becomes index 2. The range is checked before the index reaches the slots
    // array.
    const int s = vb::cint(vb::Variant(strResourceNumber)) - 1;
    if (s < 0 || s >= control::slotCount) throw vb::VbError(vb::err::SubscriptOutOfRange);
    control::SlotState& slot = ctx_.state().slots[static_cast<std::size_t>(s)];
    const int k = slot.templateCount;
    // The count is also the index of the next free record, so a full slot is refused before
    // anything is written.
    if (k >= control::maxTemplates) throw vb::VbError(vb::err::SubscriptOutOfRange);
    // A stored colour that cannot be read would fail every later repaint of the slot.
    std::string colorText = strColor;
    // Works on a copy because vbRGBVal removes the "#"; the record keeps the colour as the host
    // wrote it, and each replay strips its own copy.
    const std::int32_t color = vbRGBVal(colorText);
    slot.templates[static_cast<std::size_t>(k)] = {dtStartDateTime, dtEndDateTime, strDescription,
                                                   strColor, strResourceNumber};
    slot.templateCount = static_cast<std::int16_t>(k + 1);
    // What AddExistingTemplate does with copies of the record, without reading it twice.
    if (strAddNow == "Y") paint(s, dtStartDateTime, dtEndDateTime.addMinutes(-1), color);
    return {};
}

// Expects the end already shortened by its callers; taking off another minute here would leave a
// gap before the next block. The increment is set from the picker last, after the painting.
void TimeSlots::paint(int index, vb::DateTime start, vb::DateTime end, std::int32_t color) {
    components::DayView& dv = ctx_.dayView(index);
    dv.setColorMode(4);
    // The day view paints by time of day, which is what the time text of each end converts
    // back to; the text itself is not needed.
    dv.setRangeColor(start, end, color);
    applyDayIncrement(index);
}

vb::Variant TimeSlots::AddExistingTemplate(vb::DateTime& dtStartDateTime,
                                           vb::DateTime& dtEndDateTime, std::string&,
                                           std::string& strColor, std::string& strResourceNumber) {
    // Comes before the end is changed, so a colour that cannot be read throws while the caller's
    // end is still intact.
    const std::int32_t color = vbRGBVal(strColor);
    // The time slot starting at the block's end keeps its colour.
    dtEndDateTime = dtEndDateTime.addMinutes(-1);
    paint(ctx_.slotIndex(strResourceNumber), dtStartDateTime, dtEndDateTime, color);
    return {};
}

std::int16_t TimeSlots::IntervalInMinutes(const components::DayView& dayView) {
    return minutesOfCode(dayView.increments(), 0);
}

vb::Variant TimeSlots::RefreshTimeslots(const std::string& strResourceNumber) {
    components::DayView& dv = ctx_.dayView(strResourceNumber);
    dv.setRangeColor(dv.businessHoursBegin(), dv.businessHoursEnd(), dv.slotColor());
    return {};
}

vb::Variant TimeSlots::ClearTimeSlots(const vb::Variant& strResourceSelected) {
    // "3" keeps index 2. A number that matches no slot, such as "0", keeps none, so every slot is
    // cleared.
    const int keep = vb::cint(strResourceSelected) - 1;
    for (int j = 0; j < control::slotCount; ++j)
        if (j != keep) RemoveTimeSlotSelected(ctx_.dayView(j));
    return {};
}

vb::Variant TimeSlots::RemoveTimeSlotSelected(components::DayView& dayView) {
    // Entries are numbered like the slots: the day view with index 0 owns entry 1.
    const int m = dayView.index() + 1;
    auto& remembered = ctx_.state().rememberedSelectedTimeSlot;
    if (m < 0 || m >= static_cast<int>(remembered.size()))
        throw vb::VbError(vb::err::SubscriptOutOfRange);
    vb::DateTime& slot = remembered[static_cast<std::size_t>(m)];
    // 12/30/1899 is day zero of VB dates and marks an entry with nothing remembered. A remembered
    // time therefore needs a real date, as a bare time of day would count as empty.
    if (slot.mmddyyyyText() != "12/30/1899") {
        dayView.setTimeSlotSelected(slot, false);
        slot = vb::DateTime();
    }
    return {};
}

vb::DateTime TimeSlots::getSelectedTimeSlot(components::DayView& dayView) {
    // Lowered first, so that a caller can tell a selected slot at the start of business from the
    // same time returned as the fallback.
    ctx_.state().timeSlotFound = false;
    // The 60 for an unknown code keeps the loop below moving; with a step of 0 it would never
    // reach the end.
    const std::int16_t step = minutesOfCode(dayView.increments(), 60);
    const vb::DateTime begin = onFirstOf2000(dayView.businessHoursBegin());
    // Business hours that end at midnight run to the day's last minute.
    const vb::DateTime end = dayView.businessHoursEnd() == midnight
                                 ? vb::cdate(vb::Variant("1/1/2000 11:59:00 PM"))
                                 : onFirstOf2000(dayView.businessHoursEnd());
    // The end is exclusive: from 8:00 AM to 5:00 PM in steps of 15 minutes the last slot asked is
    // 4:45 PM. If the hours end no later than they begin, no slot is asked and begin is returned
    // with the flag still false.
    for (vb::DateTime t = begin; t < end; t = t.addMinutes(step)) {
        if (dayView.timeSlotSelected(t)) {
            ctx_.state().timeSlotFound = true;
            return t;
        }
    }
    return begin;
}

// A picker text outside the table leaves the day view's increment as it is.
void TimeSlots::applyDayIncrement(int index) {
    const std::string text = ctx_.widgets().cmbDayIncrement.at(index)->text();
    for (const Increment& inc : increments) {
        if (text == inc.text) {
            ctx_.dayView(index).setIncrements(inc.code);
            return;
        }
    }
}

void TimeSlots::paintWholeDay(int index, const char* color) {
    // Start and end at the same midnight paint 12:00 AM to 11:59 PM.
    vb::DateTime start = vb::DateTime::fromDate(1900, 1, 1);
    // AddExistingTemplate takes a minute off, giving 12/31/1899 11:59 PM, of which only the time
    // of day counts. The values are locals because that call writes to its arguments.
    vb::DateTime end = start;
    std::string description;
    std::string colorText = color;
    std::string number = std::to_string(index + 1);
    AddExistingTemplate(start, end, description, colorText, number);
}

// The calendar mark is removed while the day view still has its old date; after setCurrentDate
// that date would be lost and its mark would stay.
void TimeSlots::slotReset(int index) {
    components::DayView& dv = ctx_.dayView(index);
    ctx_.widgets().calCalendar->setDateMarked(dv.currentDate(), false);
    dv.setCurrentDate(ctx_.platform().today());
    dv.appointmentSet().clear();
    // Setting the count to zero is enough to drop the templates: the old records are no longer
    // reached and get overwritten by later ones.
    ctx_.state().slots.at(static_cast<std::size_t>(index)).templateCount = 0;
    paintWholeDay(index, firstDayColor);
    paintWholeDay(index, dayColor);
}

void TimeSlots::reapplyTemplates(int index) {
    const control::SlotState& slot = ctx_.state().slots.at(static_cast<std::size_t>(index));
    const int count = slot.templateCount;
    paintWholeDay(index, firstDayColor);
    paintWholeDay(index, dayColor);
    for (int k = 0; k < count; ++k) {
        // A copy, because AddExistingTemplate changes what it is given. Replaying the record
        // itself would shorten it each time: an end of 10:00 would become 9:59, then 9:58. Blocks
        // are replayed in stored order, so a later one covers an earlier one where they overlap.
        control::TemplateRecord copy = slot.templates[static_cast<std::size_t>(k)];
        AddExistingTemplate(copy.start, copy.end, copy.description, copy.color, copy.slotNumber);
    }
}

void TimeSlots::timeSlotSelected(int index, vb::DateTime start) {
    auto& remembered = ctx_.state().rememberedSelectedTimeSlot;
    // Stored before the clearing, which spares this slot because it gets the same number. The
    // slot's previous entry is simply overwritten.
    remembered.at(static_cast<std::size_t>(index + 1)) = start;
    ClearTimeSlots(vb::Variant(std::to_string(index + 1)));
}

void TimeSlots::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    // A day view passed by the host: 91 for Nothing, 13 for another kind of object.
    auto dayViewOf = [](const Variant& v) -> components::DayView& {
        // Tested before the cast, so that Nothing raises 91 and not the type mismatch.
        if (v.isNothing()) throw vb::VbError(vb::err::ObjectNotSet);
        auto dv = v.objectAs<components::DayView>();
        if (!dv) throw vb::VbError(vb::err::TypeMismatch);
        return *dv;
    };
    t.method("AddResourceTemplate",
             {{"dtStartDateTime", ParamType::Date, false},
              {"dtEndDateTime", ParamType::Date, false},
              {"strDescription", ParamType::String, false},
              {"strColor", ParamType::String, false},
              {"strResourceNumber", ParamType::String, false},
              {"strAddNow", ParamType::String, false}},
             [](control::ctlScheduler& c, Args& a) {
                 return c.timeSlots().AddResourceTemplate(a[0].date(), a[1].date(), a[2].string(),
                                                          a[3].string(), a[4].string(),
                                                          a[5].string());
             });
    t.method("AddExistingTemplate",
             {{"dtStartDateTime", ParamType::Date, true},
              {"dtEndDateTime", ParamType::Date, true},
              {"strDescription", ParamType::String, true},
              {"strColor", ParamType::String, true},
              {"strResourceNumber", ParamType::String, true}},
             [](control::ctlScheduler& c, Args& a) {
                 vb::DateTime start = a[0].date();
                 vb::DateTime end = a[1].date();
                 std::string description = a[2].string();
                 std::string color = a[3].string();
                 std::string number = a[4].string();
                 Variant result =
                     c.timeSlots().AddExistingTemplate(start, end, description, color, number);
                 // Copies the changed locals back into the arguments, which is how the host sees
                 // the shortened end and the colour without "#". If the call throws, the arguments
                 // stay as they were.
                 a[0] = Variant(start);
                 a[1] = Variant(end);
                 a[2] = Variant(description);
                 a[3] = Variant(color);
                 a[4] = Variant(number);
                 return result;
             });
    t.method("vbRGBVal", {{"WebRGBString", ParamType::String, true}},
             [](control::ctlScheduler&, Args& a) {
                 std::string text = a[0].string();
                 const std::int32_t color = TimeSlots::vbRGBVal(text);
                 a[0] = Variant(text);
                 return Variant(color);
             });
    t.method("IntervalInMinutes", {{"dvwResource", ParamType::Object, true}},
             [dayViewOf](control::ctlScheduler&, Args& a) {
                 return Variant(TimeSlots::IntervalInMinutes(dayViewOf(a[0])));
             });
    t.method("RefreshTimeslots", {{"strResourceNumber", ParamType::String, true}},
             [](control::ctlScheduler& c, Args& a) {
                 return c.timeSlots().RefreshTimeslots(a[0].string());
             });
    t.method("ClearTimeSlots", {{"strResourceSelected", ParamType::Variant, true}},
             [](control::ctlScheduler& c, Args& a) { return c.timeSlots().ClearTimeSlots(a[0]); });
    t.method("RemoveTimeSlotSelected", {{"dvwResource", ParamType::Object, true}},
             [dayViewOf](control::ctlScheduler& c, Args& a) {
                 return c.timeSlots().RemoveTimeSlotSelected(dayViewOf(a[0]));
             });
    t.method("getSelectedTimeSlot", {{"dvwResource", ParamType::Object, true}},
             [dayViewOf](control::ctlScheduler& c, Args& a) {
                 return Variant(c.timeSlots().getSelectedTimeSlot(dayViewOf(a[0])));
             });
}

}  // namespace ebron::grid
