#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "frontdesk/PracticeRecords.h"

namespace ebron::frontdesk {

class PracticeDatabase;

/// The strings the scheduler control reads from its host, built from the practice database or
/// from records: the list strings of groups, group defaults, group views and resources, a
/// resource's appointment-type list and an appointment's identity string. Fields are cleaned
/// of the separators on the way out.
class HostStrings {
  public:
    /// The control's "Schedule Patient" submenu holds this many types; later ones are left out.
    static constexpr int maxAppointmentTypes = 50;

    /// The four fields of the control's PrintDay description of a day.
    struct ScheduleInfo {
        QDate date;
        int intervalMinutes = 0;
        int beginHour = 0;
        int endHour = 0;
    };

    explicit HostStrings(const PracticeDatabase& db);

    /// ResourceGroups: groupId~groupName~Y|N~resourceId~resourceName~category~subCategory.
    QString resourceGroups() const;
    /// ResourceGroupDefaults: groupId~groupName~resourceId~slotNumber.
    QString resourceGroupDefaults() const;
    /// ResourceGroupViews: viewId~groupName~visibleCount~totalCount.
    QString resourceGroupViews() const;
    /// Resources: resourceId~resourceName~kind~code.
    QString resources() const;
    /// The list for SetAppointmentType: caption|duration|comment|chiefComplaint|typeId entries
    /// separated by "~".
    QString appointmentTypes(qint64 resourceId) const;

    static QString resourceGroups(const std::vector<GroupMembership>& memberships);
    static QString resourceGroupDefaults(const std::vector<GroupDefault>& defaults);
    static QString resourceGroupViews(const std::vector<GroupView>& views);
    static QString resources(const std::vector<Resource>& resources);
    static QString appointmentTypes(const std::vector<AppointmentType>& types);

    /// appointmentId~recurrenceId~patientEID; the recurrence part is empty for none.
    static QString identity(const Appointment& appointment);
    static QString identity(const QString& appointmentId, const QString& recurrenceId,
                            const QString& patientEid);

    /// Joins records into a list string: records by "~~", fields by "~". Throws
    /// std::invalid_argument for a record the control would cut differently: a field holding
    /// "~", or an empty field other than a record's first or the very last one.
    static QString joinList(const std::vector<QStringList>& records);
    /// text with every "~" turned into "-".
    static QString listField(const QString& text);
    /// text with every "~" turned into "-" and every "|" into "/".
    static QString typeField(const QString& text);
    /// Cents as "1234.50", "-3.05".
    static QString money(qint64 cents);
    /// The four "~"-separated fields of PrintDay's ScheduleInfo ("20080108~15~08~17"); none
    /// when the text has another form.
    static std::optional<ScheduleInfo> parseScheduleInfo(const QString& text);

  private:
    const PracticeDatabase& db_;
};

}  // namespace ebron::frontdesk
