#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The rows of the practice database as the host reads and writes them. Fields marked "read
// only" are filled from joined tables when a row is read and ignored when one is written. An id
// of 0 on a record being added lets the database choose it.

namespace ebron::frontdesk {

/// A scheduler group: a named set of resources with its own layout.
struct Group {
    qint64 id = 0;
    QString name;
    /// The group the control selects when the group list is assigned.
    bool isDefault = false;
    /// Order of the groups in the group picker.
    int position = 0;
};

enum class ResourceKind { Provider, Room };

/// A bookable resource.
struct Resource {
    qint64 id = 0;
    QString name;
    ResourceKind kind = ResourceKind::Provider;
    /// Short code shown where the name does not fit, such as "AMO"; never empty.
    QString code;
};

/// A resource's place in a group's category picker.
struct GroupMembership {
    qint64 groupId = 0;
    qint64 resourceId = 0;
    /// Never empty.
    QString category;
    /// Never empty: an empty field could only be the last of a group list string.
    QString subCategory;
    /// Order within the sub-category.
    int position = 0;
    QString groupName;            // read only
    bool groupIsDefault = false;  // read only
    QString resourceName;         // read only
};

/// The resource a group puts into one schedule slot when it is chosen.
struct GroupDefault {
    qint64 groupId = 0;
    qint64 resourceId = 0;
    /// 1 to 10.
    int slotNumber = 1;
    QString groupName;  // read only
};

/// How many schedules a group shows side by side and how many slots it uses.
struct GroupView {
    qint64 id = 0;
    qint64 groupId = 0;
    /// 1 to 5, at most totalCount.
    int visibleCount = 1;
    /// 1 to 10.
    int totalCount = 1;
    QString groupName;  // read only
};

/// A resource's working hours on one day of the week; a day without a row is closed.
struct BusinessHours {
    qint64 resourceId = 0;
    /// Qt's day of the week: 1 = Monday to 7 = Sunday.
    int weekday = 1;
    QTime open;
    QTime close;
};

/// A coloured block of a resource's day.
struct TemplateBlock {
    qint64 id = 0;
    qint64 resourceId = 0;
    QDateTime start;
    QDateTime end;
    QString description;
    /// "#RRGGBB".
    QString color;
    /// Lunch, meetings and other blocked time: the next-available search keeps out of it.
    bool blocksBooking = false;
};

/// An appointment type offered for one resource.
struct AppointmentType {
    qint64 id = 0;
    qint64 resourceId = 0;
    /// Never empty.
    QString caption;
    /// Empty: the length of the schedule's time slots.
    std::optional<int> durationMinutes;
    QString defaultComment;
    QString defaultChiefComplaint;
    /// Order in the "Schedule Patient" submenu.
    int position = 0;
};

/// One of a patient's insurances.
struct Insurance {
    /// Empty for none.
    QString name;
    bool active = false;
    qint64 copayCents = 0;
};

/// A patient with what the patient panel shows.
struct Patient {
    qint64 id = 0;
    QString lastName;
    QString firstName;
    QString middleInitial;
    QString homePhone;
    QString homePhoneExt;
    QString workPhone;
    QString workPhoneExt;
    QString otherPhone;
    QString otherPhoneExt;
    Insurance primaryInsurance;
    Insurance secondaryInsurance;
    /// Unique, never empty.
    QString chartNumber;
    QString pcp;
    qint64 balance30Cents = 0;
    qint64 balance60Cents = 0;
    qint64 balance90Cents = 0;
    qint64 balance180Cents = 0;
    /// "M" or "F".
    QString sex;
    QDate dateOfBirth;
    /// Null for none.
    QDate rhcDate;
    /// Empty for none.
    QString photoId;

    /// "Last, First M".
    QString displayName() const {
        QString name = lastName + QStringLiteral(", ") + firstName;
        if (!middleInitial.isEmpty()) name += QLatin1Char(' ') + middleInitial;
        return name;
    }
};

/// A provider outside the practice who refers patients to it.
struct ReferringProvider {
    qint64 id = 0;
    QString lastName;
    QString firstName;
    /// "MD", "DO", "NP" and the like.
    QString credentials;
    QString specialty;
    QString npi;
    QString phone;

    /// "Last, First Credentials".
    QString displayName() const {
        QString name = lastName + QStringLiteral(", ") + firstName;
        if (!credentials.isEmpty()) name += QLatin1Char(' ') + credentials;
        return name;
    }
};

/// The control's quick-comment type words: "Comment" and "Chief".
enum class QuickCommentType { Comment, Chief };

/// A ready-made text for the comment or chief-complaint field.
struct QuickComment {
    qint64 id = 0;
    QuickCommentType type = QuickCommentType::Comment;
    QString text;
    int position = 0;
};

/// A series of appointments that repeat.
struct Recurrence {
    qint64 id = 0;
    /// "Weekly on Tuesday at 8:00 AM, 4 times".
    QString description;
};

enum class AppointmentStatus { Scheduled, Confirmed, CheckedIn, CheckedOut, NoShow, Cancelled };

/// The control's status names, in the enumeration's order.
inline constexpr std::array<std::string_view, 6> appointmentStatusNames{
    "Scheduled", "Confirmed", "Checked-In", "Checked-Out", "No-Show", "Cancelled"};

inline QString statusName(AppointmentStatus status) {
    const std::string_view name = appointmentStatusNames.at(static_cast<std::size_t>(status));
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

/// The status of an exact, case-sensitive status name.
inline std::optional<AppointmentStatus> statusFromName(const QString& name) {
    for (std::size_t i = 0; i < appointmentStatusNames.size(); ++i) {
        if (name == statusName(static_cast<AppointmentStatus>(i))) {
            return static_cast<AppointmentStatus>(i);
        }
    }
    return std::nullopt;
}

/// An appointment of one patient with one resource.
struct Appointment {
    qint64 id = 0;
    qint64 resourceId = 0;
    QDateTime start;
    QDateTime end;
    qint64 patientId = 0;
    AppointmentStatus status = AppointmentStatus::Scheduled;
    std::optional<qint64> recurrenceId;
    QString comments;
    QString chiefComplaint;
    QString priorAuthNumber;
    std::optional<qint64> referringProviderId;
    std::optional<qint64> appointmentTypeId;
    /// The patient's display name.
    QString patientName;  // read only

    friend bool operator==(const Appointment&, const Appointment&) = default;
};

/// What the control's save of the additional information hands over.
struct AdditionalInfo {
    QString comments;
    QString chiefComplaint;
    QString priorAuthNumber;
    std::optional<qint64> referringProviderId;
};

/// The contact details the patient setup screen edits.
struct PatientContact {
    QString homePhone;
    QString homePhoneExt;
    QString workPhone;
    QString workPhoneExt;
    QString otherPhone;
    QString otherPhoneExt;
    QString pcp;
};

/// A distinct kind of template block, for the template key.
struct TemplateKind {
    QString description;
    /// "#RRGGBB".
    QString color;
    bool blocksBooking = false;
};

/// A reminder to bring a patient back by a date.
struct Recall {
    qint64 id = 0;
    qint64 patientId = 0;
    /// The resource the patient should see; none for any.
    std::optional<qint64> resourceId;
    QDate dueDate;
    /// Never empty.
    QString reason;
    bool done = false;
    QString patientName;   // read only
    QString resourceName;  // read only
};

/// A message for the office, about a patient or not.
struct OfficeTask {
    qint64 id = 0;
    std::optional<qint64> patientId;
    /// Never empty.
    QString subject;
    QString details;
    QDateTime createdAt;
    bool done = false;
    QString patientName;  // read only
};

enum class PaymentMethod { Cash, Check, Card };

/// Money a patient paid at the desk.
struct Payment {
    qint64 id = 0;
    qint64 patientId = 0;
    std::optional<qint64> appointmentId;
    /// Greater than 0.
    qint64 amountCents = 0;
    PaymentMethod method = PaymentMethod::Cash;
    /// Check number or card receipt.
    QString reference;
    QDateTime paidAt;
};

/// A document scanned into a patient's chart.
struct ScannedDocument {
    qint64 id = 0;
    qint64 patientId = 0;
    /// The quick-scan button it came from, 1 to 3.
    int scanNumber = 1;
    /// Never empty: "Insurance card", "Photo ID" and the like.
    QString documentType;
    QDateTime scannedAt;
};

/// What starting a weekly series stored.
struct WeeklySeries {
    qint64 recurrenceId = 0;
    /// The new appointments after the first, by start.
    std::vector<qint64> appointmentIds;
    /// The weeks left out because the resource was busy then.
    std::vector<QDate> skippedDates;
};

/// How many rows the main tables hold.
struct PracticeSummary {
    int groups = 0;
    int resources = 0;
    int memberships = 0;
    int templates = 0;
    int appointmentTypes = 0;
    int patients = 0;
    int referringProviders = 0;
    int quickComments = 0;
    int appointments = 0;
    int recalls = 0;
    int tasks = 0;
    int payments = 0;
    int scannedDocuments = 0;
};

}  // namespace ebron::frontdesk
