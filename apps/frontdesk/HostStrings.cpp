/*
 * Turns practice records into the separator-delimited strings the scheduler control reads, and
 * parses the one description of a day that comes back from it. The member functions fetch records
 * from the database and hand them to static overloads, which work without a database. Group and
 * resource lists go through joinList, which refuses a record that would be cut in the wrong place.
 * Type lists and identity strings are joined separately because they may hold empty parts.
 */
#include "frontdesk/HostStrings.h"

#include <QRegularExpression>
#include <stdexcept>

#include "frontdesk/PracticeDatabase.h"

namespace ebron::frontdesk {

namespace {

// Every kind other than Room is written as "Provider".
QString kindName(ResourceKind kind) {
    return kind == ResourceKind::Room ? QStringLiteral("Room") : QStringLiteral("Provider");
}

}  // namespace

HostStrings::HostStrings(const PracticeDatabase& db) : db_(db) {}

QString HostStrings::resourceGroups() const {
    return resourceGroups(db_.memberships());
}

QString HostStrings::resourceGroupDefaults() const {
    return resourceGroupDefaults(db_.groupDefaults());
}

QString HostStrings::resourceGroupViews() const {
    return resourceGroupViews(db_.groupViews());
}

QString HostStrings::resources() const {
    return resources(db_.resources());
}

QString HostStrings::appointmentTypes(qint64 resourceId) const {
    return appointmentTypes(db_.appointmentTypes(resourceId));
}

// Names and categories are cleaned here, but an empty one is not filled in: joinList throws for it
// unless it is the very last field of the list.
QString HostStrings::resourceGroups(const std::vector<GroupMembership>& memberships) {
    std::vector<QStringList> records;
    records.reserve(memberships.size());
    for (const GroupMembership& m : memberships) {
        records.push_back({QString::number(m.groupId), listField(m.groupName),
                           m.groupIsDefault ? QStringLiteral("Y") : QStringLiteral("N"),
                           QString::number(m.resourceId), listField(m.resourceName),
                           listField(m.category), listField(m.subCategory)});
    }
    return joinList(records);
}

QString HostStrings::resourceGroupDefaults(const std::vector<GroupDefault>& defaults) {
    std::vector<QStringList> records;
    records.reserve(defaults.size());
    for (const GroupDefault& d : defaults) {
        records.push_back({QString::number(d.groupId), listField(d.groupName),
                           QString::number(d.resourceId), QString::number(d.slotNumber)});
    }
    return joinList(records);
}

QString HostStrings::resourceGroupViews(const std::vector<GroupView>& views) {
    std::vector<QStringList> records;
    records.reserve(views.size());
    for (const GroupView& v : views) {
        records.push_back({QString::number(v.id), listField(v.groupName),
                           QString::number(v.visibleCount), QString::number(v.totalCount)});
    }
    return joinList(records);
}

QString HostStrings::resources(const std::vector<Resource>& resources) {
    std::vector<QStringList> records;
    records.reserve(resources.size());
    for (const Resource& r : resources) {
        records.push_back(
            {QString::number(r.id), listField(r.name), kindName(r.kind), listField(r.code)});
    }
    return joinList(records);
}

QString HostStrings::appointmentTypes(const std::vector<AppointmentType>& types) {
    QStringList entries;
    for (const AppointmentType& t : types) {
        // Tested before adding, so the list stops at exactly the maximum, and the order of the
        // types decides which are left out.
        if (entries.size() == maxAppointmentTypes) break;
        // Empty fields are harmless here because "|" separates fields and a single "~" separates
        // entries. A type "Exam" of 30 minutes with no default texts and id 7 becomes
        // "Exam|30|||7". A missing duration leaves its place empty, so the id stays fifth.
        const QStringList fields{
            typeField(t.caption),
            t.durationMinutes ? QString::number(*t.durationMinutes) : QString(),
            typeField(t.defaultComment), typeField(t.defaultChiefComplaint), QString::number(t.id)};
        entries.push_back(fields.join(QLatin1Char('|')));
    }
    return entries.join(QLatin1Char('~'));
}

// Appointment 412 of patient 77 gives "412~~77" without a recurrence and "412~9~77" with
// recurrence 9. The middle place is kept even when empty, so the patient is always the third part.
QString HostStrings::identity(const Appointment& appointment) {
    return identity(
        QString::number(appointment.id),
        appointment.recurrenceId ? QString::number(*appointment.recurrenceId) : QString(),
        QString::number(appointment.patientId));
}

QString HostStrings::identity(const QString& appointmentId, const QString& recurrenceId,
                              const QString& patientEid) {
    return listField(appointmentId) + QLatin1Char('~') + listField(recurrenceId) +
           QLatin1Char('~') + listField(patientEid);
}

// Checks each field before joining, since the separators cannot be escaped. No records give an
// empty string.
QString HostStrings::joinList(const std::vector<QStringList>& records) {
    QStringList joined;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const QStringList& fields = records[r];
        if (fields.isEmpty()) throw std::invalid_argument("a list record needs a field");
        const bool lastRecord = r + 1 == records.size();
        for (qsizetype f = 0; f < fields.size(); ++f) {
            if (fields[f].contains(QLatin1Char('~'))) {
                throw std::invalid_argument(
                    QStringLiteral("list field \"%1\" holds a \"~\"").arg(fields[f]).toStdString());
            }
            const bool lastField = f + 1 == fields.size();
            // An empty field puts two separators side by side: "1", "", "x" would become "1~~x"
            // and read as two records. An empty last field followed by another record gives
            // "1~~~2", which cuts one "~" too early. A first field may be empty because the record
            // separator before it is already complete, and the very last because nothing follows
            // it.
            if (fields[f].isEmpty() && f != 0 && !(lastRecord && lastField)) {
                throw std::invalid_argument(
                    QStringLiteral("list record %1 has an empty field %2 that would end it early")
                        .arg(r)
                        .arg(f)
                        .toStdString());
            }
        }
        joined.push_back(fields.join(QLatin1Char('~')));
    }
    return joined.join(QStringLiteral("~~"));
}

QString HostStrings::listField(const QString& text) {
    QString cleaned = text;
    cleaned.replace(QLatin1Char('~'), QLatin1Char('-'));
    return cleaned;
}

QString HostStrings::typeField(const QString& text) {
    QString cleaned = listField(text);
    cleaned.replace(QLatin1Char('|'), QLatin1Char('/'));
    return cleaned;
}

// The sign is taken off first because division and remainder both keep it: -305 would give -3 and
// -5, and -5 cents would lose its minus in the whole part. So -305 becomes "-3.05" and -5 becomes
// "-0.05".
QString HostStrings::money(qint64 cents) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::optional<HostStrings::ScheduleInfo> HostStrings::parseScheduleInfo(const QString& text) {
    // The year takes all digits but the last four, so "20080108" splits into 2008, 01 and 08. The
    // anchors refuse any text around the four fields.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4,})(\\d\\d)(\\d\\d)~(\\d+)~(\\d\\d)~(\\d\\d)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    ScheduleInfo info;
    info.date =
        QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    info.intervalMinutes = match.captured(4).toInt();
    info.beginHour = match.captured(5).toInt();
    info.endHour = match.captured(6).toInt();
    // The pattern checks only digits, so impossible dates and hours from 24 to 99 are refused
    // here. An interval too long for an int converts to 0 and fails as well.
    if (!info.date.isValid() || info.intervalMinutes <= 0 || info.beginHour > 23 ||
        info.endHour > 23) {
        return std::nullopt;
    }
    return info;
}

}  // namespace ebron::frontdesk
