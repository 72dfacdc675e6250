#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "components/PVAppointment.h"
#include "control/SchedulerEvents.h"
#include "frontdesk/FrontDeskDialogs.h"
#include "frontdesk/PracticeDatabase.h"

namespace ebron::control {
class ctlScheduler;
}

namespace ebron::frontdesk {

/// The front desk's answer to the scheduler control: it configures the control from the
/// practice database, loads every slot the control asks for, stores every change the user makes
/// (one transaction each) and answers the control's other requests with its screens. A store
/// that fails is reported, the slots concerned are loaded again from the database and the
/// control is given back, so that the schedule on the screen is always the one stored.
class FrontDeskHost : public control::SchedulerEvents {
  public:
    /// The colour of the time outside a resource's template blocks.
    static constexpr const char* closedColor = "#E2E6EB";

    /// Becomes the control's event sink until destroyed.
    FrontDeskHost(control::ctlScheduler& scheduler, PracticeDatabase& db,
                  FrontDeskDialogs& dialogs);
    ~FrontDeskHost() override;
    FrontDeskHost(const FrontDeskHost&) = delete;
    FrontDeskHost& operator=(const FrontDeskHost&) = delete;

    /// Sets the status colours and switches, assigns the group and resource lists (the default
    /// group's slots load at once) and gives the control its size in pixels.
    void start(int widthPixels, int heightPixels);
    /// Shows a patient in the patient panel, as choosing one in the patient search does.
    /// Throws DatabaseError, or std::runtime_error for a patient that does not exist.
    void loadPatient(qint64 patientId);
    /// Runs the CheckLoadAllToday calls that the loading of slots has left. They run after the
    /// event that loaded the slot has returned (queued on the Qt event loop), because a call
    /// from inside the first slot's loading would come before the control's "Show Today" pass
    /// has begun. Returns how many ran.
    int runPendingChecks();
    /// The clock that dates payments, scans and tasks and starts the next-available search.
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
    /// Whether cancelled appointments are on the schedule ("Display All Appointments") or left
    /// off it (the default, and after "Refresh All Schedules").
    bool showsCancelled() const { return showCancelled_; }
    /// The text an appointment carries on the schedule: the patient, and the type if any.
    QString description(const Appointment& appointment) const;

    void ValidatePatient(const std::string& strPatientEID) override;
    void UpdateAppStatus(const std::string& strResourceEID, vb::Variant& strStatus) override;
    void SaveAdditionalAppInfo(const std::string& strResourceEID) override;
    void PrintDay(const std::string& ResourceEID, const std::string& ScheduleInfo) override;
    void PrintResourceSuperbills(const std::string& ResourceEID,
                                 const std::string& strScheduleDate) override;
    void AddApptWithPatient(const std::string& strResourceNumber,
                            const std::string& strResourceEID) override;
    void PatientSearch() override;
    void AppointmentSearch(const std::string& strResourceNumber) override;
    void AddEditRecurrence(const std::string& strAppInfo,
                           const std::string& strResourceNumber) override;
    void OnWeekLoad(const std::string& strScheduledEID, vb::DateTime strCurrentDate) override;
    void OpenPatient(const std::string& strPatientEID) override;
    void OpenPatientHistory(const std::string& strPatientEID) override;
    void AppointmentSelected(const std::string& strResourceNumber) override;
    void ResourceBeforeRemove(const std::string& strResourceValue,
                              const std::string& strResourceNumber) override;
    void ResourceAfterResize(const std::string& strResourceValue,
                             const std::string& strResourceNumber) override;
    void ResourceAfterDrag(const std::string& strResourceValue,
                           const std::string& strResourceNumber) override;
    void ResourceOnClick(std::int16_t intResourceNumber, const std::string& strResourceValue,
                         const vb::Variant& strResourceDate) override;
    void NextAvailable(const std::string& strResourceEID,
                       const std::string& strResourceNumber) override;
    void RefreshAllSchedules() override;
    void RefreshAllDisplayAll() override;
    void RefProviderSearch() override;
    void PrintSuperbill(const std::string& strAppID, const std::string& strPatientEID) override;
    void PrintDaysFacesheets(const std::string& ResourceEID,
                             const std::string& strScheduleDate) override;
    void PrintFaceSheet(const std::string& strAppID, const std::string& strPatientEID) override;
    void DisplayPhoto(const std::string& strServerUsed, const std::string& strServerPath,
                      const std::string& strImageId, const std::string& strSaveLocation) override;
    void HidePhoto() override;
    void DisplayQuickScan(const std::string& strPatientEID, std::int16_t intScanNumber) override;
    void QuickComments(const std::string& strText, const std::string& strType) override;
    void DisplayTasking() override;
    void DisplayRecallSetup(const std::string& strPatientEID) override;
    void DisplayRecallList() override;
    void DisplayLegend() override;
    void PrintTxPlan(const std::string& strAppID, const std::string& strPatientEID,
                     const std::string& strScheduleDate) override;
    void OpenQuickPay(const std::string& strAppID, const std::string& strPatientEID) override;
    void OpenAuthorization(const std::string& strAppID, const std::string& strPatientEID) override;
    void OpenOfficeCommunication(const std::string& strPatientEID) override;

  private:
    /// What to do when an answer fails: only report it; also empty the slot (a load that
    /// failed part way); also load the slot, or every slot, again as stored.
    enum class OnFailure { Report, EmptySlot, ReloadSlot, ReloadAll };

    /// Runs an answer. A failure is shown under `action`, then handled as onFailure says. A
    /// hand-over answer gives the control back in every case.
    void answer(const QString& action, const QString& slot, OnFailure onFailure, bool handOver,
                const std::function<void()>& work);
    /// Queues runPendingChecks on the event loop unless it is queued or nothing is pending.
    void queueChecks();
    void loadSlot(const QString& slot, qint64 resourceId, QDate date);
    /// Loads every slot that shows a resource, the focused one last so that it stays focused.
    void reloadAll();
    void reloadSlot(const QString& slot);
    /// The stored appointment the control has just put into the detail panel: the appointment of
    /// the panel's key in the slot, identified, and the one the panel's ID names.
    qint64 currentAppointment(const QString& slot);
    components::AppointmentRef onSchedule(const QString& slot, qint64 appointmentId);
    void goTo(const QString& slot, const Appointment& appointment);
    void showWholeDay(const QString& slot, const QDateTime& moment);
    Visit visitOf(const Appointment& appointment) const;
    std::vector<Visit> visitsOn(qint64 resourceId, QDate date, bool withCancelled) const;
    PrintJob dayJob(PrintJob::Kind kind, qint64 resourceId, QDate date, const QString& what) const;
    Patient patientOf(const QString& patientEid) const;
    Appointment appointmentOf(const QString& appointmentId) const;
    Resource resourceOf(const QString& resourceEid) const;
    QString typeCaption(const std::optional<qint64>& typeId) const;
    bool isLoadedPatient(qint64 patientId);

    // The control's members by name, as a host reaches them.
    QString get(const QString& name);
    void set(const QString& name, const QString& value);
    vb::Variant call(const char* name, std::vector<vb::Variant> args = {});

    control::ctlScheduler& scheduler_;
    PracticeDatabase& db_;
    FrontDeskDialogs& dialogs_;
    std::function<QDateTime()> now_;
    bool showCancelled_ = false;
    std::deque<QString> pendingChecks_;
    bool checksQueued_ = false;
    /// How many answers are under way, nested.
    int depth_ = 0;
    /// Receives the queued checks; destroying it drops those not yet run.
    std::unique_ptr<QObject> queue_;
    mutable std::map<qint64, QString> typeCaptions_;
};

}  // namespace ebron::frontdesk
