#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

namespace ebron::frontdesk {

class PracticeDatabase;

/// Finds the next free time of a resource: the first start on the schedule's time-slot grid
/// (multiples of the slot length from midnight) at or after a given moment, inside the
/// resource's business hours, where a block of the wanted length overlaps no appointment other
/// than a cancelled one and no template block that blocks booking.
class NextAvailableFinder {
  public:
    /// Minutes of one day, [begin, end).
    struct Interval {
        int begin = 0;
        int end = 0;
    };

    /// How many days from the start date are searched by default.
    static constexpr int defaultHorizonDays = 90;

    explicit NextAvailableFinder(const PracticeDatabase& db);

    /// The start of the next free block of lengthMinutes (slotMinutes when 0) for resourceId
    /// from `from` on, searching horizonDays days; none when there is none. Throws
    /// std::invalid_argument for a slot length that does not divide a day or a negative length.
    std::optional<QDateTime> find(qint64 resourceId, const QDateTime& from, int slotMinutes,
                                  int lengthMinutes = 0,
                                  int horizonDays = defaultHorizonDays) const;

    /// The same search within one day: the first grid start s >= fromMinute with
    /// open <= s and s + length <= close that overlaps none of busy.
    static std::optional<int> firstFreeMinute(int fromMinute, int openMinute, int closeMinute,
                                              int slotMinutes, int lengthMinutes,
                                              std::vector<Interval> busy);

  private:
    const PracticeDatabase& db_;
};

}  // namespace ebron::frontdesk
