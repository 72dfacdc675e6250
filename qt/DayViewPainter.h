#pragma once

#include <QRect>
#include <QString>
#include <optional>

#include "components/DayView.h"
#include "components/DayViewGeometry.h"

class QPainter;

namespace ebron::qt {

class TextCache;

/// Paints a day view from its geometry: the date caption, the time ruler, the time slots in
/// their colours, the selection, the appointments in their overlap columns and the current
/// time. What the user is doing with the mouse comes in as an overlay.
class DayViewPainter {
  public:
    struct Overlay {
        std::optional<QRect> ghost;  // where a moved or resized appointment would go
        QString ghostText;
        std::optional<std::pair<int, int>> pendingSlots;  // first and last slot being selected
        std::optional<int> nowMinute;  // minute of the day [0, 1439] when the date is today
        bool today = false;
        bool enabled = true;
        bool focused = false;
        bool operator==(const Overlay&) const = default;
    };

    /// Paints the whole day view; only what meets the painter's clip region costs time.
    static void paint(QPainter& painter, const components::DayView& model,
                      const components::DayViewGeometry& geometry, const Overlay& overlay,
                      TextCache& texts);

    /// Whether the caption shows the day buttons: not in a week view, nor when it is too narrow.
    static bool showsDayButtons(const components::DayView& model,
                                const components::DayViewGeometry& geometry);
    /// The caption's buttons that move the date a day back and forward.
    static QRect previousDayButton(const components::DayViewGeometry& geometry);
    static QRect nextDayButton(const components::DayViewGeometry& geometry);

    /// "9:00 AM", "12:30 PM": a minute of the day [0, 1440] as the ruler and boxes show it.
    static QString timeText(int minuteOfDay);
};

}  // namespace ebron::qt
