/*
 * Finds the earliest free start for an appointment of a resource, on a grid of slots counted from
 * midnight. find() walks the days from the given moment, turns each open day's appointments and
 * blocking template blocks into busy minutes, and lets firstFreeMinute() search between the
 * opening and closing times. The first day with a free start ends the search.
 */
#include "frontdesk/NextAvailableFinder.h"

#include <algorithm>
#include <stdexcept>

#include "frontdesk/PracticeDatabase.h"

namespace ebron::frontdesk {

namespace {

constexpr int minutesPerDay = 24 * 60;

// Rounds up to the next multiple of step and leaves multiples as they are: with a step of 15, 61
// becomes 75 and 60 stays 60.
int alignUp(int minute, int step) {
    return (minute + step - 1) / step * step;
}

int minuteOfDay(QTime time) {
    return time.hour() * 60 + time.minute();
}

// Minute of day of a moment on day, rounded up when seconds remain; moments before the day give
// 0 and those after it a full day. Wall-clock minutes, so that a change to or from daylight
// saving time does not shift the grid.
int minuteWithin(const QDateTime& moment, QDate day) {
    if (moment.date() < day) return 0;
    if (moment.date() > day) return minutesPerDay;
    return minuteOfDay(moment.time()) + (moment.time().second() > 0 ? 1 : 0);
}

void checkLengths(int slotMinutes, int lengthMinutes) {
    // A length that divides 1440 lets every day start its grid at midnight with no partial slot
    // left at the end.
    if (slotMinutes <= 0 || minutesPerDay % slotMinutes != 0) {
        throw std::invalid_argument("the slot length must divide a day");
    }
    if (lengthMinutes < 0) throw std::invalid_argument("the length must not be negative");
}

}  // namespace

NextAvailableFinder::NextAvailableFinder(const PracticeDatabase& db) : db_(db) {}

std::optional<int> NextAvailableFinder::firstFreeMinute(int fromMinute, int openMinute,
                                                        int closeMinute, int slotMinutes,
                                                        int lengthMinutes,
                                                        std::vector<Interval> busy) {
    checkLengths(slotMinutes, lengthMinutes);
    // A length of 0 asks for one slot.
    const int length = lengthMinutes == 0 ? slotMinutes : lengthMinutes;
    int start = alignUp(std::max(fromMinute, openMinute), slotMinutes);
    while (start + length <= closeMinute) {
        int blockedUntil = -1;
        for (const Interval& b : busy) {
            // Intervals are half open, so a visit may start the minute another ends. With
            // 15-minute slots and a length of 30, a start at 540 meets a busy 550 to 575 and moves
            // on to 585.
            if (b.begin < start + length && b.end > start)
                blockedUntil = std::max(blockedUntil, b.end);
        }
        if (blockedUntil < 0) return start;
        // The latest end found lies after start, so each pass moves forward and the loop ends. The
        // busy list needs no sorting, as it is searched in full for each new start.
        start = alignUp(blockedUntil, slotMinutes);
    }
    return std::nullopt;
}

std::optional<QDateTime> NextAvailableFinder::find(qint64 resourceId, const QDateTime& from,
                                                   int slotMinutes, int lengthMinutes,
                                                   int horizonDays) const {
    checkLengths(slotMinutes, lengthMinutes);
    for (int offset = 0; offset < horizonDays; ++offset) {
        const QDate day = from.date().addDays(offset);
        const std::optional<BusinessHours> hours = db_.businessHours(resourceId, day);
        // A day without business hours is skipped but still uses up one day of the horizon.
        if (!hours) continue;
        const QDateTime dayStart(day, QTime(0, 0));
        const QDateTime dayEnd(day.addDays(1), QTime(0, 0));
        std::vector<Interval> busy;
        for (const Appointment& a : db_.appointmentsBetween(resourceId, dayStart, dayEnd)) {
            // A cancelled appointment leaves its time free to book.
            if (a.status == AppointmentStatus::Cancelled) continue;
            busy.push_back({minuteWithin(a.start, day), minuteWithin(a.end, day)});
        }
        for (const TemplateBlock& t : db_.templates(resourceId, day)) {
            if (!t.blocksBooking) continue;
            busy.push_back({minuteWithin(t.start, day), minuteWithin(t.end, day)});
        }
        // Only the first day is limited by the time of from, and a begun minute counts as gone:
        // 9:05:30 gives 546, so a 15-minute grid starts at 9:15.
        const int fromMinute = offset == 0 ? minuteWithin(from, day) : 0;
        const std::optional<int> minute =
            firstFreeMinute(fromMinute, minuteOfDay(hours->open), minuteOfDay(hours->close),
                            slotMinutes, lengthMinutes, std::move(busy));
        if (minute) return QDateTime(day, QTime(*minute / 60, *minute % 60));
    }
    return std::nullopt;
}

}  // namespace ebron::frontdesk
