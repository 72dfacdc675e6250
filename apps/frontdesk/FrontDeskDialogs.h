#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "frontdesk/PracticeRecords.h"
#include "frontdesk/PrintJob.h"

namespace ebron::frontdesk {

/// What the recurrence screen asks to do with an appointment.
struct RecurrenceChange {
    enum class Kind {
        /// Make it the first of a weekly series of `weeks` appointments.
        StartWeekly,
        /// Remove the series' appointments after it.
        EndAfterThis,
    };
    Kind kind = Kind::StartWeekly;
    int weeks = 4;
};

/// The office-communication screen's answer: a new task and the tasks marked done.
struct TaskingAnswer {
    std::optional<OfficeTask> newTask;
    std::vector<qint64> completed;
};

/// One line of the template key.
struct LegendEntry {
    QString description;
    /// "#RRGGBB".
    QString color;
    /// A status colour rather than a template block.
    bool isStatus = false;
    bool blocksBooking = false;
};

/// The photo settings the control passes on.
struct PhotoSettings {
    QString serverUsed;
    QString serverPath;
    QString imageId;
    QString saveLocation;
};

/// The screens the front desk opens for the scheduler's requests. Each returns what the user
/// chose, or nothing when the user cancelled; the front desk stores the answer. The windowed
/// front desk shows dialogs; tests answer from a script.
class FrontDeskDialogs {
  public:
    virtual ~FrontDeskDialogs() = default;

    virtual void showError(const QString& text) = 0;
    virtual void showInformation(const QString& text) = 0;

    virtual std::optional<qint64> searchPatient() = 0;
    virtual std::optional<qint64> searchReferringProvider() = 0;
    /// The quick comment chosen for the comment ("Comment") or chief-complaint field.
    virtual std::optional<QString> pickQuickComment(QuickCommentType type,
                                                    const std::vector<QuickComment>& comments,
                                                    const QString& currentText) = 0;
    /// An appointment to go to: the loaded patient's, or any patient's the user looks up.
    virtual std::optional<qint64> searchAppointments(const std::optional<Patient>& patient) = 0;
    virtual std::optional<RecurrenceChange> editRecurrence(
        const Visit& visit, const std::optional<Recurrence>& series,
        const std::vector<Appointment>& members) = 0;
    virtual void showPhoto(const Patient& patient, const PhotoSettings& settings) = 0;
    virtual void hidePhoto() = 0;
    /// The document type scanned with quick-scan button scanNumber (1 to 3).
    virtual std::optional<QString> quickScan(const Patient& patient, int scanNumber,
                                             const std::vector<ScannedDocument>& chart) = 0;
    /// The office-communication screen, about one patient or the whole office.
    virtual TaskingAnswer officeTasks(const std::optional<Patient>& about,
                                      const std::vector<OfficeTask>& open) = 0;
    virtual std::optional<Recall> recallSetup(const Patient& patient,
                                              const std::vector<Resource>& resources) = 0;
    /// The recall chosen to call in; the front desk loads its patient.
    virtual std::optional<qint64> recallList(const std::vector<Recall>& due) = 0;
    virtual void legend(const std::vector<LegendEntry>& entries) = 0;
    virtual std::optional<PatientContact> patientSetup(const Patient& patient) = 0;
    virtual void patientHistory(const Patient& patient, const std::vector<Visit>& visits) = 0;
    virtual std::optional<Payment> quickPay(const Patient& patient,
                                            const std::optional<Visit>& visit) = 0;
    /// The prior authorisation number to store for the visit.
    virtual std::optional<QString> authorization(const Visit& visit) = 0;
    /// Shows whether the patient's insurances are active.
    virtual void eligibility(const Patient& patient) = 0;
    /// Previews the document, or writes it where the front desk prints to.
    virtual void print(const PrintJob& job) = 0;
};

}  // namespace ebron::frontdesk
