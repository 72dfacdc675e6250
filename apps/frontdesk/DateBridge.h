#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

#include "vb/DateTime.h"
#include "vb/Variant.h"

namespace ebron::frontdesk {

/// Converts between the control's VB date-times and Qt's, and reads the date texts the control
/// hands over (its detail panel's general date texts, the print requests' dates).
class DateBridge {
  public:
    static vb::DateTime toVb(const QDateTime& value);
    static vb::DateTime toVb(QDate date);
    /// A time of day on 30 December 1899, as the day views take business hours.
    static vb::DateTime timeOfDay(QTime time);
    static QDateTime toQt(vb::DateTime value);
    static QDate dateOf(vb::DateTime value);
    /// A date value, or a US date text, as events pass them; none for anything else.
    static std::optional<QDateTime> fromVariant(const vb::Variant& value);
    /// A US date text ("3/4/2024", "3/4/2024 9:15:00 AM"); none for anything else.
    static std::optional<QDateTime> fromText(const QString& text);
    /// "03/04/2024": the form SetResourceAndDate takes.
    static QString usDate(QDate date);
};

}  // namespace ebron::frontdesk
