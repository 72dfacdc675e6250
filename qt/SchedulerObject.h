#pragma once

#include <QObject>
#include <QVariant>
#include <map>
#include <memory>

#include "control/ctlScheduler.h"

namespace ebron::qt {

class SchedulerEventSink;

/// The control for Qt hosts: its properties and methods by name through the control's dispatch
/// table, with Qt values, and one signal per event, named as the event, with its arguments.
/// It is the control's event sink while it lives. A failed call returns an invalid QVariant
/// (or false) and emits failed() with VB's error number and description.
class SchedulerObject : public QObject {
    Q_OBJECT
  public:
    explicit SchedulerObject(control::ctlScheduler& control, QObject* parent = nullptr);
    ~SchedulerObject() override;

    control::ctlScheduler& control() const { return control_; }

    /// Reads a property or public variable; `index` holds an indexed property's index.
    Q_INVOKABLE QVariant get(const QString& name, const QVariantList& index = {});
    /// Writes one; false when the write failed.
    Q_INVOKABLE bool set(const QString& name, const QVariant& value,
                         const QVariantList& index = {});
    /// Calls a method; arguments are coerced to the declared types.
    Q_INVOKABLE QVariant call(const QString& name, const QVariantList& args = {});
    /// The same on an object the control handed out (the day view GetDayView returns, an
    /// appointment set, an appointment).
    Q_INVOKABLE QVariant getOn(const QVariant& object, const QString& name,
                               const QVariantList& index = {});
    Q_INVOKABLE bool setOn(const QVariant& object, const QString& name, const QVariant& value,
                           const QVariantList& index = {});
    Q_INVOKABLE QVariant callOn(const QVariant& object, const QString& name,
                                const QVariantList& args = {});

    /// The arguments of the last call as they came back, by-reference ones changed.
    QVariantList lastArguments() const { return lastArguments_; }
    /// The last failure: its VB error number (0 after a call that succeeded) and description.
    int lastErrorNumber() const { return lastErrorNumber_; }
    QString lastErrorDescription() const { return lastErrorDescription_; }

    /// Emits an event's signal and eventRaised(); the control's sink calls it.
    void emitEvent(const control::EventInfo& event, std::vector<vb::Variant>& args);

  Q_SIGNALS:
    void ValidatePatient(const QString& strPatientEID);
    void UpdateAppStatus(const QString& strResourceEID, const QVariant& strStatus);
    void SaveAdditionalAppInfo(const QString& strResourceEID);
    void PrintDay(const QString& ResourceEID, const QString& ScheduleInfo);
    void PrintResourceSuperbills(const QString& ResourceEID, const QString& strScheduleDate);
    void AddApptWithPatient(const QString& strResourceNumber, const QString& strResourceEID);
    void PatientSearch();
    void AppointmentSearch(const QString& strResourceNumber);
    void AddEditRecurrence(const QString& strAppInfo, const QString& strResourceNumber);
    void OnWeekLoad(const QString& strScheduledEID, const QDateTime& strCurrentDate);
    void OpenPatient(const QString& strPatientEID);
    void OpenPatientHistory(const QString& strPatientEID);
    void AppointmentSelected(const QString& strResourceNumber);
    void ResourceBeforeRemove(const QString& strResourceValue, const QString& strResourceNumber);
    void ResourceAfterResize(const QString& strResourceValue, const QString& strResourceNumber);
    void ResourceAfterDrag(const QString& strResourceValue, const QString& strResourceNumber);
    void ResourceOnClick(short intResourceNumber, const QString& strResourceValue,
                         const QVariant& strResourceDate);
    void NextAvailable(const QString& strResourceEID, const QString& strResourceNumber);
    void RefreshAllSchedules();
    void RefreshAllDisplayAll();
    void RefreshSchedule(const QString& strResourceNumber);
    void RefProviderSearch();
    void PrintSuperbill(const QString& strAppID, const QString& strPatientEID);
    void PrintDaysFacesheets(const QString& ResourceEID, const QString& strScheduleDate);
    void PrintFaceSheet(const QString& strAppID, const QString& strPatientEID);
    void DisplayPhoto(const QString& strServerUsed, const QString& strServerPath,
                      const QString& strImageId, const QString& strSaveLocation);
    void HidePhoto();
    void DisplayQuickScan(const QString& strPatientEID, short intScanNumber);
    void QuickComments(const QString& strText, const QString& strType);
    void DisplayTasking();
    void DisplayRecallSetup(const QString& strPatientEID);
    void DisplayRecallList();
    void DisplayLegend();
    void PrintTxPlan(const QString& strAppID, const QString& strPatientEID,
                     const QString& strScheduleDate);
    void OpenQuickPay(const QString& strAppID, const QString& strPatientEID);
    void OpenAuthorization(const QString& strAppID, const QString& strPatientEID);
    void OpenOfficeCommunication(const QString& strPatientEID);

    /// Every event, in generic form.
    void eventRaised(const QString& name, const QVariantList& args);
    /// The control told its container that a property changed.
    void propertyChanged(const QString& name);
    /// A call by name failed.
    void failed(int number, const QString& description);

  private:
    QVariant invoke(vb::Object& target, const QString& name, vb::CallKind kind,
                    const QVariantList& args);

    control::ctlScheduler& control_;
    std::unique_ptr<SchedulerEventSink> sink_;
    std::map<std::string, QMetaMethod> signals_;
    QVariantList lastArguments_;
    int lastErrorNumber_ = 0;
    QString lastErrorDescription_;
};

}  // namespace ebron::qt
