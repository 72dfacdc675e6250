#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "frontdesk/PracticeRecords.h"

namespace ebron::frontdesk {

/// The front desk's colour for each appointment status: what the control's ccScheduled ...
/// ccCancelled variables hold, what the template key shows and what the printouts use.
class StatusPalette {
  public:
    struct Entry {
        AppointmentStatus status;
        /// The control's public variable: "ccScheduled" and so on.
        const char* variable;
        /// "#RRGGBB".
        const char* hex;
    };

    static const std::array<Entry, 6>& entries();
    static QString hex(AppointmentStatus status);
    /// The control's form: red + 256 × green + 65536 × blue.
    static std::int32_t controlColor(AppointmentStatus status);
    static std::int32_t controlColor(const QString& hex);
};

}  // namespace ebron::frontdesk
