/*
 * Converts dates part by part, down to whole seconds, between the control's VB values and Qt's,
 * and turns unreadable input into an empty optional.
 */
#include "frontdesk/DateBridge.h"

#include "vb/Convert.h"
#include "vb/VbError.h"

namespace ebron::frontdesk {

vb::DateTime DateBridge::toVb(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return vb::DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

vb::DateTime DateBridge::toVb(QDate date) {
    return vb::DateTime::fromDate(date.year(), date.month(), date.day());
}

vb::DateTime DateBridge::timeOfDay(QTime time) {
    return vb::DateTime::fromTime(time.hour(), time.minute(), time.second());
}

QDateTime DateBridge::toQt(vb::DateTime value) {
    return QDateTime(dateOf(value), QTime(value.hour(), value.minute(), value.second()));
}

QDate DateBridge::dateOf(vb::DateTime value) {
    return QDate(value.year(), value.month(), value.day());
}

std::optional<QDateTime> DateBridge::fromVariant(const vb::Variant& value) {
    try {
        // cdate() reports a value that is no date by throwing; catching it here lets callers test
        // the result.
        return toQt(vb::cdate(value));
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

std::optional<QDateTime> DateBridge::fromText(const QString& text) {
    const std::optional<vb::DateTime> parsed = vb::parseDateText(text.toStdString());
    if (!parsed) return std::nullopt;
    return toQt(*parsed);
}

QString DateBridge::usDate(QDate date) {
    // Month and day are padded to two digits, with the month first: 4 March 2024 gives
    // "03/04/2024".
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace ebron::frontdesk
