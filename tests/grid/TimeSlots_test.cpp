// TimeSlots: vbRGBVal, the template store and its painting, the whole-day repaint, the
// time-slot selection and getSelectedTimeSlot.

#include "grid/TimeSlots.h"

#include <gtest/gtest.h>

#include "grid/SchedulerFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::grid {
namespace {

using Runs = std::vector<std::string>;

// Host calls name a slot by its number from 1, while the views and the slot state are indexed from
// 0, so slot "2" is read back through runs(1) and slots[1]. The tests compare painted runs and
// stored records separately, because a template can be in one and not in the other.
class TimeSlotsTest : public testing::SchedulerTest {
  protected:
    TimeSlots& slots() { return scheduler->timeSlots(); }

    /// The painted runs of a slot as "from-to:colour".
    Runs runs(int index) {
        Runs out;
        for (const auto& r : dv(index).colorRuns())
            out.push_back(r.from.generalText() + "-" + r.to.generalText() + ":" +
                          std::to_string(r.color));
        return out;
    }

    // Start and end are written as date text and converted here; the description is the same for
    // every template. Errors from the store pass through to the caller.
    void addTemplate(const char* start, const char* end, const char* color, const char* slot,
                     const char* addNow) {
        slots().AddResourceTemplate(date(start), date(end), "block", color, slot, addNow);
    }
};

constexpr std::int32_t dayColor = 49344;  // #C0C000
constexpr std::int32_t orange = 33023;    // #FF8000

// One leading # is dropped from the caller's string itself, then three pairs of hex digits are
// read as red, green and blue, with red in the lowest byte. FF8000 gives 255 + 128 * 256 = 33023.
TEST_F(TimeSlotsTest, VbRGBValReadsRedGreenBlue) {
    struct Case {
        const char* text;
        std::int32_t color;
        const char* after;
    };
    const Case cases[] = {
        {"#FF8000", 33023, "FF8000"},
        {"#ff8000", 33023, "ff8000"},
        {"FF8000", 33023, "FF8000"},
        {"#C0C000", 49344, "C0C000"},
        {"#000001", 65536, "000001"},
        {"#FFFFFF", 16777215, "FFFFFF"},
        {"#0102030405", 0x030201, "0102030405"},  // characters after the sixth are ignored
        {"#12345", 0x053412, "12345"},            // with five, blue is the fifth alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(TimeSlots::vbRGBVal(text), c.color);
        EXPECT_EQ(text, c.after);
    }
}

// Four digits leave nothing for blue. Only one # is dropped, so the second one in the last case is
// read as a digit and fails.
TEST_F(TimeSlotsTest, VbRGBValFailsOnTextItCannotRead) {
    for (const char* text : {"#1234", "", "#", "#GG0000", "#00 000", "##FF8000"}) {
        SCOPED_TRACE(text);
        std::string copy = text;
        EXPECT_VB_ERROR(TimeSlots::vbRGBVal(copy), 13);
    }
}

// The dispatch has to carry the shortened string back into the argument, as the direct call does
// with its reference.
TEST_F(TimeSlotsTest, VbRGBValGivesItsTextBackByReference) {
    std::vector<vb::Variant> args{vb::Variant("#ff8000")};
    const vb::Variant color = scheduler->invoke("vbRGBVal", vb::CallKind::Method, args);
    EXPECT_EQ(color, vb::Variant(std::int32_t{33023}));
    EXPECT_EQ(args[0], vb::Variant("ff8000"));
}

// A date with a time gives the last eleven characters of its general text, hence the leading space
// before a one-digit hour. A bare date such as 1/5/2008 gives midnight's text, but 12/30/2008, at
// ten characters as long as 9:30:00 AM, comes back as the date.
TEST_F(TimeSlotsTest, TimeText) {
    struct Case {
        vb::DateTime d;
        const char* text;
    };
    const Case cases[] = {
        {date("1/1/2000 9:00:00 AM"), " 9:00:00 AM"},
        {date("1/1/2000 11:30:00 PM"), "11:30:00 PM"},
        {date("9:30:00 AM"), "9:30:00 AM"},
        {date("1/5/2008"), "12:00:00 AM"},
        {vb::DateTime(), "12:00:00 AM"},
        {date("12/30/2008"), "12/30/2008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeSlots::timeText(c.d), c.text);
    }
}

// The flag is case-sensitive: "y" stores the record without painting it. Slot "2" lands in
// slots[1].
TEST_F(TimeSlotsTest, StoresWhatTheHostPassedAndPaintsOnlyForY) {
    addTemplate("3/14/2008 9:00 AM", "3/14/2008 10:00 AM", "#FF8000", "2", "y");
    ASSERT_EQ(state().slots[1].templateCount, 1);
    const control::TemplateRecord& r = state().slots[1].templates[0];
    EXPECT_EQ(r.start, date("3/14/2008 9:00 AM"));
    EXPECT_EQ(r.end, date("3/14/2008 10:00 AM"));
    EXPECT_EQ(r.description, "block");
    EXPECT_EQ(r.color, "#FF8000");
    EXPECT_EQ(r.slotNumber, "2");
    EXPECT_TRUE(runs(1).empty());

    addTemplate("3/14/2008 9:00 AM", "3/14/2008 10:00 AM", "#FF8000", "2", "Y");
    EXPECT_EQ(state().slots[1].templateCount, 2);
    // One minute short: the time slot that starts at 10:00 keeps its colour.
    EXPECT_EQ(runs(1), (Runs{"9:00:00 AM-9:59:00 AM:33023"}));
    EXPECT_EQ(dv(1).colorMode(), 4);
    // The minute is taken off for painting only. Were the shortened end stored, later repaints
    // would start from the wrong time.
    EXPECT_EQ(state().slots[1].templates[1].end, date("3/14/2008 10:00 AM"));
}

// Valid indexes run from 0 to 100. The next template fails with 9 before the count grows, and
// although it asks for "Y" nothing is painted.
TEST_F(TimeSlotsTest, HoldsOneHundredAndOneRecordsASlot) {
    for (int k = 0; k < control::maxTemplates; ++k)
        addTemplate("3/14/2008 9:00 AM", "3/14/2008 10:00 AM", "#FF8000", "4", "N");
    ASSERT_EQ(state().slots[3].templateCount, 101);
    EXPECT_VB_ERROR(addTemplate("3/14/2008 1:00 PM", "3/14/2008 2:00 PM", "#000000", "4", "Y"), 9);
    EXPECT_EQ(state().slots[3].templateCount, 101);
    EXPECT_EQ(state().slots[3].templates[100].start, date("3/14/2008 9:00 AM"));
    EXPECT_TRUE(runs(3).empty());
}

// Slot numbers outside 1 to 10 fail with 9, text that is no number with 13. The colour is checked
// before storing too, since a bad one kept in the store would make later repaints of the slot
// fail.
TEST_F(TimeSlotsTest, RefusesBeforeStoringAnything) {
    struct Case {
        const char* slot;
        const char* color;
        int error;
    };
    for (const Case& c :
         {Case{"0", "#FF8000", 9}, Case{"11", "#FF8000", 9}, Case{"two", "#FF8000", 13},
          Case{"2", "#FF80", 13}, Case{"2", "orange", 13}}) {
        SCOPED_TRACE(std::string(c.slot) + " " + c.color);
        EXPECT_VB_ERROR(
            addTemplate("3/14/2008 9:00 AM", "3/14/2008 10:00 AM", c.color, c.slot, "Y"), c.error);
    }
    for (const auto& slot : state().slots) EXPECT_EQ(slot.templateCount, 0);
    // The slot can still be repainted.
    addTemplate("3/14/2008 9:00 AM", "3/14/2008 10:00 AM", "#FF8000", "2", "N");
    slots().reapplyTemplates(1);
    // The block splits the day into three runs: day colour up to 8:59 AM, the block, and day
    // colour from 10:00 AM.
    EXPECT_EQ(runs(1).size(), 3u);
}

// Painting works on the caller's own arguments: the end returns one minute earlier and the colour
// without its #, while the other three come back as passed.
TEST_F(TimeSlotsTest, AddExistingTemplateGivesEndAndColourBack) {
    std::vector<vb::Variant> args{vb::Variant(date("3/14/2008 1:00 PM")),
                                  vb::Variant(date("3/14/2008 2:30 PM")), vb::Variant("lunch"),
                                  vb::Variant("#FF8000"), vb::Variant("3")};
    EXPECT_TRUE(scheduler->invoke("AddExistingTemplate", vb::CallKind::Method, args).isEmpty());
    EXPECT_EQ(args[0], vb::Variant(date("3/14/2008 1:00 PM")));
    EXPECT_EQ(args[1], vb::Variant(date("3/14/2008 2:29 PM")));
    EXPECT_EQ(args[2], vb::Variant("lunch"));
    EXPECT_EQ(args[3], vb::Variant("FF8000"));
    EXPECT_EQ(args[4], vb::Variant("3"));
    EXPECT_EQ(runs(2), (Runs{"1:00:00 PM-2:29:00 PM:33023"}));
    EXPECT_EQ(state().slots[2].templateCount, 0);  // painted, not stored
}

// Taking off the minute turns midnight of the 15th into 11:59 PM of the 14th, so the block stays
// within one day and its end does not fall before its start.
TEST_F(TimeSlotsTest, BlockEndingAtMidnightPaintsToTheDaysLastMinute) {
    addTemplate("3/14/2008 10:00 PM", "3/15/2008", "#FF8000", "1", "Y");
    EXPECT_EQ(runs(0), (Runs{"10:00:00 PM-11:59:00 PM:33023"}));
}

TEST_F(TimeSlotsTest, PaintingSetsTheIncrementFromThePicker) {
    w().cmbDayIncrement[0]->setText("60");  // runs the pick: increment, repaint
    ASSERT_EQ(dv(0).increments(), 0);
    // Puts the view out of step with its picker, so the 0 below can only come from the painting.
    dv(0).setIncrements(4);
    addTemplate("3/14/2008 9:00 AM", "3/14/2008 10:00 AM", "#FF8000", "1", "Y");
    EXPECT_EQ(dv(0).increments(), 0);
}

// The whole day is painted first, which wipes the 255 laid down below, then the templates in the
// order they were stored. Both claim 10:00 to 10:59, and the second wins. The pick signals only
// its own property change.
TEST_F(TimeSlotsTest, IncrementChangeRepaintsTheWholeDayThenEveryTemplate) {
    addTemplate("3/14/2008 9:00 AM", "3/14/2008 11:00 AM", "#FF8000", "2", "N");
    addTemplate("3/14/2008 10:00 AM", "3/14/2008 12:00 PM", "#0000FF", "2", "N");
    dv(1).setRangeColor(time(0, 0), time(23, 59), 255);  // anything painted before goes
    events.log.clear();
    scheduler->set("DayIncrement2", "15");
    EXPECT_EQ(dv(1).increments(), 2);
    // The later block keeps its colour where the two overlap.
    EXPECT_EQ(runs(1), (Runs{"12:00:00 AM-8:59:00 AM:49344", "9:00:00 AM-9:59:00 AM:33023",
                             "10:00:00 AM-11:59:00 AM:16711680", "12:00:00 PM-11:59:00 PM:49344"}));
    EXPECT_EQ(events.log, (Runs{"changed:DayIncrement2"}));
}

// The calendar mark that goes is the one on the day the slot was showing, the 20th; the mark on
// the 21st stays. With the store emptied, the whole-day repaint leaves nothing of the orange
// block.
TEST_F(TimeSlotsTest, SlotResetEmptiesTheSlot) {
    dv(4).setCurrentDate(date("3/20/2008"));
    w().calCalendar->setDateMarked(date("3/20/2008"), true);
    w().calCalendar->setDateMarked(date("3/21/2008"), true);
    dv(4).appointmentSet().add("Smith", date("3/20/2008 9:00 AM"), date("3/20/2008 9:30 AM"));
    addTemplate("3/20/2008 9:00 AM", "3/20/2008 10:00 AM", "#FF8000", "5", "Y");
    state().loading = true;  // as the group change runs it
    slots().slotReset(4);
    EXPECT_EQ(dv(4).currentDate(), today);
    EXPECT_EQ(w().calCalendar->markedDates(), std::vector<vb::DateTime>{date("3/21/2008")});
    EXPECT_EQ(dv(4).appointmentSet().count(), 0);
    EXPECT_EQ(state().slots[4].templateCount, 0);
    EXPECT_EQ(runs(4), (Runs{"12:00:00 AM-11:59:00 PM:49344"}));
}

// The colour set on the view is painted from 8:00 AM to 5:00 PM over whatever is there, and stored
// templates are not painted again. Of the block from 7:00 to 8:59, only the first hour is left,
// though its record is kept.
TEST_F(TimeSlotsTest, RefreshTimeslotsRepaintsBusinessHoursOnly) {
    addTemplate("3/14/2008 7:00 AM", "3/14/2008 9:00 AM", "#FF8000", "1", "Y");
    dv(0).setSlotColor(65535);
    scheduler->call("RefreshTimeslots", {vb::Variant("1")});
    EXPECT_EQ(runs(0), (Runs{"7:00:00 AM-7:59:00 AM:33023", "8:00:00 AM-5:00:00 PM:65535"}));
    EXPECT_EQ(state().slots[0].templateCount, 1);
}

// The view holds a code from 0 to 4, not minutes. Passing Nothing in place of a view fails with
// 91.
TEST_F(TimeSlotsTest, IntervalInMinutesOfEachCode) {
    const std::int16_t minutes[] = {60, 30, 15, 10, 5};
    for (int code = 0; code < 5; ++code) {
        dv(0).setIncrements(code);
        EXPECT_EQ(TimeSlots::IntervalInMinutes(dv(0)), minutes[code]);
        EXPECT_EQ(scheduler->call("IntervalInMinutes", {vb::Variant(w().dvwResource[0])}),
                  vb::Variant(minutes[code]));
    }
    EXPECT_VB_ERROR(scheduler->call("IntervalInMinutes", {vb::Variant::nothing()}), 91);
}

// A result of 8:00 AM can mean a hit or that nothing was found, so found has to be checked along
// with it. The field increments holds the view's code, not minutes, and an hoursEnd of zero is
// midnight.
struct SelectionCase {
    const char* name;
    std::vector<vb::DateTime> selected;
    vb::DateTime hoursEnd;
    int increments;
    const char* result;
    bool found;
};

// The search steps from 8:00 AM by the view's interval and stops before the end of business hours,
// so the order in which slots were selected does not matter and 5:00 PM itself is outside. The
// result carries the date 1/1/2000.
TEST_F(TimeSlotsTest, GetSelectedTimeSlotFindsTheEarliestWithinBusinessHours) {
    const vb::DateTime five = vb::DateTime::fromTime(17, 0);
    const SelectionCase cases[] = {
        {"earliest of two", {time(16, 30), time(9, 0)}, five, 1, "1/1/2000 9:00:00 AM", true},
        {"at the end of business hours", {time(17, 0)}, five, 1, "1/1/2000 8:00:00 AM", false},
        {"before business hours", {time(7, 0)}, five, 1, "1/1/2000 8:00:00 AM", false},
        {"nothing selected", {}, five, 1, "1/1/2000 8:00:00 AM", false},
        {"last slot before the end", {time(16, 30)}, five, 1, "1/1/2000 4:30:00 PM", true},
        {"five-minute steps", {time(8, 5)}, five, 4, "1/1/2000 8:05:00 AM", true},
        {"hours ending at midnight run to 11:59 PM",
         {time(23, 30)},
         vb::DateTime(),
         1,
         "1/1/2000 11:30:00 PM",
         true},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        components::DayView& view = dv(2);
        // First goes to a code other than the wanted one, so the next line is a real change even
        // when the previous case used the same code.
        view.setIncrements(c.increments == 1 ? 0 : 1);  // a change clears the selection
        view.setIncrements(c.increments);
        view.setBusinessHoursEnd(c.hoursEnd);
        for (vb::DateTime t : c.selected) view.setTimeSlotSelected(t, true);
        // Starts from the opposite value, so a call that left the flag alone would fail the check.
        state().timeSlotFound = !c.found;
        EXPECT_EQ(slots().getSelectedTimeSlot(view), date(c.result));
        EXPECT_EQ(state().timeSlotFound, c.found);
    }
}

TEST_F(TimeSlotsTest, GetSelectedTimeSlotThroughDispatch) {
    dv(0).setTimeSlotSelected(time(10, 0), true);
    EXPECT_EQ(scheduler->call("getSelectedTimeSlot", {vb::Variant(w().dvwResource[0])}),
              vb::Variant(date("1/1/2000 10:00 AM")));
    EXPECT_TRUE(state().timeSlotFound);
}

// The remembered times are indexed by slot number from 1: slot index 0 uses entry 1. A new
// selection clears what is remembered for the other slots, both in the view and in the array, then
// stores its own.
TEST_F(TimeSlotsTest, SelectionInOneSlotClearsTheRemembered) {
    dv(0).setTimeSlotSelected(time(9, 0), true);
    dv(0).setTimeSlotSelected(time(9, 30), true);  // selected by the user, not remembered
    slots().timeSlotSelected(0, date("3/14/2008 9:00 AM"));
    dv(4).setTimeSlotSelected(time(14, 0), true);
    // Written straight into the state, since reporting this selection through timeSlotSelected
    // would already clear slot 0.
    state().rememberedSelectedTimeSlot[5] = date("3/14/2008 2:00 PM");
    ASSERT_TRUE(dv(0).timeSlotSelected(time(9, 0)));

    dv(1).setTimeSlotSelected(time(11, 0), true);
    slots().timeSlotSelected(1, date("3/14/2008 11:00 AM"));
    // 9:30 stays selected because only the remembered time is taken away, not the view's whole
    // selection.
    EXPECT_EQ(dv(0).selectedTimeSlots(), std::vector<vb::DateTime>{date("3/14/2008 9:30 AM")});
    EXPECT_TRUE(dv(4).selectedTimeSlots().empty());
    EXPECT_EQ(state().rememberedSelectedTimeSlot[1], vb::DateTime());
    EXPECT_EQ(state().rememberedSelectedTimeSlot[5], vb::DateTime());
    EXPECT_EQ(state().rememberedSelectedTimeSlot[2], date("3/14/2008 11:00 AM"));
    EXPECT_TRUE(dv(1).timeSlotSelected(time(11, 0)));
}

// An empty memory must leave the view alone, both for one view and when clearing with a slot
// number to keep.
TEST_F(TimeSlotsTest, RemoveWithNothingRememberedDoesNothing) {
    dv(3).setTimeSlotSelected(time(9, 0), true);
    scheduler->call("RemoveTimeSlotSelected", {vb::Variant(w().dvwResource[3])});
    EXPECT_TRUE(dv(3).timeSlotSelected(time(9, 0)));
    scheduler->call("ClearTimeSlots", {vb::Variant(std::int16_t{1})});
    EXPECT_TRUE(dv(3).timeSlotSelected(time(9, 0)));
}

}  // namespace
}  // namespace ebron::grid
