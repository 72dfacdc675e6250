#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "components/DayView.h"

namespace ebron::qt::test {

/// A mouse move with buttons held, as the window system sends it while the user drags; QTest's
/// own mouseMove does not say which buttons are down.
inline void dragTo(QWidget* widget, QPoint local, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(widget->mapToGlobal(local)),
                     Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

/// The pixel centre of the time slot holding a time of day, or of an appointment.
inline QPoint pointOfTime(const components::DayView& view, int hour, int minute) {
    const auto p = view.pointOfTime(vb::DateTime::fromTime(hour, minute));
    return p ? QPoint(p->first, p->second) : QPoint(-1, -1);
}

inline QPoint pointOfAppointment(const components::DayView& view, std::int32_t key) {
    const auto p = view.pointOfAppointment(key);
    return p ? QPoint(p->first, p->second) : QPoint(-1, -1);
}

}  // namespace ebron::qt::test
