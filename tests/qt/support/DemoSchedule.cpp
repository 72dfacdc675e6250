/*
 * Fills a scheduler control with a full, repeatable demonstration day. Colours, resource groups,
 * templates and appointments go through the control's named properties and methods, as a host
 * would send them; the selections, the patient's fields and the calendar marks are set directly on
 * the widgets. The groups are set up and the control is resized before the loop over the slots
 * adds templates and bookings by slot number. Lengths, states and patients are computed from the
 * loop counters without random numbers, so the same arguments and date give the same picture.
 */
#include "support/DemoSchedule.h"

#include <array>
#include <cstdio>
#include <string>

namespace ebron::qt::test {

namespace {

using vb::DateTime;

// Red sits in the lowest byte: rgb(0xCF, 0xE2, 0xFF) is 207 + 256 * 226 + 65536 * 255 = 16769743.
// Each part must lie between 0 and 255, or it spills into the next.
constexpr std::int32_t rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

struct Status {
    const char* name;
    std::int32_t color;
};
// The order matters: fill picks these entries by index, both for the colour properties and for the
// state of each booking.
constexpr std::array<Status, 6> statuses = {{{"Scheduled", rgb(0xCF, 0xE2, 0xFF)},
                                             {"Confirmed", rgb(0x8E, 0xC5, 0xFF)},
                                             {"Checked-In", rgb(0x9B, 0xE0, 0xA8)},
                                             {"Checked-Out", rgb(0xC9, 0xCF, 0xD6)},
                                             {"No-Show", rgb(0xFF, 0xC9, 0x8A)},
                                             {"Cancelled", rgb(0xF2, 0x9B, 0x9B)}}};

// fill treats indexes 5 and 6 as rooms and loops over exactly ten entries, so reordering or
// resizing this list means changing the loop as well.
const std::array<const char*, 10> resources = {
    "Dr. Alvarez",  "Dr. Chen",       "Dr. Okafor", "Dr. Patel",  "Dr. Novak",
    "Room 1 - Lab", "Room 2 - X-Ray", "Dr. Rossi",  "Dr. Haddad", "Dr. Lindqvist"};

const std::array<const char*, 24> patients = {
    "Johnson, Emily", "Garcia, Luis",   "Smith, Robert",   "Nguyen, Mai",     "Brown, Patricia",
    "Wilson, James",  "Kowalski, Anna", "Davis, Michael",  "Martinez, Sofia", "Taylor, Linda",
    "Anderson, Mark", "Thomas, Grace",  "Moore, Daniel",   "Jackson, Olivia", "White, Kevin",
    "Harris, Chloe",  "Clark, Brian",   "Lewis, Hannah",   "Walker, Ethan",   "Young, Isabella",
    "King, Samuel",   "Wright, Ava",    "Scott, Benjamin", "Green, Mia"};

const std::array<const char*, 6> visits = {"Office Visit", "New Patient", "Follow-up",
                                           "Physical",     "Lab Draw",    "Consult"};

// Undoes rgb, taking red from the low byte: 16769743 becomes "#CFE2FF". The buffer holds the hash,
// six digits and the terminating zero exactly.
std::string hexColor(std::int32_t c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return text;
}

}  // namespace

void DemoSchedule::fill(control::ctlScheduler& control, int widthPixels, int heightPixels,
                        int visible) {
    using vb::Variant;
    control::ControlWidgets& w = control.widgets();
    control.set("ccScheduled", Variant(statuses[0].color));
    control.set("ccConfirmed", Variant(statuses[1].color));
    control.set("ccCheckedIn", Variant(statuses[2].color));
    control.set("ccCheckedOut", Variant(statuses[3].color));
    control.set("ccNoShow", Variant(statuses[4].color));
    control.set("ccCancelled", Variant(statuses[5].color));

    // Ten resources in one group, each with its own slot.
    const std::string group = "Main Street Family Practice";
    std::string groups;
    std::string defaults;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "R" + std::to_string(101 + i);
        const bool room = i == 5 || i == 6;
        // Records are separated by two tildes and fields by one, so the separator goes before each
        // record except the first.
        if (i > 0) {
            groups += "~~";
            defaults += "~~";
        }
        // The first record reads "G1~Main Street Family Practice~Y~R101~Dr.
        // Alvarez~Providers~Physicians".
        groups += "G1~" + group + "~Y~" + id + "~" + resources[static_cast<std::size_t>(i)] +
                  (room ? "~Rooms~Procedure" : "~Providers~Physicians");
        defaults += "G1~" + group + "~" + id + "~" + std::to_string(i + 1);
    }
    groups += "~~G2~Westside Clinic~N~R201~Dr. Moreau~Providers~Physicians";
    control.set("ResourceGroupViews", Variant("V1~" + group + "~" + std::to_string(visible) +
                                              "~10~~V2~Westside Clinic~1~1"));
    control.set("ResourceGroupDefaults", Variant(defaults + "~~G2~Westside Clinic~R201~1"));
    control.set("ResourceGroups", Variant(groups));
    // The height comes first, the reverse of fill's own parameters. Both are narrowed to 16 bits,
    // so sizes must not exceed 32767.
    control.call("ResizeControl", {Variant(static_cast<std::int16_t>(heightPixels)),
                                   Variant(static_cast<std::int16_t>(widthPixels))});

    for (int i = 0; i < 10; ++i) {
        const std::string slot = std::to_string(i + 1);
        // Property names count slots from 1 while the widget array counts from 0. Slots 3, 6 and 9
        // get "15", the others "30".
        control.set("DayIncrement" + slot, Variant(i % 3 == 2 ? "15" : "30"));
        components::DayView& dv = *w.dvwResource[static_cast<std::size_t>(i)];
        const DateTime date = dv.currentDate();
        dv.setTopIndex(DateTime::fromTime(7, 30));
        // Takes minutes counted from the view's date, so 8 * 60 means 8:00 when that date is
        // midnight.
        const auto block = [&](int fromMinute, int toMinute, const char* text, std::int32_t c) {
            control.call("AddResourceTemplate",
                         {Variant(date.addMinutes(fromMinute)), Variant(date.addMinutes(toMinute)),
                          Variant(text), Variant(hexColor(c)), Variant(slot), Variant("Y")});
        };
        block(0, 8 * 60 - 1, "Closed", rgb(0xDD, 0xE2, 0xE8));
        // Ends at minute 1439, or 23:59, so that the block stays within the same day.
        block(17 * 60, 24 * 60 - 1, "Closed", rgb(0xDD, 0xE2, 0xE8));
        block(8 * 60, 12 * 60, "Office visits", rgb(0xF2, 0xF8, 0xFF));
        block(12 * 60, 13 * 60, "Lunch", rgb(0xE6, 0xE6, 0xE6));
        block(13 * 60, 17 * 60, "Procedures", rgb(0xF1, 0xFA, 0xEE));
        // Lies inside the "Procedures" block, so every second slot has overlapping templates.
        if (i % 2 == 0) block(15 * 60, 16 * 60, "Walk-ins", rgb(0xFF, 0xF4, 0xD6));

        // Staggers the first booking at 8:00, 8:15 or 8:30 so that neighbouring columns do not
        // line up.
        int minute = 8 * 60 + (i % 3) * 15;
        for (int k = 0; minute < 17 * 60; ++k) {
            // Only the start is kept out of lunch. In the first slot the booking with k = 4 starts
            // at 11:15 and runs 60 minutes, until 12:15; the next pass then jumps to 13:00, using
            // up one k.
            if (minute >= 12 * 60 && minute < 13 * 60) {
                minute = 13 * 60;
                continue;
            }
            // Steps of 5 through 24 names share no factor, so a slot repeats nobody in its main
            // bookings until all 24 have come up. For i = 1 and k = 2 the index is 17.
            const std::size_t p =
                (static_cast<std::size_t>(i) * 7 + static_cast<std::size_t>(k) * 5) %
                patients.size();
            // The test for 60 comes first, so a sum of 12, divisible by both 4 and 3, gives 60
            // minutes and not 45.
            const int length = (k + i) % 4 == 0 ? 60 : ((k + i) % 3 == 0 ? 45 : 30);
            // The first match wins: a sum of 0 is a no-show although 13 divides it too. The
            // remaining bookings depend on the hour: checked in before 10:00, confirmed before
            // 11:00, scheduled after that.
            const std::size_t status = (k + i) % 11 == 0   ? 4
                                       : (k + i) % 13 == 0 ? 5
                                       : minute < 10 * 60  ? 2
                                       : minute < 11 * 60  ? 1
                                                           : 0;
            const auto book = [&](std::size_t patient, const std::string& visit, int from,
                                  int minutes, std::size_t state, int id) {
                control.call(
                    "AddAppointment",
                    {Variant(slot), Variant(std::string(patients[patient]) + " - " + visit),
                     Variant(date.addMinutes(from)), Variant(date.addMinutes(from + minutes)),
                     Variant("A" + std::to_string(id)), Variant(statuses[state].name), Variant(""),
                     Variant("P" + std::to_string(patient))});
            };
            // Fifty numbers per slot keep the IDs distinct, since a day of bookings of at least 30
            // minutes stays far below 50. Slot index 2 with k = 3 gives "A1103", and its double
            // booking would be "A2103".
            book(p, visits[(p + static_cast<std::size_t>(k)) % visits.size()], minute, length,
                 status, 1000 + i * 50 + k);
            // A double booking shares the time in two columns.
            if ((k + i) % 5 == 1)
                book((p + 3) % patients.size(), "Consult", minute, 30, 0, 2000 + i * 50 + k);
            // Every fourth sum leaves a free half hour. The double booking does not move the time
            // on.
            minute += length + ((k + i) % 4 == 2 ? 30 : 0);
        }
    }
    // What the user has just done: chosen an afternoon slot, selected an appointment.
    components::DayView& first = *w.dvwResource[0];
    first.setTimeSlotSelected(DateTime::fromTime(16, 30), true);
    // Selects the second appointment of the first slot; both checks leave the selection alone if
    // the set is too short.
    if (auto a = first.appointmentSet().getFirst())
        if (auto b = first.appointmentSet().getNext(*a)) b->setSelected(true);

    // The patient at the desk.
    const std::pair<const char*, const char*> fields[] = {
        {"txtPatName", "Johnson, Emily R."},
        {"txtPatDOB", "04/12/1986"},
        {"txtPatSex", "F"},
        {"txtPatChartNumber", "MS-004512"},
        {"txtPatPCP", "Dr. Alvarez"},
        {"txtPatHomePhone", "(555) 214-7789"},
        {"txtPatWorkPhone", "(555) 310-4400"},
        {"txtPatWorkPhoneExt", "212"},
        {"txtPatOtherPhone", "(555) 902-1133"},
        {"txtPatPriIns", "Blue Cross PPO"},
        {"txtPatPrimaryCoPay", "$25.00"},
        {"txtPatSecIns", "Medicare Part B"},
        {"txtPatSecondaryCoPay", "$0.00"},
        {"txtPatBalance30", "40.00"},
        {"txtPatBalance60", "0.00"},
        {"txtPatBalance90", "0.00"},
        {"txtPatBalance180", "0.00"},
        {"txtAppChiefComplaint", "Follow-up on blood pressure"},
        {"txtAppComments", "Bring medication list. Prefers morning appointments."},
        {"txtAppPriorAuthNum", "PA-778812"},
        {"txtAppRefProvider", "Dr. M. Keller"},
    };
    // PatientLoaded is not called afterwards. It would erase both insurance texts, because fill
    // never sets their active values to "Y".
    for (const auto& [name, text] : fields) w.text(name).setText(text);
    const DateTime today = first.currentDate();
    w.calCalendar->setDateMarked(today.addDays(1), true);
    w.calCalendar->setDateMarked(today.addDays(7), true);
}

}  // namespace ebron::qt::test
