/*
 * Keeps the practice's records in one SQLite file and turns rows into the front desk's value types
 * and back. Constructing the object opens a connection of its own, switches on foreign keys and
 * brings the schema up to date before other calls can run. Reads go through prepare and execute to
 * row readers that depend on column order; writes run inside inTransaction, usually through insert
 * or updateOne, so that several steps can form one unit. Ranges and formats are checked mainly by
 * the schema's constraints, and failed statements surface as DatabaseError.
 */
#include "frontdesk/PracticeDatabase.h"

#include <QAtomicInteger>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>

namespace ebron::frontdesk {

namespace {

// Date-times are stored as local "yyyy-MM-ddTHH:mm:ss" texts, which sort as they compare.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
// Used for the date-only columns and for the date half of date-time texts, so both kinds of text
// begin alike and must keep matching the GLOB patterns below.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// Writes the value's own wall-clock date and time without a zone or offset. An invalid value gives
// a null text, which the date-time columns refuse, so a bad time ends as a failed statement and
// not as a stored row.
QString dateTimeText(const QDateTime& value) {
    if (!value.isValid()) return QString();
    return value.date().toString(dateFormat) + QLatin1Char('T') +
           value.time().toString(QStringLiteral("HH:mm:ss"));
}

// The inverse of dateTimeText. A text that does not parse gives an invalid QDateTime and no error.
QDateTime dateTimeFrom(const QVariant& value) {
    return QDateTime::fromString(value.toString(), dateTimeFormat);
}

// Gives the lower bound of a day for text comparisons. Callers pair it with the start of the
// following day as an exclusive upper bound, so a time of 23:59:59 still falls inside the day.
QString dayStartText(QDate date) {
    return dateTimeText(QDateTime(date, QTime(0, 0)));
}

// The null variant carries a type but no value, so it binds as SQL NULL. The add methods also call
// it with an empty optional to leave an ID open, which makes SQLite assign the next INTEGER
// PRIMARY KEY itself.
QVariant nullable(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

// An invalid QDate stands for "no date" and is stored as NULL. Where the column is NOT NULL, as
// with a recall's due date, the same NULL makes the insert fail.
QVariant nullableDate(QDate date) {
    return date.isValid() ? QVariant(date.toString(dateFormat))
                          : QVariant(QMetaType::fromType<QString>());
}

// NULL must be tested before the conversion, because toLongLong turns it into 0 and a missing
// reference would then look like an ID.
std::optional<qint64> optionalId(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toLongLong();
}

// A null QString binds as NULL; the text columns hold "" for nothing.
QVariant text(const QString& value) {
    // Columns with a CHECK against '' still refuse the result, so a null name is rejected just as
    // an empty one is.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Falls back to fixed words when the driver gives no text, so that a message built as "what:
// reason" never ends at the colon.
QString errorText(const QSqlError& error) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// The words are stored and must stay equal to those in the CHECK of resources.kind; readResource
// translates them back.
QString kindName(ResourceKind kind) {
    return kind == ResourceKind::Room ? QStringLiteral("Room") : QStringLiteral("Provider");
}

// The words are stored in quick_comments.type and also serve as the filter in quickComments, so
// they have to match that column's CHECK.
QString typeWord(QuickCommentType type) {
    return type == QuickCommentType::Chief ? QStringLiteral("Chief") : QStringLiteral("Comment");
}

// Seconds are dropped: 09:30:45 gives 570. Valid times give 0 to 1439, the range the
// business_hours columns accept.
int minuteOfDay(QTime time) {
    return time.hour() * 60 + time.minute();
}

// The inverse of minuteOfDay for 0 to 1439, so 570 gives 09:30. A value of 1440 would give the
// invalid time 24:00, which is why the schema stops at 1439.
QTime timeOfMinute(int minute) {
    return QTime(minute / 60, minute % 60);
}

// LIKE pattern matching texts that start with text; "\" escapes the wildcards.
QString prefixPattern(const QString& text) {
    // The backslash has to be doubled first; done last, it would also double the backslashes put
    // before % and _. For example 5%_a becomes 5\%\_a% in the finished pattern. An empty text
    // gives a lone %, which matches every text.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QLatin1Char('%');
}

// The single quotes are part of the value, since it is pasted into the CHECK clauses as an SQL
// literal. The pattern fixes the width and the digit positions, which is what lets plain text
// comparison order the times; it does not test whether the day exists in the calendar.
const QString dateTimeGlob =
    QStringLiteral("'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'");
const QString dateGlob = QStringLiteral("'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'");

// The schema of version 1, one statement per entry because runStatements prepares each entry
// separately. A file already at version 1 or later never runs this list again, so a change made
// here reaches new files only; existing ones need a further version with its own statements.
QStringList version1Statements() {
    // These words have to be the ones statusName writes and statusFromName reads. A status missing
    // here could not be stored, because the CHECK on appointments.status would refuse it.
    const QString statusList = QStringLiteral(
        "'Scheduled', 'Confirmed', 'Checked-In', 'Checked-Out', 'No-Show', 'Cancelled'");
    // Much of the data's consistency is set by these tables. The paired foreign key of
    // group_defaults admits only resources that are members of the same group and drops the
    // default along with the membership. Appointments refer to resources and patients without a
    // delete action, so neither can be deleted while an appointment still names it. Each index
    // follows the table it belongs to, since SQLite needs the table to exist first.
    return {
        QStringLiteral("CREATE TABLE scheduler_groups ("
                       " id INTEGER PRIMARY KEY,"
                       " name TEXT NOT NULL UNIQUE CHECK (name <> ''),"
                       " is_default INTEGER NOT NULL DEFAULT 0 CHECK (is_default IN (0, 1)),"
                       " position INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE resources ("
                       " id INTEGER PRIMARY KEY,"
                       " name TEXT NOT NULL CHECK (name <> ''),"
                       " kind TEXT NOT NULL CHECK (kind IN ('Provider', 'Room')),"
                       " code TEXT NOT NULL CHECK (code <> ''))"),
        QStringLiteral(
            "CREATE TABLE group_memberships ("
            " group_id INTEGER NOT NULL REFERENCES scheduler_groups (id) ON DELETE CASCADE,"
            " resource_id INTEGER NOT NULL REFERENCES resources (id) ON DELETE CASCADE,"
            " category TEXT NOT NULL CHECK (category <> ''),"
            " sub_category TEXT NOT NULL CHECK (sub_category <> ''),"
            " position INTEGER NOT NULL DEFAULT 0,"
            " PRIMARY KEY (group_id, resource_id))"),
        QStringLiteral("CREATE TABLE group_defaults ("
                       " group_id INTEGER NOT NULL,"
                       " slot_number INTEGER NOT NULL CHECK (slot_number BETWEEN 1 AND 10),"
                       " resource_id INTEGER NOT NULL,"
                       " PRIMARY KEY (group_id, slot_number),"
                       " FOREIGN KEY (group_id, resource_id)"
                       "  REFERENCES group_memberships (group_id, resource_id) ON DELETE CASCADE)"),
        QStringLiteral(
            "CREATE TABLE group_views ("
            " id INTEGER PRIMARY KEY,"
            " group_id INTEGER NOT NULL UNIQUE REFERENCES scheduler_groups (id) ON DELETE CASCADE,"
            " visible_count INTEGER NOT NULL CHECK (visible_count BETWEEN 1 AND 5),"
            " total_count INTEGER NOT NULL CHECK (total_count BETWEEN 1 AND 10))"),
        QStringLiteral("CREATE TABLE business_hours ("
                       " resource_id INTEGER NOT NULL REFERENCES resources (id) ON DELETE CASCADE,"
                       " weekday INTEGER NOT NULL CHECK (weekday BETWEEN 1 AND 7),"
                       " open_minute INTEGER NOT NULL CHECK (open_minute BETWEEN 0 AND 1439),"
                       " close_minute INTEGER NOT NULL CHECK (close_minute BETWEEN 0 AND 1439),"
                       " CHECK (open_minute < close_minute),"
                       " PRIMARY KEY (resource_id, weekday))"),
        QStringLiteral("CREATE TABLE templates ("
                       " id INTEGER PRIMARY KEY,"
                       " resource_id INTEGER NOT NULL REFERENCES resources (id) ON DELETE CASCADE,"
                       " start_time TEXT NOT NULL CHECK (start_time GLOB %1),"
                       " end_time TEXT NOT NULL CHECK (end_time GLOB %1),"
                       " description TEXT NOT NULL,"
                       " color TEXT NOT NULL CHECK (color GLOB"
                       "  '#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]'),"
                       " blocks_booking INTEGER NOT NULL DEFAULT 0"
                       "  CHECK (blocks_booking IN (0, 1)),"
                       " CHECK (end_time > start_time))")
            .arg(dateTimeGlob),
        QStringLiteral("CREATE INDEX templates_by_resource ON templates (resource_id, start_time)"),
        QStringLiteral(
            "CREATE TABLE appointment_types ("
            " id INTEGER PRIMARY KEY,"
            " resource_id INTEGER NOT NULL REFERENCES resources (id) ON DELETE CASCADE,"
            " caption TEXT NOT NULL CHECK (caption <> ''),"
            " duration_minutes INTEGER CHECK (duration_minutes IS NULL OR duration_minutes > 0),"
            " default_comment TEXT NOT NULL DEFAULT '',"
            " default_chief_complaint TEXT NOT NULL DEFAULT '',"
            " position INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral(
            "CREATE TABLE patients ("
            " id INTEGER PRIMARY KEY,"
            " last_name TEXT NOT NULL CHECK (last_name <> ''),"
            " first_name TEXT NOT NULL,"
            " middle_initial TEXT NOT NULL DEFAULT '',"
            " home_phone TEXT NOT NULL DEFAULT '',"
            " home_phone_ext TEXT NOT NULL DEFAULT '',"
            " work_phone TEXT NOT NULL DEFAULT '',"
            " work_phone_ext TEXT NOT NULL DEFAULT '',"
            " other_phone TEXT NOT NULL DEFAULT '',"
            " other_phone_ext TEXT NOT NULL DEFAULT '',"
            " primary_insurance TEXT NOT NULL DEFAULT '',"
            " primary_active INTEGER NOT NULL DEFAULT 0 CHECK (primary_active IN (0, 1)),"
            " primary_copay_cents INTEGER NOT NULL DEFAULT 0 CHECK (primary_copay_cents >= 0),"
            " secondary_insurance TEXT NOT NULL DEFAULT '',"
            " secondary_active INTEGER NOT NULL DEFAULT 0 CHECK (secondary_active IN (0, 1)),"
            " secondary_copay_cents INTEGER NOT NULL DEFAULT 0"
            "  CHECK (secondary_copay_cents >= 0),"
            " chart_number TEXT NOT NULL UNIQUE CHECK (chart_number <> ''),"
            " pcp TEXT NOT NULL DEFAULT '',"
            " balance_30_cents INTEGER NOT NULL DEFAULT 0,"
            " balance_60_cents INTEGER NOT NULL DEFAULT 0,"
            " balance_90_cents INTEGER NOT NULL DEFAULT 0,"
            " balance_180_cents INTEGER NOT NULL DEFAULT 0,"
            " sex TEXT NOT NULL CHECK (sex IN ('M', 'F', 'U')),"
            " date_of_birth TEXT CHECK (date_of_birth IS NULL OR date_of_birth GLOB %1),"
            " rhc_date TEXT CHECK (rhc_date IS NULL OR rhc_date GLOB %1),"
            " photo_id TEXT NOT NULL DEFAULT '')")
            .arg(dateGlob),
        QStringLiteral("CREATE INDEX patients_by_name"
                       " ON patients (last_name COLLATE NOCASE, first_name COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE referring_providers ("
                       " id INTEGER PRIMARY KEY,"
                       " last_name TEXT NOT NULL CHECK (last_name <> ''),"
                       " first_name TEXT NOT NULL DEFAULT '',"
                       " credentials TEXT NOT NULL DEFAULT '',"
                       " specialty TEXT NOT NULL DEFAULT '',"
                       " npi TEXT NOT NULL DEFAULT '',"
                       " phone TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE quick_comments ("
                       " id INTEGER PRIMARY KEY,"
                       " type TEXT NOT NULL CHECK (type IN ('Comment', 'Chief')),"
                       " text TEXT NOT NULL CHECK (text <> ''),"
                       " position INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE recurrences ("
                       " id INTEGER PRIMARY KEY,"
                       " description TEXT NOT NULL)"),
        // AUTOINCREMENT: the ID of a removed appointment may still sit on a screen or a
        // printout and must never name another one.
        QStringLiteral("CREATE TABLE appointments ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " resource_id INTEGER NOT NULL REFERENCES resources (id),"
                       " start_time TEXT NOT NULL CHECK (start_time GLOB %1),"
                       " end_time TEXT NOT NULL CHECK (end_time GLOB %1),"
                       " patient_id INTEGER NOT NULL REFERENCES patients (id),"
                       " status TEXT NOT NULL DEFAULT 'Scheduled' CHECK (status IN (%2)),"
                       " recurrence_id INTEGER REFERENCES recurrences (id),"
                       " comments TEXT NOT NULL DEFAULT '',"
                       " chief_complaint TEXT NOT NULL DEFAULT '',"
                       " prior_auth_number TEXT NOT NULL DEFAULT '',"
                       " referring_provider_id INTEGER REFERENCES referring_providers (id),"
                       " appointment_type_id INTEGER REFERENCES appointment_types (id),"
                       " CHECK (end_time > start_time))")
            .arg(dateTimeGlob, statusList),
        QStringLiteral(
            "CREATE INDEX appointments_by_resource ON appointments (resource_id, start_time)"),
        QStringLiteral(
            "CREATE INDEX appointments_by_patient ON appointments (patient_id, start_time)"),
    };
}

// The front desk's own records: recalls, office tasks, payments and scanned documents.
QStringList version2Statements() {
    // Deleting a patient takes the recalls, tasks, payments and scans along. Deleting an
    // appointment only clears appointment_id in its payments, so the money stays on record, and
    // deleting a resource likewise leaves its recalls without one. The index on done and due_date
    // serves the search for open recalls up to a day.
    return {
        QStringLiteral("CREATE TABLE recalls ("
                       " id INTEGER PRIMARY KEY,"
                       " patient_id INTEGER NOT NULL REFERENCES patients (id) ON DELETE CASCADE,"
                       " resource_id INTEGER REFERENCES resources (id) ON DELETE SET NULL,"
                       " due_date TEXT NOT NULL CHECK (due_date GLOB %1),"
                       " reason TEXT NOT NULL CHECK (reason <> ''),"
                       " done INTEGER NOT NULL DEFAULT 0 CHECK (done IN (0, 1)))")
            .arg(dateGlob),
        QStringLiteral("CREATE INDEX recalls_by_due_date ON recalls (done, due_date)"),
        QStringLiteral("CREATE TABLE tasks ("
                       " id INTEGER PRIMARY KEY,"
                       " patient_id INTEGER REFERENCES patients (id) ON DELETE CASCADE,"
                       " subject TEXT NOT NULL CHECK (subject <> ''),"
                       " details TEXT NOT NULL DEFAULT '',"
                       " created_at TEXT NOT NULL CHECK (created_at GLOB %1),"
                       " done INTEGER NOT NULL DEFAULT 0 CHECK (done IN (0, 1)))")
            .arg(dateTimeGlob),
        QStringLiteral("CREATE TABLE payments ("
                       " id INTEGER PRIMARY KEY,"
                       " patient_id INTEGER NOT NULL REFERENCES patients (id) ON DELETE CASCADE,"
                       " appointment_id INTEGER REFERENCES appointments (id) ON DELETE SET NULL,"
                       " amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),"
                       " method TEXT NOT NULL CHECK (method IN ('Cash', 'Check', 'Card')),"
                       " reference TEXT NOT NULL DEFAULT '',"
                       " paid_at TEXT NOT NULL CHECK (paid_at GLOB %1))")
            .arg(dateTimeGlob),
        QStringLiteral("CREATE TABLE scanned_documents ("
                       " id INTEGER PRIMARY KEY,"
                       " patient_id INTEGER NOT NULL REFERENCES patients (id) ON DELETE CASCADE,"
                       " scan_number INTEGER NOT NULL CHECK (scan_number BETWEEN 1 AND 3),"
                       " document_type TEXT NOT NULL CHECK (document_type <> ''),"
                       " scanned_at TEXT NOT NULL CHECK (scanned_at GLOB %1))")
            .arg(dateTimeGlob),
    };
}

// The words must match the CHECK on payments.method. The switch has no default, so compilers that
// check enum switches can point out a newly added method; Cash leaves the switch and shares the
// final return.
QString methodName(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::Check:
            return QStringLiteral("Check");
        case PaymentMethod::Card:
            return QStringLiteral("Card");
        case PaymentMethod::Cash:
            break;
    }
    return QStringLiteral("Cash");
}

// The inverse of methodName. Words other than Check and Card read as Cash; the table's CHECK keeps
// the stored values to these three.
PaymentMethod methodFrom(const QString& name) {
    if (name == QStringLiteral("Check")) return PaymentMethod::Check;
    if (name == QStringLiteral("Card")) return PaymentMethod::Card;
    return PaymentMethod::Cash;
}

// The order is a contract: readPatient takes the 26 columns by index 0 to 25, and addPatient puts
// this list before a VALUES clause in the same order. Adding or moving a column means changing all
// three together.
const QString patientColumns = QStringLiteral(
    "id, last_name, first_name, middle_initial, home_phone, home_phone_ext, work_phone,"
    " work_phone_ext, other_phone, other_phone_ext, primary_insurance, primary_active,"
    " primary_copay_cents, secondary_insurance, secondary_active, secondary_copay_cents,"
    " chart_number, pcp, balance_30_cents, balance_60_cents, balance_90_cents,"
    " balance_180_cents, sex, date_of_birth, rhc_date, photo_id");

// Expects the query to stand on a row selected with patientColumns. The indexes are bare numbers,
// so a mismatch would put values into the wrong fields without an error.
Patient readPatient(const QSqlQuery& q) {
    Patient p;
    p.id = q.value(0).toLongLong();
    p.lastName = q.value(1).toString();
    p.firstName = q.value(2).toString();
    p.middleInitial = q.value(3).toString();
    p.homePhone = q.value(4).toString();
    p.homePhoneExt = q.value(5).toString();
    p.workPhone = q.value(6).toString();
    p.workPhoneExt = q.value(7).toString();
    p.otherPhone = q.value(8).toString();
    p.otherPhoneExt = q.value(9).toString();
    p.primaryInsurance = {q.value(10).toString(), q.value(11).toInt() != 0,
                          q.value(12).toLongLong()};
    p.secondaryInsurance = {q.value(13).toString(), q.value(14).toInt() != 0,
                            q.value(15).toLongLong()};
    p.chartNumber = q.value(16).toString();
    p.pcp = q.value(17).toString();
    p.balance30Cents = q.value(18).toLongLong();
    p.balance60Cents = q.value(19).toLongLong();
    p.balance90Cents = q.value(20).toLongLong();
    p.balance180Cents = q.value(21).toLongLong();
    p.sex = q.value(22).toString();
    // A NULL date arrives as an empty text and parses to an invalid QDate, the same form that
    // nullableDate stores as NULL, so a missing date survives a round trip.
    p.dateOfBirth = QDate::fromString(q.value(23).toString(), dateFormat);
    p.rhcDate = QDate::fromString(q.value(24).toString(), dateFormat);
    p.photoId = q.value(25).toString();
    return p;
}

// Shared by the selects, by readReferringProvider's indexes 0 to 6 and by the insert in
// addReferringProvider, so the order has to stay the same in all of them.
const QString referringColumns =
    QStringLiteral("id, last_name, first_name, credentials, specialty, npi, phone");

ReferringProvider readReferringProvider(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toString(), q.value(5).toString(),
            q.value(6).toString()};
}

// Holds the FROM and JOIN as well as the columns, so a query only adds its WHERE and ORDER BY
// after it and must use the aliases a and p. The inner join loses no appointment, since patient_id
// is NOT NULL and refers to an existing patient.
const QString appointmentColumns = QStringLiteral(
    "a.id, a.resource_id, a.start_time, a.end_time, a.patient_id, a.status, a.recurrence_id,"
    " a.comments, a.chief_complaint, a.prior_auth_number, a.referring_provider_id,"
    " a.appointment_type_id, p.last_name, p.first_name, p.middle_initial"
    " FROM appointments a JOIN patients p ON p.id = a.patient_id");

// Reads the 15 columns of appointmentColumns by position. The three optional references go through
// optionalId, so NULL stays "none" and does not become ID 0.
Appointment readAppointment(const QSqlQuery& q) {
    Appointment a;
    a.id = q.value(0).toLongLong();
    a.resourceId = q.value(1).toLongLong();
    a.start = dateTimeFrom(q.value(2));
    a.end = dateTimeFrom(q.value(3));
    a.patientId = q.value(4).toLongLong();
    // statusFromName gives nothing for a word it does not know; the row is then shown as Scheduled
    // and the whole read does not fail.
    a.status = statusFromName(q.value(5).toString()).value_or(AppointmentStatus::Scheduled);
    a.recurrenceId = optionalId(q.value(6));
    a.comments = q.value(7).toString();
    a.chiefComplaint = q.value(8).toString();
    a.priorAuthNumber = q.value(9).toString();
    a.referringProviderId = optionalId(q.value(10));
    a.appointmentTypeId = optionalId(q.value(11));
    // A temporary Patient holding just the name parts is filled so that displayName does the
    // formatting, and the appointment shows the name in the same form as a full patient record.
    Patient name;
    name.lastName = q.value(12).toString();
    name.firstName = q.value(13).toString();
    name.middleInitial = q.value(14).toString();
    a.patientName = name.displayName();
    return a;
}

// The seven columns match the indexes 0 to 6 in readAppointmentType. The insert in
// addAppointmentType names its own columns and does not use this list.
const QString appointmentTypeColumns = QStringLiteral(
    "id, resource_id, caption, duration_minutes, default_comment, default_chief_complaint,"
    " position");

AppointmentType readAppointmentType(const QSqlQuery& q) {
    AppointmentType t;
    t.id = q.value(0).toLongLong();
    t.resourceId = q.value(1).toLongLong();
    t.caption = q.value(2).toString();
    // The duration is assigned only when present. Converting NULL would give 0 minutes, which
    // could no longer be told from a real value.
    if (!q.value(3).isNull()) t.durationMinutes = q.value(3).toInt();
    t.defaultComment = q.value(4).toString();
    t.defaultChiefComplaint = q.value(5).toString();
    t.position = q.value(6).toInt();
    return t;
}

// Expects id, name, kind and code in that order. Any word other than Room is read as a provider,
// the reverse of kindName.
Resource readResource(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(),
            q.value(2).toString() == QStringLiteral("Room") ? ResourceKind::Room
                                                            : ResourceKind::Provider,
            q.value(3).toString()};
}

/// Every row the query gives, read by `read`.
template <class Read>
auto rowsOf(QSqlQuery& q, Read read) {
    // The element type is whatever the reader returns, so the same loop serves plain functions and
    // lambdas. The query must already be executed and not yet advanced, because the loop's first
    // next() moves to row one; no rows give an empty vector.
    std::vector<decltype(read(q))> rows;
    while (q.next()) rows.push_back(read(q));
    return rows;
}

}  // namespace

// Opens or creates the file and leaves a usable object or throws. SQLite makes a missing file on
// opening, and migrate then gives it the tables, so a new path needs no separate set-up call.
PracticeDatabase::PracticeDatabase(const QString& path) : path_(path) {
    // Qt keeps connections in a process-wide list by name, and adding a name twice replaces the
    // earlier connection. The shared atomic counter gives each object its own name, such as
    // ebron-frontdesk-1 and then ebron-frontdesk-2, even when two are constructed at once.
    static QAtomicInteger<quint64> connections;
    connectionName_ =
        QStringLiteral("ebron-frontdesk-%1").arg(connections.fetchAndAddRelaxed(1) + 1);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    try {
        // A missing driver plugin shows here, before opening, so the message can say that and not
        // blame the file.
        if (!db_.isValid()) {
            throw DatabaseError(QStringLiteral("The SQLite driver is not available: ") +
                                errorText(db_.lastError()));
        }
        db_.setDatabaseName(path);
        if (!db_.open()) {
            throw DatabaseError(QStringLiteral("Could not open the practice database %1: %2")
                                    .arg(path, errorText(db_.lastError())));
        }
        QSqlQuery keys = prepare(QStringLiteral("PRAGMA foreign_keys = ON"));
        execute(keys, QStringLiteral("Could not switch on foreign keys"));
        migrate();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is taken down
        // here in the same order. The query objects of the try block are already gone by the time
        // this handler runs.
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

PracticeDatabase::~PracticeDatabase() {
    // The order matters: Qt wants no handle on a connection left when it is removed, so the member
    // is first replaced by an empty one. Queries made from this object must not outlive it for the
    // same reason.
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

bool PracticeDatabase::isOpen() const {
    return db_.isOpen();
}

// The object stays alive but is no longer usable: later calls reach prepare or inTransaction and
// throw DatabaseError, as there is no way here to open it again.
void PracticeDatabase::close() {
    db_.close();
}

// Used for all SQL of this class. The returned query is compiled but not run; callers bind their
// values by name and pass it to execute, insert or updateOne. A closed database is reported with
// its path.
QSqlQuery PracticeDatabase::prepare(const QString& sql) const {
    QSqlQuery query(db_);
    if (!db_.isOpen()) {
        throw DatabaseError(QStringLiteral("The practice database %1 is closed").arg(path_));
    }
    if (!query.prepare(sql)) {
        // Both texts go into a single arg call, so a %1 inside the SQL or the error text is not
        // taken for a further placeholder.
        throw DatabaseError(
            QStringLiteral("Could not prepare \"%1\": %2").arg(sql, errorText(query.lastError())));
    }
    return query;
}

// Turns Qt's boolean result into an exception. The text in what is the first half of the message,
// so callers phrase it as "Could not ..." without a full stop.
void PracticeDatabase::execute(QSqlQuery& query, const QString& what) const {
    if (!query.exec()) {
        throw DatabaseError(what + QStringLiteral(": ") + errorText(query.lastError()));
    }
}

// Returns the first column of the first row, or 0 when there is no row. The callers pass fixed
// count(*) statements, so there is nothing to bind.
int PracticeDatabase::count(const QString& sql) const {
    QSqlQuery query = prepare(sql);
    execute(query, QStringLiteral("Could not count rows"));
    return query.next() ? query.value(0).toInt() : 0;
}

// Takes a prepared and bound query. The new ID is read directly after the insert, before another
// insert on this connection can replace it. Called within an outer inTransaction it joins that
// one, so the row becomes permanent only with the outer commit.
qint64 PracticeDatabase::insert(QSqlQuery& query, const QString& what) {
    qint64 id = 0;
    inTransaction([&] {
        execute(query, what);
        id = query.lastInsertId().toLongLong();
    });
    return id;
}

// For statements that address one row by its ID. The count of affected rows is the only sign that
// the ID was unknown, since an UPDATE or DELETE that matches nothing succeeds in SQL. SQLite
// counts matched rows, so writing a value that was already there still counts as one.
void PracticeDatabase::updateOne(QSqlQuery& query, qint64 id, const QString& what,
                                 const QString& table) {
    inTransaction([&] {
        execute(query, what);
        if (query.numRowsAffected() != 1) {
            // Thrown inside the work so that inTransaction undoes whatever the statement did. The
            // word in table serves only this message and is not part of the SQL.
            throw DatabaseError(what + QStringLiteral(": there is no %1 %2").arg(table).arg(id));
        }
    });
}

// Runs work as one unit: all of its writes are kept or none. Calls may be nested, which lets
// startWeeklySeries and addPayment use insert and updateOne without those committing on their own.
void PracticeDatabase::inTransaction(const std::function<void()>& work) {
    // A nested call only counts its depth and starts nothing in SQLite. There are no savepoints,
    // so a nested failure has to travel on to the outermost call, which rolls everything back;
    // work that caught it and carried on would commit the steps already made.
    if (transactionDepth_ > 0) {
        ++transactionDepth_;
        try {
            work();
        } catch (...) {
            --transactionDepth_;
            throw;
        }
        --transactionDepth_;
        return;
    }
    if (!db_.isOpen()) {
        throw DatabaseError(QStringLiteral("The practice database %1 is closed").arg(path_));
    }
    if (!db_.transaction()) {
        throw DatabaseError(QStringLiteral("Could not begin a transaction: ") +
                            errorText(db_.lastError()));
    }
    // Set only after SQLite has begun the transaction, so a failed start leaves the depth at 0 and
    // the next call tries afresh.
    transactionDepth_ = 1;
    try {
        work();
    } catch (...) {
        // The depth goes back to 0 before the rollback, and the original exception is passed on.
        // The object can then be used for another transaction.
        transactionDepth_ = 0;
        db_.rollback();
        throw;
    }
    // Reset before the commit, so the counter is right whether the commit succeeds or fails.
    transactionDepth_ = 0;
    if (!db_.commit()) {
        // The text is copied first because the rollback may replace the connection's last error.
        // The rollback is needed since a failed commit can leave the transaction open, which would
        // make the next begin fail.
        const QString text = errorText(db_.lastError());
        db_.rollback();
        throw DatabaseError(QStringLiteral("Could not commit: ") + text);
    }
}

// The number lives in the SQLite file itself and needs no table. It is 0 in a new file and in
// files whose creator never set it, which migrate has to tell apart.
int PracticeDatabase::storedVersion() const {
    QSqlQuery query = prepare(QStringLiteral("PRAGMA user_version"));
    execute(query, QStringLiteral("Could not read the schema version"));
    return query.next() ? query.value(0).toInt() : 0;
}

// Brings the file from its stored version to schemaVersion and does nothing when they are equal. A
// file at 0 gets both lists and one at 1 only the second. A further version needs its own list,
// its own stored test and a raised schemaVersion, all in the same change.
void PracticeDatabase::migrate() {
    const int stored = storedVersion();
    // A newer file is refused before anything is written, as this program cannot know what its
    // tables mean.
    if (stored > schemaVersion) {
        throw DatabaseError(
            QStringLiteral("The practice database %1 has schema version %2; this program knows "
                           "versions up to %3")
                .arg(path_)
                .arg(stored)
                .arg(schemaVersion));
    }
    if (stored == schemaVersion) return;
    // Version 0 is accepted only for a file with nothing in it. sqlite_master lists tables and
    // indexes, so one entry is enough to show that the file belongs to something else, and it is
    // left untouched.
    if (stored == 0 && count(QStringLiteral("SELECT count(*) FROM sqlite_master")) != 0) {
        throw DatabaseError(
            QStringLiteral("%1 holds tables but no practice schema version").arg(path_));
    }
    // SQLite's CREATE statements and user_version both take part in transactions. A failure
    // halfway therefore leaves the old version with the old tables, and the next start can try
    // again from there.
    inTransaction([&] {
        if (stored < 1) runStatements(version1Statements());
        if (stored < 2) runStatements(version2Statements());
        // The version is this program's constant; PRAGMA takes no bound values.
        QSqlQuery version = prepare(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
        execute(version, QStringLiteral("Could not store the schema version"));
    });
}

// Statements are run one by one because the SQLite driver takes a single statement per query. It
// opens no transaction of its own and relies on the one in migrate.
void PracticeDatabase::runStatements(const QStringList& statements) {
    for (const QString& statement : statements) {
        QSqlQuery query = prepare(statement);
        execute(query, QStringLiteral("Could not create the schema"));
    }
}

// Only the resources decide. A file with patients or groups but no resource still counts as empty.
bool PracticeDatabase::isEmpty() const {
    return count(QStringLiteral("SELECT count(*) FROM resources")) == 0;
}

// Each figure is one full count of its table. Group defaults, group views, business hours and
// recurrences have no figure here, and a new table has to be added by hand.
PracticeSummary PracticeDatabase::summary() const {
    PracticeSummary s;
    s.groups = count(QStringLiteral("SELECT count(*) FROM scheduler_groups"));
    s.resources = count(QStringLiteral("SELECT count(*) FROM resources"));
    s.memberships = count(QStringLiteral("SELECT count(*) FROM group_memberships"));
    s.templates = count(QStringLiteral("SELECT count(*) FROM templates"));
    s.appointmentTypes = count(QStringLiteral("SELECT count(*) FROM appointment_types"));
    s.patients = count(QStringLiteral("SELECT count(*) FROM patients"));
    s.referringProviders = count(QStringLiteral("SELECT count(*) FROM referring_providers"));
    s.quickComments = count(QStringLiteral("SELECT count(*) FROM quick_comments"));
    s.appointments = count(QStringLiteral("SELECT count(*) FROM appointments"));
    s.recalls = count(QStringLiteral("SELECT count(*) FROM recalls"));
    s.tasks = count(QStringLiteral("SELECT count(*) FROM tasks"));
    s.payments = count(QStringLiteral("SELECT count(*) FROM payments"));
    s.scannedDocuments = count(QStringLiteral("SELECT count(*) FROM scanned_documents"));
    return s;
}

// Setting up ----------------------------------------------------------------------------------

qint64 PracticeDatabase::addGroup(const Group& group) {
    QSqlQuery q =
        prepare(QStringLiteral("INSERT INTO scheduler_groups (id, name, is_default, position)"
                               " VALUES (:id, :name, :is_default, :position)"));
    // An ID of 0 means "not chosen yet" and binds NULL, so SQLite picks one; any other ID is
    // stored as given and fails if it is taken. Resources, group views, patients, referring
    // providers and recurrences follow the same rule.
    q.bindValue(QStringLiteral(":id"), group.id != 0 ? QVariant(group.id) : nullable({}));
    q.bindValue(QStringLiteral(":name"), text(group.name));
    q.bindValue(QStringLiteral(":is_default"), group.isDefault ? 1 : 0);
    q.bindValue(QStringLiteral(":position"), group.position);
    return insert(q, QStringLiteral("Could not add the group %1").arg(group.name));
}

// The schema refuses an empty name or code. Names need not be unique, so two resources may share
// one and are told apart by ID.
qint64 PracticeDatabase::addResource(const Resource& resource) {
    QSqlQuery q = prepare(QStringLiteral(
        "INSERT INTO resources (id, name, kind, code) VALUES (:id, :name, :kind, :code)"));
    q.bindValue(QStringLiteral(":id"), resource.id != 0 ? QVariant(resource.id) : nullable({}));
    q.bindValue(QStringLiteral(":name"), text(resource.name));
    q.bindValue(QStringLiteral(":kind"), kindName(resource.kind));
    q.bindValue(QStringLiteral(":code"), text(resource.code));
    return insert(q, QStringLiteral("Could not add the resource %1").arg(resource.name));
}

// The group and the resource must both exist. The pair is the primary key, so adding a resource to
// the same group again fails, even under another category. The row ID that insert returns is not
// used.
void PracticeDatabase::addMembership(const GroupMembership& m) {
    QSqlQuery q = prepare(QStringLiteral(
        "INSERT INTO group_memberships (group_id, resource_id, category, sub_category, position)"
        " VALUES (:group_id, :resource_id, :category, :sub_category, :position)"));
    q.bindValue(QStringLiteral(":group_id"), m.groupId);
    q.bindValue(QStringLiteral(":resource_id"), m.resourceId);
    q.bindValue(QStringLiteral(":category"), text(m.category));
    q.bindValue(QStringLiteral(":sub_category"), text(m.subCategory));
    q.bindValue(QStringLiteral(":position"), m.position);
    insert(
        q,
        QStringLiteral("Could not add resource %1 to group %2").arg(m.resourceId).arg(m.groupId));
}

// The membership has to be added first, because the foreign key refers to the pair of group and
// resource. Slots run from 1 to 10 and each holds one resource per group; filling a taken slot
// fails and does not replace it.
void PracticeDatabase::addGroupDefault(const GroupDefault& d) {
    QSqlQuery q =
        prepare(QStringLiteral("INSERT INTO group_defaults (group_id, slot_number, resource_id)"
                               " VALUES (:group_id, :slot_number, :resource_id)"));
    q.bindValue(QStringLiteral(":group_id"), d.groupId);
    q.bindValue(QStringLiteral(":slot_number"), d.slotNumber);
    q.bindValue(QStringLiteral(":resource_id"), d.resourceId);
    insert(q, QStringLiteral("Could not put resource %1 into slot %2 of group %3")
                  .arg(d.resourceId)
                  .arg(d.slotNumber)
                  .arg(d.groupId));
}

// A group has at most one view, so a second insert for the same group fails. The schema allows 1
// to 5 visible and 1 to 10 columns in total.
qint64 PracticeDatabase::addGroupView(const GroupView& v) {
    QSqlQuery q =
        prepare(QStringLiteral("INSERT INTO group_views (id, group_id, visible_count, total_count)"
                               " VALUES (:id, :group_id, :visible_count, :total_count)"));
    q.bindValue(QStringLiteral(":id"), v.id != 0 ? QVariant(v.id) : nullable({}));
    q.bindValue(QStringLiteral(":group_id"), v.groupId);
    q.bindValue(QStringLiteral(":visible_count"), v.visibleCount);
    q.bindValue(QStringLiteral(":total_count"), v.totalCount);
    return insert(q, QStringLiteral("Could not add the view of group %1").arg(v.groupId));
}

// Unlike the add methods this one may be repeated: OR REPLACE swaps the row with the same resource
// and weekday. Replacement applies to the key only, so a row that breaks a CHECK, such as closing
// before opening, still fails and the old hours stay.
void PracticeDatabase::setBusinessHours(const BusinessHours& h) {
    QSqlQuery q = prepare(QStringLiteral(
        "INSERT OR REPLACE INTO business_hours (resource_id, weekday, open_minute, close_minute)"
        " VALUES (:resource_id, :weekday, :open_minute, :close_minute)"));
    q.bindValue(QStringLiteral(":resource_id"), h.resourceId);
    q.bindValue(QStringLiteral(":weekday"), h.weekday);
    // An invalid QTime becomes -1, outside the permitted 0 to 1439, so the CHECK rejects it.
    // Without this, a missing time would have to be told from midnight, which is minute 0.
    q.bindValue(QStringLiteral(":open_minute"), h.open.isValid() ? minuteOfDay(h.open) : -1);
    q.bindValue(QStringLiteral(":close_minute"), h.close.isValid() ? minuteOfDay(h.close) : -1);
    insert(q, QStringLiteral("Could not set the hours of resource %1").arg(h.resourceId));
}

// The block's own ID is not written, so each call makes a new block. The end must lie after the
// start, and the colour must be # with six hexadecimal digits; the schema checks both.
qint64 PracticeDatabase::addTemplate(const TemplateBlock& b) {
    QSqlQuery q = prepare(QStringLiteral(
        "INSERT INTO templates (resource_id, start_time, end_time, description, color,"
        " blocks_booking)"
        " VALUES (:resource_id, :start_time, :end_time, :description, :color, :blocks)"));
    q.bindValue(QStringLiteral(":resource_id"), b.resourceId);
    q.bindValue(QStringLiteral(":start_time"), dateTimeText(b.start));
    q.bindValue(QStringLiteral(":end_time"), dateTimeText(b.end));
    q.bindValue(QStringLiteral(":description"), text(b.description));
    q.bindValue(QStringLiteral(":color"), text(b.color));
    q.bindValue(QStringLiteral(":blocks"), b.blocksBooking ? 1 : 0);
    return insert(q, QStringLiteral("Could not add the template block %1").arg(b.description));
}

// The type's ID is ignored and a new one is returned. A type belongs to one resource and is
// deleted with it.
qint64 PracticeDatabase::addAppointmentType(const AppointmentType& t) {
    QSqlQuery q = prepare(
        QStringLiteral("INSERT INTO appointment_types (resource_id, caption, duration_minutes,"
                       " default_comment, default_chief_complaint, position)"
                       " VALUES (:resource_id, :caption, :duration, :comment, :chief, :position)"));
    q.bindValue(QStringLiteral(":resource_id"), t.resourceId);
    q.bindValue(QStringLiteral(":caption"), text(t.caption));
    // No duration is stored as NULL. A duration of 0 or less is refused by the CHECK, so NULL is
    // the one way to say that the type sets none.
    q.bindValue(QStringLiteral(":duration"), t.durationMinutes
                                                 ? QVariant(*t.durationMinutes)
                                                 : QVariant(QMetaType::fromType<int>()));
    q.bindValue(QStringLiteral(":comment"), text(t.defaultComment));
    q.bindValue(QStringLiteral(":chief"), text(t.defaultChiefComplaint));
    q.bindValue(QStringLiteral(":position"), t.position);
    return insert(q, QStringLiteral("Could not add the appointment type %1").arg(t.caption));
}

// The VALUES list follows patientColumns position by position, starting with the ID. The chart
// number must be filled and unique, and copays may not be negative, while balances may be, because
// a credit is kept as a negative amount.
qint64 PracticeDatabase::addPatient(const Patient& p) {
    QSqlQuery q = prepare(
        QStringLiteral("INSERT INTO patients (%1) VALUES (:id, :last_name, :first_name,"
                       " :middle_initial, :home_phone, :home_phone_ext, :work_phone,"
                       " :work_phone_ext, :other_phone, :other_phone_ext, :primary_insurance,"
                       " :primary_active, :primary_copay, :secondary_insurance,"
                       " :secondary_active, :secondary_copay, :chart_number, :pcp, :b30, :b60,"
                       " :b90, :b180, :sex, :date_of_birth, :rhc_date, :photo_id)")
            .arg(patientColumns));
    q.bindValue(QStringLiteral(":id"), p.id != 0 ? QVariant(p.id) : nullable({}));
    q.bindValue(QStringLiteral(":last_name"), text(p.lastName));
    q.bindValue(QStringLiteral(":first_name"), text(p.firstName));
    q.bindValue(QStringLiteral(":middle_initial"), text(p.middleInitial));
    q.bindValue(QStringLiteral(":home_phone"), text(p.homePhone));
    q.bindValue(QStringLiteral(":home_phone_ext"), text(p.homePhoneExt));
    q.bindValue(QStringLiteral(":work_phone"), text(p.workPhone));
    q.bindValue(QStringLiteral(":work_phone_ext"), text(p.workPhoneExt));
    q.bindValue(QStringLiteral(":other_phone"), text(p.otherPhone));
    q.bindValue(QStringLiteral(":other_phone_ext"), text(p.otherPhoneExt));
    q.bindValue(QStringLiteral(":primary_insurance"), text(p.primaryInsurance.name));
    q.bindValue(QStringLiteral(":primary_active"), p.primaryInsurance.active ? 1 : 0);
    q.bindValue(QStringLiteral(":primary_copay"), p.primaryInsurance.copayCents);
    q.bindValue(QStringLiteral(":secondary_insurance"), text(p.secondaryInsurance.name));
    q.bindValue(QStringLiteral(":secondary_active"), p.secondaryInsurance.active ? 1 : 0);
    q.bindValue(QStringLiteral(":secondary_copay"), p.secondaryInsurance.copayCents);
    q.bindValue(QStringLiteral(":chart_number"), text(p.chartNumber));
    q.bindValue(QStringLiteral(":pcp"), text(p.pcp));
    q.bindValue(QStringLiteral(":b30"), p.balance30Cents);
    q.bindValue(QStringLiteral(":b60"), p.balance60Cents);
    q.bindValue(QStringLiteral(":b90"), p.balance90Cents);
    q.bindValue(QStringLiteral(":b180"), p.balance180Cents);
    // There is no default for the sex: a null or empty text fails the CHECK, which takes M, F or
    // U.
    q.bindValue(QStringLiteral(":sex"), text(p.sex));
    q.bindValue(QStringLiteral(":date_of_birth"), nullableDate(p.dateOfBirth));
    q.bindValue(QStringLiteral(":rhc_date"), nullableDate(p.rhcDate));
    q.bindValue(QStringLiteral(":photo_id"), text(p.photoId));
    return insert(q, QStringLiteral("Could not add the patient %1").arg(p.displayName()));
}

// The placeholders stand in the order of referringColumns, which supplies the column names. Only
// the last name is required; the other texts may be empty.
qint64 PracticeDatabase::addReferringProvider(const ReferringProvider& r) {
    QSqlQuery q =
        prepare(QStringLiteral("INSERT INTO referring_providers (%1) VALUES (:id, :last_name, "
                               ":first_name, :credentials, :specialty, :npi, :phone)")
                    .arg(referringColumns));
    q.bindValue(QStringLiteral(":id"), r.id != 0 ? QVariant(r.id) : nullable({}));
    q.bindValue(QStringLiteral(":last_name"), text(r.lastName));
    q.bindValue(QStringLiteral(":first_name"), text(r.firstName));
    q.bindValue(QStringLiteral(":credentials"), text(r.credentials));
    q.bindValue(QStringLiteral(":specialty"), text(r.specialty));
    q.bindValue(QStringLiteral(":npi"), text(r.npi));
    q.bindValue(QStringLiteral(":phone"), text(r.phone));
    return insert(q,
                  QStringLiteral("Could not add the referring provider %1").arg(r.displayName()));
}

// An empty comment is refused by the schema. The ID is assigned by SQLite, and equal texts may be
// stored more than once.
qint64 PracticeDatabase::addQuickComment(const QuickComment& c) {
    QSqlQuery q = prepare(QStringLiteral(
        "INSERT INTO quick_comments (type, text, position) VALUES (:type, :text, :position)"));
    q.bindValue(QStringLiteral(":type"), typeWord(c.type));
    q.bindValue(QStringLiteral(":text"), text(c.text));
    q.bindValue(QStringLiteral(":position"), c.position);
    return insert(q, QStringLiteral("Could not add the quick comment %1").arg(c.text));
}

// Stores the description only. Appointments point to this row, so it has to exist before its ID
// can be written into them, as startWeeklySeries does.
qint64 PracticeDatabase::addRecurrence(const Recurrence& r) {
    QSqlQuery q = prepare(
        QStringLiteral("INSERT INTO recurrences (id, description) VALUES (:id, :description)"));
    q.bindValue(QStringLiteral(":id"), r.id != 0 ? QVariant(r.id) : nullable({}));
    q.bindValue(QStringLiteral(":description"), text(r.description));
    return insert(q, QStringLiteral("Could not add the recurrence %1").arg(r.description));
}

// Queries -------------------------------------------------------------------------------------

std::vector<Group> PracticeDatabase::groups() const {
    QSqlQuery q = prepare(QStringLiteral(
        "SELECT id, name, is_default, position FROM scheduler_groups ORDER BY position, id"));
    execute(q, QStringLiteral("Could not read the groups"));
    return rowsOf(q, [](const QSqlQuery& row) {
        return Group{row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toInt() != 0,
                     row.value(3).toInt()};
    });
}

std::vector<Resource> PracticeDatabase::resources() const {
    QSqlQuery q = prepare(QStringLiteral("SELECT id, name, kind, code FROM resources ORDER BY id"));
    execute(q, QStringLiteral("Could not read the resources"));
    return rowsOf(q, readResource);
}

// Gives an empty optional for an unknown ID, while a failed read throws. The other look-ups by ID
// make the same distinction.
std::optional<Resource> PracticeDatabase::resource(qint64 id) const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT id, name, kind, code FROM resources WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    execute(q, QStringLiteral("Could not read resource %1").arg(id));
    if (!q.next()) return std::nullopt;
    return readResource(q);
}

std::vector<GroupMembership> PracticeDatabase::memberships() const {
    // Sorts so that each category stays in one block, placed by its earliest member. With
    // positions 1 in category A, 2 in B and 3 in A, the smallest positions are 1 for A and 2 for
    // B, so the rows come as 1, 3, 2. The names after the smallest positions keep two categories
    // with equal ones from mixing. Subcategories are treated alike within their category.
    QSqlQuery q = prepare(QStringLiteral(
        "SELECT m.group_id, m.resource_id, m.category, m.sub_category, m.position, g.name,"
        " g.is_default, r.name,"
        " min(m.position) OVER (PARTITION BY m.group_id, m.category) AS category_first,"
        " min(m.position) OVER (PARTITION BY m.group_id, m.category, m.sub_category)"
        "  AS sub_category_first"
        " FROM group_memberships m"
        " JOIN scheduler_groups g ON g.id = m.group_id"
        " JOIN resources r ON r.id = m.resource_id"
        " ORDER BY g.position, g.id, category_first, m.category, sub_category_first,"
        " m.sub_category, m.position, r.id"));
    execute(q, QStringLiteral("Could not read the group memberships"));
    return rowsOf(q, [](const QSqlQuery& row) {
        // The fields are filled by position, and the two window columns at the end are left unread
        // because they serve only the sorting.
        return GroupMembership{row.value(0).toLongLong(), row.value(1).toLongLong(),
                               row.value(2).toString(),   row.value(3).toString(),
                               row.value(4).toInt(),      row.value(5).toString(),
                               row.value(6).toInt() != 0, row.value(7).toString()};
    });
}

// The rows of a group are adjacent and run by slot number. Slots without a default have no row, so
// the numbers may have gaps.
std::vector<GroupDefault> PracticeDatabase::groupDefaults() const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT d.group_id, d.resource_id, d.slot_number, g.name"
                               " FROM group_defaults d JOIN scheduler_groups g ON g.id = d.group_id"
                               " ORDER BY g.position, g.id, d.slot_number"));
    execute(q, QStringLiteral("Could not read the group defaults"));
    return rowsOf(q, [](const QSqlQuery& row) {
        return GroupDefault{row.value(0).toLongLong(), row.value(1).toLongLong(),
                            row.value(2).toInt(), row.value(3).toString()};
    });
}

// A group without a stored view is absent from the result, so the list can be shorter than the one
// from groups.
std::vector<GroupView> PracticeDatabase::groupViews() const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT v.id, v.group_id, v.visible_count, v.total_count, g.name"
                               " FROM group_views v JOIN scheduler_groups g ON g.id = v.group_id"
                               " ORDER BY g.position, g.id"));
    execute(q, QStringLiteral("Could not read the group views"));
    return rowsOf(q, [](const QSqlQuery& row) {
        return GroupView{row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toInt(),
                         row.value(3).toInt(), row.value(4).toString()};
    });
}

// An empty result means that the resource has no hours on that weekday. Qt counts weekdays from 1
// for Monday to 7 for Sunday, which is the numbering of the table. An invalid date has weekday 0
// and therefore finds nothing.
std::optional<BusinessHours> PracticeDatabase::businessHours(qint64 resourceId, QDate date) const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT open_minute, close_minute FROM business_hours"
                               " WHERE resource_id = :resource_id AND weekday = :weekday"));
    q.bindValue(QStringLiteral(":resource_id"), resourceId);
    q.bindValue(QStringLiteral(":weekday"), date.dayOfWeek());
    execute(q, QStringLiteral("Could not read the hours of resource %1").arg(resourceId));
    if (!q.next()) return std::nullopt;
    return BusinessHours{resourceId, date.dayOfWeek(), timeOfMinute(q.value(0).toInt()),
                         timeOfMinute(q.value(1).toInt())};
}

// Returns the blocks that overlap the day, not only those starting in it. A block from 22:00 to
// 02:00 is listed on both days with its full times, and one that ends exactly at midnight is not
// listed on the next day. Callers that draw one day have to cut the times themselves.
std::vector<TemplateBlock> PracticeDatabase::templates(qint64 resourceId, QDate date) const {
    QSqlQuery q = prepare(QStringLiteral(
        "SELECT id, resource_id, start_time, end_time, description, color, blocks_booking"
        " FROM templates"
        " WHERE resource_id = :resource_id AND start_time < :day_end AND end_time > :day_start"
        " ORDER BY start_time, id"));
    q.bindValue(QStringLiteral(":resource_id"), resourceId);
    q.bindValue(QStringLiteral(":day_start"), dayStartText(date));
    q.bindValue(QStringLiteral(":day_end"), dayStartText(date.addDays(1)));
    execute(q, QStringLiteral("Could not read the templates of resource %1").arg(resourceId));
    return rowsOf(q, [](const QSqlQuery& row) {
        return TemplateBlock{row.value(0).toLongLong(),  row.value(1).toLongLong(),
                             dateTimeFrom(row.value(2)), dateTimeFrom(row.value(3)),
                             row.value(4).toString(),    row.value(5).toString(),
                             row.value(6).toInt() != 0};
    });
}

// Gives the types of this resource in their chosen order. A resource without types, or an unknown
// one, gives an empty list.
std::vector<AppointmentType> PracticeDatabase::appointmentTypes(qint64 resourceId) const {
    QSqlQuery q = prepare(QStringLiteral("SELECT %1 FROM appointment_types"
                                         " WHERE resource_id = :resource_id ORDER BY position, id")
                              .arg(appointmentTypeColumns));
    q.bindValue(QStringLiteral(":resource_id"), resourceId);
    execute(q,
            QStringLiteral("Could not read the appointment types of resource %1").arg(resourceId));
    return rowsOf(q, readAppointmentType);
}

// Looks the type up by ID alone, whichever resource it belongs to.
std::optional<AppointmentType> PracticeDatabase::appointmentType(qint64 id) const {
    QSqlQuery q = prepare(QStringLiteral("SELECT %1 FROM appointment_types WHERE id = :id")
                              .arg(appointmentTypeColumns));
    q.bindValue(QStringLiteral(":id"), id);
    execute(q, QStringLiteral("Could not read appointment type %1").arg(id));
    if (!q.next()) return std::nullopt;
    return readAppointmentType(q);
}

// Reads the row afresh on each call, so inside a transaction it sees the changes already made
// there; addPayment relies on current balances.
std::optional<Patient> PracticeDatabase::patient(qint64 id) const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT %1 FROM patients WHERE id = :id").arg(patientColumns));
    q.bindValue(QStringLiteral(":id"), id);
    execute(q, QStringLiteral("Could not read patient %1").arg(id));
    if (!q.next()) return std::nullopt;
    return readPatient(q);
}

// Matches the start of the last name, of "last, first" or of the chart number. SQLite's LIKE
// ignores case for ASCII letters, so "doe, j" finds Doe, Jane. The names sort without regard to
// case, and the limit is applied after sorting, so it keeps the first names of the list.
std::vector<Patient> PracticeDatabase::searchPatients(const QString& text, int limit) const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT %1 FROM patients"
                               " WHERE last_name LIKE :by_last ESCAPE '\\'"
                               " OR (last_name || ', ' || first_name) LIKE :by_full ESCAPE '\\'"
                               " OR chart_number LIKE :by_chart ESCAPE '\\'"
                               " ORDER BY last_name COLLATE NOCASE, first_name COLLATE NOCASE, id"
                               " LIMIT :limit")
                    .arg(patientColumns));
    // The parameter named text hides the helper function of that name in this method. The pattern
    // needs no such conversion, as prefixPattern ends it with % and it is never null.
    const QString pattern = prefixPattern(text);
    q.bindValue(QStringLiteral(":by_last"), pattern);
    q.bindValue(QStringLiteral(":by_full"), pattern);
    q.bindValue(QStringLiteral(":by_chart"), pattern);
    q.bindValue(QStringLiteral(":limit"), limit);
    execute(q, QStringLiteral("Could not search the patients"));
    return rowsOf(q, readPatient);
}

std::vector<ReferringProvider> PracticeDatabase::referringProviders() const {
    QSqlQuery q = prepare(QStringLiteral("SELECT %1 FROM referring_providers"
                                         " ORDER BY last_name COLLATE NOCASE, first_name, id")
                              .arg(referringColumns));
    execute(q, QStringLiteral("Could not read the referring providers"));
    return rowsOf(q, readReferringProvider);
}

// Appointments hold just the provider's ID, so this turns it into a name and details.
std::optional<ReferringProvider> PracticeDatabase::referringProvider(qint64 id) const {
    QSqlQuery q = prepare(
        QStringLiteral("SELECT %1 FROM referring_providers WHERE id = :id").arg(referringColumns));
    q.bindValue(QStringLiteral(":id"), id);
    execute(q, QStringLiteral("Could not read referring provider %1").arg(id));
    if (!q.next()) return std::nullopt;
    return readReferringProvider(q);
}

// Searches like searchPatients but without a chart number and without a limit. An empty text gives
// the full list in the order of referringProviders.
std::vector<ReferringProvider> PracticeDatabase::searchReferringProviders(
    const QString& text) const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT %1 FROM referring_providers"
                               " WHERE last_name LIKE :by_last ESCAPE '\\'"
                               " OR (last_name || ', ' || first_name) LIKE :by_full ESCAPE '\\'"
                               " ORDER BY last_name COLLATE NOCASE, first_name, id")
                    .arg(referringColumns));
    const QString pattern = prefixPattern(text);
    q.bindValue(QStringLiteral(":by_last"), pattern);
    q.bindValue(QStringLiteral(":by_full"), pattern);
    execute(q, QStringLiteral("Could not search the referring providers"));
    return rowsOf(q, readReferringProvider);
}

// The type is not selected: the filter has fixed it, so the lambda captures the argument and puts
// it into each row.
std::vector<QuickComment> PracticeDatabase::quickComments(QuickCommentType type) const {
    QSqlQuery q = prepare(QStringLiteral(
        "SELECT id, text, position FROM quick_comments WHERE type = :type ORDER BY position, id"));
    q.bindValue(QStringLiteral(":type"), typeWord(type));
    execute(q, QStringLiteral("Could not read the quick comments"));
    return rowsOf(q, [type](const QSqlQuery& row) {
        return QuickComment{row.value(0).toLongLong(), type, row.value(1).toString(),
                            row.value(2).toInt()};
    });
}

// A recurrence is just its description; the appointments that belong to it come from
// appointmentsOfRecurrence.
std::optional<Recurrence> PracticeDatabase::recurrence(qint64 id) const {
    QSqlQuery q = prepare(QStringLiteral("SELECT id, description FROM recurrences WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    execute(q, QStringLiteral("Could not read recurrence %1").arg(id));
    if (!q.next()) return std::nullopt;
    return Recurrence{q.value(0).toLongLong(), q.value(1).toString()};
}

// Returns the appointment in any status, cancelled ones included, with the patient's name already
// filled in.
std::optional<Appointment> PracticeDatabase::appointment(qint64 id) const {
    QSqlQuery q = prepare(QStringLiteral("SELECT %1 WHERE a.id = :id").arg(appointmentColumns));
    q.bindValue(QStringLiteral(":id"), id);
    execute(q, QStringLiteral("Could not read appointment %1").arg(id));
    if (!q.next()) return std::nullopt;
    return readAppointment(q);
}

// Selects by the start alone, so an appointment belongs to exactly one day: one from 23:30 to
// 00:30 is listed only on the day it starts. This differs from templates, which goes by overlap.
// Cancelled appointments are included.
std::vector<Appointment> PracticeDatabase::appointments(qint64 resourceId, QDate date) const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT %1 WHERE a.resource_id = :resource_id"
                               " AND a.start_time >= :day_start AND a.start_time < :day_end"
                               " ORDER BY a.start_time, a.id")
                    .arg(appointmentColumns));
    q.bindValue(QStringLiteral(":resource_id"), resourceId);
    q.bindValue(QStringLiteral(":day_start"), dayStartText(date));
    q.bindValue(QStringLiteral(":day_end"), dayStartText(date.addDays(1)));
    execute(q, QStringLiteral("Could not read the appointments of resource %1").arg(resourceId));
    return rowsOf(q, readAppointment);
}

// Gives the appointments that overlap the span from..to, with both ends open to neighbours. For
// 09:30 to 10:00, one from 09:00 to 09:30 is left out and one from 09:15 to 09:45 is included.
// Cancelled ones are returned too, so a caller looking for free time has to skip them.
std::vector<Appointment> PracticeDatabase::appointmentsBetween(qint64 resourceId,
                                                               const QDateTime& from,
                                                               const QDateTime& to) const {
    QSqlQuery q = prepare(QStringLiteral("SELECT %1 WHERE a.resource_id = :resource_id"
                                         " AND a.start_time < :to AND a.end_time > :from"
                                         " ORDER BY a.start_time, a.id")
                              .arg(appointmentColumns));
    q.bindValue(QStringLiteral(":resource_id"), resourceId);
    q.bindValue(QStringLiteral(":from"), dateTimeText(from));
    q.bindValue(QStringLiteral(":to"), dateTimeText(to));
    execute(q, QStringLiteral("Could not read the appointments of resource %1").arg(resourceId));
    return rowsOf(q, readAppointment);
}

// Covers all resources, past and future, and every status, with the oldest first.
std::vector<Appointment> PracticeDatabase::appointmentsOfPatient(qint64 patientId) const {
    QSqlQuery q = prepare(QStringLiteral("SELECT %1 WHERE a.patient_id = :patient_id"
                                         " ORDER BY a.start_time, a.id")
                              .arg(appointmentColumns));
    q.bindValue(QStringLiteral(":patient_id"), patientId);
    execute(q, QStringLiteral("Could not read the appointments of patient %1").arg(patientId));
    return rowsOf(q, readAppointment);
}

// Mutations -----------------------------------------------------------------------------------

qint64 PracticeDatabase::bookAppointment(const Appointment& a) {
    QSqlQuery q = prepare(QStringLiteral(
        "INSERT INTO appointments (resource_id, start_time, end_time, patient_id, status,"
        " recurrence_id, comments, chief_complaint, prior_auth_number, referring_provider_id,"
        " appointment_type_id)"
        " VALUES (:resource_id, :start_time, :end_time, :patient_id, :status, :recurrence_id,"
        " :comments, :chief_complaint, :prior_auth_number, :referring_provider_id,"
        " :appointment_type_id)"));
    q.bindValue(QStringLiteral(":resource_id"), a.resourceId);
    // The schema compares the two texts and refuses an end at or before the start. Invalid times
    // arrive as null texts and are refused as well.
    q.bindValue(QStringLiteral(":start_time"), dateTimeText(a.start));
    q.bindValue(QStringLiteral(":end_time"), dateTimeText(a.end));
    q.bindValue(QStringLiteral(":patient_id"), a.patientId);
    q.bindValue(QStringLiteral(":status"), statusName(a.status));
    q.bindValue(QStringLiteral(":recurrence_id"), nullable(a.recurrenceId));
    q.bindValue(QStringLiteral(":comments"), text(a.comments));
    q.bindValue(QStringLiteral(":chief_complaint"), text(a.chiefComplaint));
    q.bindValue(QStringLiteral(":prior_auth_number"), text(a.priorAuthNumber));
    q.bindValue(QStringLiteral(":referring_provider_id"), nullable(a.referringProviderId));
    q.bindValue(QStringLiteral(":appointment_type_id"), nullable(a.appointmentTypeId));
    return insert(q, QStringLiteral("Could not book the appointment of patient %1 with "
                                    "resource %2")
                         .arg(a.patientId)
                         .arg(a.resourceId));
}

// Changes the resource and both times in one statement, so the appointment is never seen half
// moved. Status, texts and series stay as they were; a moved appointment remains part of its
// series.
void PracticeDatabase::moveAppointment(qint64 id, qint64 resourceId, const QDateTime& start,
                                       const QDateTime& end) {
    QSqlQuery q = prepare(QStringLiteral(
        "UPDATE appointments SET resource_id = :resource_id, start_time = :start_time,"
        " end_time = :end_time WHERE id = :id"));
    q.bindValue(QStringLiteral(":resource_id"), resourceId);
    q.bindValue(QStringLiteral(":start_time"), dateTimeText(start));
    q.bindValue(QStringLiteral(":end_time"), dateTimeText(end));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(q, id, QStringLiteral("Could not move appointment %1").arg(id));
}

// Keeps the resource and takes both ends, so either edge can be dragged. The rule that the end
// lies after the start applies here too.
void PracticeDatabase::resizeAppointment(qint64 id, const QDateTime& start, const QDateTime& end) {
    QSqlQuery q = prepare(QStringLiteral(
        "UPDATE appointments SET start_time = :start_time, end_time = :end_time WHERE id = :id"));
    q.bindValue(QStringLiteral(":start_time"), dateTimeText(start));
    q.bindValue(QStringLiteral(":end_time"), dateTimeText(end));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(q, id, QStringLiteral("Could not resize appointment %1").arg(id));
}

// Deletes the row for good, unlike setting the status to Cancelled. Payments made for it remain
// with their appointment reference cleared, and its ID is not given out again.
void PracticeDatabase::removeAppointment(qint64 id) {
    QSqlQuery q = prepare(QStringLiteral("DELETE FROM appointments WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(q, id, QStringLiteral("Could not remove appointment %1").arg(id));
}

// Every change from one status to another is accepted; only the word itself is checked. A
// cancelled appointment keeps its row but no longer makes a week busy in startWeeklySeries.
void PracticeDatabase::setAppointmentStatus(qint64 id, AppointmentStatus status) {
    QSqlQuery q =
        prepare(QStringLiteral("UPDATE appointments SET status = :status WHERE id = :id"));
    q.bindValue(QStringLiteral(":status"), statusName(status));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(q, id,
              QStringLiteral("Could not set appointment %1 to %2").arg(id).arg(statusName(status)));
}

// Writes all four fields each time. A caller changing one of them must pass the current values of
// the others, because an empty text or a missing provider replaces what was stored.
void PracticeDatabase::saveAdditionalInfo(qint64 id, const AdditionalInfo& info) {
    QSqlQuery q = prepare(QStringLiteral(
        "UPDATE appointments SET comments = :comments, chief_complaint = :chief_complaint,"
        " prior_auth_number = :prior_auth_number, referring_provider_id = :referring_provider_id"
        " WHERE id = :id"));
    q.bindValue(QStringLiteral(":comments"), text(info.comments));
    q.bindValue(QStringLiteral(":chief_complaint"), text(info.chiefComplaint));
    q.bindValue(QStringLiteral(":prior_auth_number"), text(info.priorAuthNumber));
    q.bindValue(QStringLiteral(":referring_provider_id"), nullable(info.referringProviderId));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(
        q, id,
        QStringLiteral("Could not save the additional information of appointment %1").arg(id));
}

// Includes the appointment the series was started from, since startWeeklySeries gives it the same
// recurrence ID.
std::vector<Appointment> PracticeDatabase::appointmentsOfRecurrence(qint64 recurrenceId) const {
    QSqlQuery q = prepare(QStringLiteral("SELECT %1 WHERE a.recurrence_id = :recurrence_id"
                                         " ORDER BY a.start_time, a.id")
                              .arg(appointmentColumns));
    q.bindValue(QStringLiteral(":recurrence_id"), recurrenceId);
    execute(q, QStringLiteral("Could not read the appointments of series %1").arg(recurrenceId));
    return rowsOf(q, readAppointment);
}

// Collapses the blocks of all resources and days into distinct pairs of description and colour.
// Colours are compared in capitals, so #ff8800 and #FF8800 form one kind. A kind blocks booking as
// soon as one of its blocks does, because the maximum of 0 and 1 is 1.
std::vector<TemplateKind> PracticeDatabase::templateKinds() const {
    QSqlQuery q = prepare(
        QStringLiteral("SELECT description, upper(color), max(blocks_booking) FROM templates"
                       " GROUP BY description, upper(color) ORDER BY description, upper(color)"));
    execute(q, QStringLiteral("Could not read the kinds of template block"));
    return rowsOf(q, [](const QSqlQuery& row) {
        return TemplateKind{row.value(0).toString(), row.value(1).toString(),
                            row.value(2).toInt() != 0};
    });
}

// With includeDone all recalls are returned and until plays no part. Otherwise only open ones due
// on or before until are given, so overdue recalls stay in the list until they are completed.
std::vector<Recall> PracticeDatabase::recalls(QDate until, bool includeDone) const {
    // The resource is optional, so it needs a LEFT JOIN; an inner join would drop recalls without
    // one. Their resource name comes back as an empty text.
    QSqlQuery q = prepare(
        QStringLiteral("SELECT c.id, c.patient_id, c.resource_id, c.due_date, c.reason, c.done,"
                       " p.last_name, p.first_name, p.middle_initial, coalesce(r.name, '')"
                       " FROM recalls c JOIN patients p ON p.id = c.patient_id"
                       " LEFT JOIN resources r ON r.id = c.resource_id"
                       " WHERE (:include_done = 1 OR (c.done = 0 AND c.due_date <= :until))"
                       " ORDER BY c.due_date, p.last_name COLLATE NOCASE, c.id"));
    q.bindValue(QStringLiteral(":include_done"), includeDone ? 1 : 0);
    q.bindValue(QStringLiteral(":until"), until.toString(dateFormat));
    execute(q, QStringLiteral("Could not read the recalls"));
    std::vector<Recall> rows;
    while (q.next()) {
        Recall r;
        r.id = q.value(0).toLongLong();
        r.patientId = q.value(1).toLongLong();
        r.resourceId = optionalId(q.value(2));
        r.dueDate = QDate::fromString(q.value(3).toString(), dateFormat);
        r.reason = q.value(4).toString();
        r.done = q.value(5).toInt() != 0;
        Patient name;
        name.lastName = q.value(6).toString();
        name.firstName = q.value(7).toString();
        name.middleInitial = q.value(8).toString();
        r.patientName = name.displayName();
        r.resourceName = q.value(9).toString();
        rows.push_back(r);
    }
    return rows;
}

// Without a patient ID the open tasks of the whole office are given, including those tied to no
// patient. With one, only that patient's tasks are given. Newest come first, and the ID settles
// equal times.
std::vector<OfficeTask> PracticeDatabase::openTasks(std::optional<qint64> patientId) const {
    QSqlQuery q = prepare(QStringLiteral(
        "SELECT t.id, t.patient_id, t.subject, t.details, t.created_at, t.done,"
        " coalesce(p.last_name, ''), coalesce(p.first_name, ''), coalesce(p.middle_initial, '')"
        " FROM tasks t LEFT JOIN patients p ON p.id = t.patient_id"
        " WHERE t.done = 0 AND (:any = 1 OR t.patient_id = :patient_id)"
        " ORDER BY t.created_at DESC, t.id DESC"));
    // The flag switches the patient filter off. The 0 bound below then has no effect, because the
    // condition is already true through :any.
    q.bindValue(QStringLiteral(":any"), patientId ? 0 : 1);
    q.bindValue(QStringLiteral(":patient_id"), patientId.value_or(0));
    execute(q, QStringLiteral("Could not read the office tasks"));
    std::vector<OfficeTask> rows;
    while (q.next()) {
        OfficeTask t;
        t.id = q.value(0).toLongLong();
        t.patientId = optionalId(q.value(1));
        t.subject = q.value(2).toString();
        t.details = q.value(3).toString();
        t.createdAt = dateTimeFrom(q.value(4));
        t.done = q.value(5).toInt() != 0;
        // A task without a patient keeps its name unset. Formatting the empty name parts could
        // otherwise leave stray punctuation in it.
        if (t.patientId) {
            Patient name;
            name.lastName = q.value(6).toString();
            name.firstName = q.value(7).toString();
            name.middleInitial = q.value(8).toString();
            t.patientName = name.displayName();
        }
        rows.push_back(t);
    }
    return rows;
}

// Gives the payments in the order they were taken. Their sum need not equal a change in the
// balances, as balances can also be set when a patient is added.
std::vector<Payment> PracticeDatabase::payments(qint64 patientId) const {
    QSqlQuery q = prepare(QStringLiteral(
        "SELECT id, patient_id, appointment_id, amount_cents, method, reference, paid_at"
        " FROM payments WHERE patient_id = :patient_id ORDER BY paid_at, id"));
    q.bindValue(QStringLiteral(":patient_id"), patientId);
    execute(q, QStringLiteral("Could not read the payments of patient %1").arg(patientId));
    return rowsOf(q, [](const QSqlQuery& row) {
        return Payment{row.value(0).toLongLong(),
                       row.value(1).toLongLong(),
                       optionalId(row.value(2)),
                       row.value(3).toLongLong(),
                       methodFrom(row.value(4).toString()),
                       row.value(5).toString(),
                       dateTimeFrom(row.value(6))};
    });
}

// Gives only the record of each scan: its number from 1 to 3, its type and its time. The table has
// no column for the picture itself.
std::vector<ScannedDocument> PracticeDatabase::scannedDocuments(qint64 patientId) const {
    QSqlQuery q =
        prepare(QStringLiteral("SELECT id, patient_id, scan_number, document_type, scanned_at"
                               " FROM scanned_documents WHERE patient_id = :patient_id"
                               " ORDER BY scanned_at, id"));
    q.bindValue(QStringLiteral(":patient_id"), patientId);
    execute(q, QStringLiteral("Could not read the documents of patient %1").arg(patientId));
    return rowsOf(q, [](const QSqlQuery& row) {
        return ScannedDocument{row.value(0).toLongLong(), row.value(1).toLongLong(),
                               row.value(2).toInt(), row.value(3).toString(),
                               dateTimeFrom(row.value(4))};
    });
}

// Changes this one field and leaves the comments, the complaint and the referring provider alone,
// which saveAdditionalInfo would overwrite. A null text clears the number.
void PracticeDatabase::setPriorAuthNumber(qint64 id, const QString& priorAuthNumber) {
    QSqlQuery q = prepare(
        QStringLiteral("UPDATE appointments SET prior_auth_number = :number WHERE id = :id"));
    q.bindValue(QStringLiteral(":number"), text(priorAuthNumber));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(q, id, QStringLiteral("Could not store the authorisation of appointment %1").arg(id));
}

// Turns one appointment into a weekly series. The count includes the existing appointment, so 4
// weeks try three copies at 7, 14 and 21 days. Busy weeks are skipped and reported, not made up
// for at the end: with one of the three busy the series has 3 appointments and one skipped date.
WeeklySeries PracticeDatabase::startWeeklySeries(qint64 appointmentId, int weeks) {
    const QString what = QStringLiteral("Could not make appointment %1 weekly").arg(appointmentId);
    // Checked before the transaction starts, because it needs nothing from the database. One week
    // would make no series, so the lower bound is 2.
    if (weeks < 2 || weeks > 52) {
        throw DatabaseError(what +
                            QStringLiteral(": a series has 2 to 52 weeks, not %1").arg(weeks));
    }
    WeeklySeries series;
    // The checks, the recurrence row and all copies share one transaction. If one booking fails,
    // the first appointment is also left without a series, and the partly filled result is lost
    // with the exception.
    inTransaction([&] {
        const std::optional<Appointment> first = appointment(appointmentId);
        if (!first) throw DatabaseError(what + QStringLiteral(": there is no such appointment"));
        // An appointment holds a single recurrence ID, so starting a second series from it would
        // detach it from the first.
        if (first->recurrenceId) {
            throw DatabaseError(what + QStringLiteral(": it already belongs to a series"));
        }
        std::vector<Appointment> copies;
        for (int week = 1; week < weeks; ++week) {
            // The copy takes over patient, resource, type, texts, authorisation number and
            // referring provider. The status starts again at Scheduled, so a series made from a
            // checked-in visit does not mark future visits as checked in.
            Appointment copy = *first;
            copy.id = 0;
            // Adding whole days keeps the time of day, so a 09:00 appointment stays at 09:00 when
            // daylight saving begins or ends between the weeks.
            copy.start = first->start.addDays(7 * week);
            copy.end = first->end.addDays(7 * week);
            copy.status = AppointmentStatus::Scheduled;
            bool busy = false;
            // Only appointments of the same resource are looked at, and cancelled ones do not
            // count. Business hours and template blocks have no influence on which weeks are
            // skipped.
            for (const Appointment& other :
                 appointmentsBetween(first->resourceId, copy.start, copy.end)) {
                if (other.status != AppointmentStatus::Cancelled) busy = true;
            }
            if (busy) {
                series.skippedDates.push_back(copy.start.date());
            } else {
                copies.push_back(copy);
            }
        }
        // The description is stored, so its language is fixed to US English and does not depend on
        // the computer where the series was made.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QString description =
            QStringLiteral("Weekly on %1 at %2, %3 times")
                .arg(english.dayName(first->start.date().dayOfWeek()),
                     english.toString(first->start.time(), QStringLiteral("h:mm AP")))
                .arg(copies.size() + 1);
        series.recurrenceId = addRecurrence({0, description});
        // The first appointment joins the series too. The recurrence row was inserted just before,
        // as the foreign key requires it to exist.
        QSqlQuery q = prepare(QStringLiteral(
            "UPDATE appointments SET recurrence_id = :recurrence_id WHERE id = :id"));
        q.bindValue(QStringLiteral(":recurrence_id"), series.recurrenceId);
        q.bindValue(QStringLiteral(":id"), appointmentId);
        updateOne(q, appointmentId, what);
        // bookAppointment runs nested here and commits nothing itself. The IDs are returned in
        // date order and do not include the first appointment.
        for (Appointment& copy : copies) {
            copy.recurrenceId = series.recurrenceId;
            series.appointmentIds.push_back(bookAppointment(copy));
        }
    });
    return series;
}

// Removes the later appointments of a series and returns how many went. Called on the second of
// four weekly appointments it deletes the third and fourth and returns 2; on the last one it
// returns 0, which is no error.
int PracticeDatabase::endSeriesAfter(qint64 appointmentId) {
    const QString what =
        QStringLiteral("Could not end the series after appointment %1").arg(appointmentId);
    int removed = 0;
    inTransaction([&] {
        const std::optional<Appointment> last = appointment(appointmentId);
        if (!last) throw DatabaseError(what + QStringLiteral(": there is no such appointment"));
        // Without this test there would be no recurrence to delete by, and the caller would not
        // learn that the appointment stands alone.
        if (!last->recurrenceId) {
            throw DatabaseError(what + QStringLiteral(": it belongs to no series"));
        }
        // The comparison is strict, so the given appointment stays. Later ones go whatever their
        // status, and they are found by their present start, so an appointment moved to an earlier
        // time than this one is kept.
        QSqlQuery q =
            prepare(QStringLiteral("DELETE FROM appointments"
                                   " WHERE recurrence_id = :recurrence_id"
                                   " AND start_time > :start_time"));
        q.bindValue(QStringLiteral(":recurrence_id"), *last->recurrenceId);
        q.bindValue(QStringLiteral(":start_time"), dateTimeText(last->start));
        // execute is used directly and not updateOne, because any number of rows, even none, is a
        // valid outcome here.
        execute(q, what);
        removed = q.numRowsAffected();
    });
    return removed;
}

// Replaces the six phone fields and the pcp text together, so the caller has to pass unchanged
// values as well. Names, insurance and balances are not touched.
void PracticeDatabase::updatePatientContact(qint64 patientId, const PatientContact& c) {
    QSqlQuery q = prepare(QStringLiteral(
        "UPDATE patients SET home_phone = :home_phone, home_phone_ext = :home_phone_ext,"
        " work_phone = :work_phone, work_phone_ext = :work_phone_ext,"
        " other_phone = :other_phone, other_phone_ext = :other_phone_ext, pcp = :pcp"
        " WHERE id = :id"));
    q.bindValue(QStringLiteral(":home_phone"), text(c.homePhone));
    q.bindValue(QStringLiteral(":home_phone_ext"), text(c.homePhoneExt));
    q.bindValue(QStringLiteral(":work_phone"), text(c.workPhone));
    q.bindValue(QStringLiteral(":work_phone_ext"), text(c.workPhoneExt));
    q.bindValue(QStringLiteral(":other_phone"), text(c.otherPhone));
    q.bindValue(QStringLiteral(":other_phone_ext"), text(c.otherPhoneExt));
    q.bindValue(QStringLiteral(":pcp"), text(c.pcp));
    q.bindValue(QStringLiteral(":id"), patientId);
    updateOne(q, patientId,
              QStringLiteral("Could not store the contact of patient %1").arg(patientId),
              QStringLiteral("patient"));
}

// A recall needs a patient, a due date and a reason; the resource may be missing. An invalid date
// becomes NULL here and is refused by the NOT NULL column.
qint64 PracticeDatabase::addRecall(const Recall& r) {
    QSqlQuery q = prepare(
        QStringLiteral("INSERT INTO recalls (patient_id, resource_id, due_date, reason, done)"
                       " VALUES (:patient_id, :resource_id, :due_date, :reason, :done)"));
    q.bindValue(QStringLiteral(":patient_id"), r.patientId);
    q.bindValue(QStringLiteral(":resource_id"), nullable(r.resourceId));
    q.bindValue(QStringLiteral(":due_date"), nullableDate(r.dueDate));
    q.bindValue(QStringLiteral(":reason"), text(r.reason));
    q.bindValue(QStringLiteral(":done"), r.done ? 1 : 0);
    return insert(q, QStringLiteral("Could not add the recall of patient %1").arg(r.patientId));
}

// The recall stays in the table and merely leaves the open list. Completing it twice is no error,
// since the row is still matched.
void PracticeDatabase::completeRecall(qint64 id) {
    QSqlQuery q = prepare(QStringLiteral("UPDATE recalls SET done = 1 WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(q, id, QStringLiteral("Could not complete recall %1").arg(id),
              QStringLiteral("recall"));
}

// A task may have no patient but must have a subject and a valid creation time. The details may be
// empty.
qint64 PracticeDatabase::addTask(const OfficeTask& t) {
    QSqlQuery q =
        prepare(QStringLiteral("INSERT INTO tasks (patient_id, subject, details, created_at, done)"
                               " VALUES (:patient_id, :subject, :details, :created_at, :done)"));
    q.bindValue(QStringLiteral(":patient_id"), nullable(t.patientId));
    q.bindValue(QStringLiteral(":subject"), text(t.subject));
    q.bindValue(QStringLiteral(":details"), text(t.details));
    q.bindValue(QStringLiteral(":created_at"), dateTimeText(t.createdAt));
    q.bindValue(QStringLiteral(":done"), t.done ? 1 : 0);
    return insert(q, QStringLiteral("Could not add the task %1").arg(t.subject));
}

// Marks the task and keeps it; openTasks no longer returns it. As with recalls, repeating the call
// changes nothing and an unknown ID throws.
void PracticeDatabase::completeTask(qint64 id) {
    QSqlQuery q = prepare(QStringLiteral("UPDATE tasks SET done = 1 WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    updateOne(q, id, QStringLiteral("Could not complete task %1").arg(id), QStringLiteral("task"));
}

// Records the payment and lowers the patient's balances in one transaction, so the two cannot
// drift apart through a failure between them. The four balances together fall by exactly the
// amount paid.
qint64 PracticeDatabase::addPayment(const Payment& p) {
    const QString what =
        QStringLiteral("Could not take the payment of patient %1").arg(p.patientId);
    qint64 id = 0;
    inTransaction([&] {
        QSqlQuery q = prepare(QStringLiteral(
            "INSERT INTO payments (patient_id, appointment_id, amount_cents, method, reference,"
            " paid_at) VALUES (:patient_id, :appointment_id, :amount_cents, :method, :reference,"
            " :paid_at)"));
        q.bindValue(QStringLiteral(":patient_id"), p.patientId);
        q.bindValue(QStringLiteral(":appointment_id"), nullable(p.appointmentId));
        q.bindValue(QStringLiteral(":amount_cents"), p.amountCents);
        q.bindValue(QStringLiteral(":method"), methodName(p.method));
        q.bindValue(QStringLiteral(":reference"), text(p.reference));
        q.bindValue(QStringLiteral(":paid_at"), dateTimeText(p.paidAt));
        // The insert comes first and refuses an amount of 0 or less, so the distribution below
        // always starts with a positive amount. The call is nested and commits only with the
        // balance update.
        id = insert(q, what);
        // The local variable hides the method of the same name, hence this->. The balances are
        // read within the transaction, so the update works on current figures.
        const std::optional<Patient> patient = this->patient(p.patientId);
        if (!patient) throw DatabaseError(what + QStringLiteral(": there is no such patient"));
        // Oldest first: 91+, 90, 60, then the current balance, which takes any credit.
        std::array<qint64, 4> balances{patient->balance180Cents, patient->balance90Cents,
                                       patient->balance60Cents, patient->balance30Cents};
        qint64 left = p.amountCents;
        for (qint64& balance : balances) {
            // Takes at most what is owed in this period and at most what is left. A negative
            // balance counts as 0 and is passed over. With 2000, 0, 1500 and 3000 cents owed,
            // oldest first, a payment of 5000 takes 2000, 0, 1500 and 1500 and leaves 1500 in the
            // current balance.
            const qint64 taken = std::min(std::max<qint64>(balance, 0), left);
            balance -= taken;
            left -= taken;
        }
        // What is left after all debts makes the current balance negative. In the example above a
        // payment of 7000 clears all four and leaves 500, so the current balance becomes -500.
        // When nothing is left this subtracts 0.
        balances[3] -= left;
        QSqlQuery u = prepare(
            QStringLiteral("UPDATE patients SET balance_180_cents = :b180, balance_90_cents = :b90,"
                           " balance_60_cents = :b60, balance_30_cents = :b30 WHERE id = :id"));
        // The array runs from oldest to newest, so index 0 belongs to the 180 column and index 3
        // to the 30 column.
        u.bindValue(QStringLiteral(":b180"), balances[0]);
        u.bindValue(QStringLiteral(":b90"), balances[1]);
        u.bindValue(QStringLiteral(":b60"), balances[2]);
        u.bindValue(QStringLiteral(":b30"), balances[3]);
        u.bindValue(QStringLiteral(":id"), p.patientId);
        updateOne(u, p.patientId, what, QStringLiteral("patient"));
    });
    return id;
}

// Stores the facts about a scan, not its image. The scan number must be 1 to 3 and the type may
// not be empty; the same number may be stored again for a patient, which adds a further row.
qint64 PracticeDatabase::addScannedDocument(const ScannedDocument& d) {
    QSqlQuery q = prepare(QStringLiteral(
        "INSERT INTO scanned_documents (patient_id, scan_number, document_type, scanned_at)"
        " VALUES (:patient_id, :scan_number, :document_type, :scanned_at)"));
    q.bindValue(QStringLiteral(":patient_id"), d.patientId);
    q.bindValue(QStringLiteral(":scan_number"), d.scanNumber);
    q.bindValue(QStringLiteral(":document_type"), text(d.documentType));
    q.bindValue(QStringLiteral(":scanned_at"), dateTimeText(d.scannedAt));
    return insert(q, QStringLiteral("Could not store the %1 of patient %2")
                         .arg(d.documentType)
                         .arg(d.patientId));
}

}  // namespace ebron::frontdesk
