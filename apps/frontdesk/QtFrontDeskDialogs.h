#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "frontdesk/FrontDeskDialogs.h"

class QWidget;

namespace ebron::qt {
class SchedulerWidget;
}

namespace ebron::frontdesk {

class PhotoPanel;
class PracticeDatabase;

/// The front desk's screens as Qt dialogs over the practice database. Documents go to a print
/// preview, or straight to PDF files in a folder when one is given.
class QtFrontDeskDialogs : public FrontDeskDialogs {
  public:
    QtFrontDeskDialogs(QWidget& window, qt::SchedulerWidget& scheduler, const PracticeDatabase& db);
    ~QtFrontDeskDialogs() override;

    /// Where documents are written instead of previewed; empty for the preview.
    void setPrintDirectory(const QString& directory) { printDirectory_ = directory; }
    /// The files written to the print directory, in order.
    const QStringList& printedFiles() const { return printedFiles_; }
    /// Runs before each modal screen opens; scripted runs answer it from here.
    void setBeforeDialog(std::function<void(QWidget&)> hook) { beforeDialog_ = std::move(hook); }
    /// The photo over the calendar, once one has been shown.
    PhotoPanel* photo() const;

    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    std::optional<qint64> searchPatient() override;
    std::optional<qint64> searchReferringProvider() override;
    std::optional<QString> pickQuickComment(QuickCommentType type,
                                            const std::vector<QuickComment>& comments,
                                            const QString& currentText) override;
    std::optional<qint64> searchAppointments(const std::optional<Patient>& patient) override;
    std::optional<RecurrenceChange> editRecurrence(
        const Visit& visit, const std::optional<Recurrence>& series,
        const std::vector<Appointment>& members) override;
    void showPhoto(const Patient& patient, const PhotoSettings& settings) override;
    void hidePhoto() override;
    std::optional<QString> quickScan(const Patient& patient, int scanNumber,
                                     const std::vector<ScannedDocument>& chart) override;
    TaskingAnswer officeTasks(const std::optional<Patient>& about,
                              const std::vector<OfficeTask>& open) override;
    std::optional<Recall> recallSetup(const Patient& patient,
                                      const std::vector<Resource>& resources) override;
    std::optional<qint64> recallList(const std::vector<Recall>& due) override;
    void legend(const std::vector<LegendEntry>& entries) override;
    std::optional<PatientContact> patientSetup(const Patient& patient) override;
    void patientHistory(const Patient& patient, const std::vector<Visit>& visits) override;
    std::optional<Payment> quickPay(const Patient& patient,
                                    const std::optional<Visit>& visit) override;
    std::optional<QString> authorization(const Visit& visit) override;
    void eligibility(const Patient& patient) override;
    void print(const PrintJob& job) override;

  private:
    /// Runs the hook, then the dialog; true when it was accepted.
    template <class Dialog>
    bool run(Dialog& dialog);

    QWidget& window_;
    qt::SchedulerWidget& scheduler_;
    const PracticeDatabase& db_;
    QString printDirectory_;
    QStringList printedFiles_;
    std::function<void(QWidget&)> beforeDialog_;
    QPointer<PhotoPanel> photo_;
};

}  // namespace ebron::frontdesk
