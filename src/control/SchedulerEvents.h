#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vb/DispatchTable.h"
#include "vb/Variant.h"

namespace ebron::control {

/// One event of the control's event interface: its place, dispatch identifier, name and
/// parameters (all by value except UpdateAppStatus's strStatus).
struct EventInfo {
    int position;  // 1..37, the order of the interface
    int memid;
    std::string name;
    std::vector<vb::Param> params;
};

/// The 37 events in interface order.
std::span<const EventInfo> eventTable();
/// The event of that name (exact), or null.
const EventInfo* findEvent(std::string_view name);

/// The control's outgoing interface, __ctlScheduler: one typed method per event, each of which
/// forwards to the generic form `raised`, and the property-change signal. A host overrides
/// whichever form suits it; every handler runs synchronously and may call back into the
/// control. An event without a handler does nothing.
class SchedulerEvents {
  public:
    virtual ~SchedulerEvents() = default;

    /// Every event, in generic form; `args` holds the arguments in order.
    virtual void raised(const EventInfo& event, std::vector<vb::Variant>& args);
    /// The control tells its container that a property changed.
    virtual void propertyChanged(std::string_view name);

    virtual void ValidatePatient(const std::string& strPatientEID);
    virtual void UpdateAppStatus(const std::string& strResourceEID, vb::Variant& strStatus);
    virtual void SaveAdditionalAppInfo(const std::string& strResourceEID);
    virtual void PrintDay(const std::string& ResourceEID, const std::string& ScheduleInfo);
    virtual void PrintResourceSuperbills(const std::string& ResourceEID,
                                         const std::string& strScheduleDate);
    virtual void AddApptWithPatient(const std::string& strResourceNumber,
                                    const std::string& strResourceEID);
    virtual void PatientSearch();
    virtual void AppointmentSearch(const std::string& strResourceNumber);
    virtual void AddEditRecurrence(const std::string& strAppInfo,
                                   const std::string& strResourceNumber);
    virtual void OnWeekLoad(const std::string& strScheduledEID, vb::DateTime strCurrentDate);
    virtual void OpenPatient(const std::string& strPatientEID);
    virtual void OpenPatientHistory(const std::string& strPatientEID);
    virtual void AppointmentSelected(const std::string& strResourceNumber);
    virtual void ResourceBeforeRemove(const std::string& strResourceValue,
                                      const std::string& strResourceNumber);
    virtual void ResourceAfterResize(const std::string& strResourceValue,
                                     const std::string& strResourceNumber);
    virtual void ResourceAfterDrag(const std::string& strResourceValue,
                                   const std::string& strResourceNumber);
    virtual void ResourceOnClick(std::int16_t intResourceNumber,
                                 const std::string& strResourceValue,
                                 const vb::Variant& strResourceDate);
    virtual void NextAvailable(const std::string& strResourceEID,
                               const std::string& strResourceNumber);
    virtual void RefreshAllSchedules();
    virtual void RefreshAllDisplayAll();
    virtual void RefreshSchedule(const std::string& strResourceNumber);
    virtual void RefProviderSearch();
    virtual void PrintSuperbill(const std::string& strAppID, const std::string& strPatientEID);
    virtual void PrintDaysFacesheets(const std::string& ResourceEID,
                                     const std::string& strScheduleDate);
    virtual void PrintFaceSheet(const std::string& strAppID, const std::string& strPatientEID);
    virtual void DisplayPhoto(const std::string& strServerUsed, const std::string& strServerPath,
                              const std::string& strImageId, const std::string& strSaveLocation);
    virtual void HidePhoto();
    virtual void DisplayQuickScan(const std::string& strPatientEID, std::int16_t intScanNumber);
    virtual void QuickComments(const std::string& strText, const std::string& strType);
    virtual void DisplayTasking();
    virtual void DisplayRecallSetup(const std::string& strPatientEID);
    virtual void DisplayRecallList();
    virtual void DisplayLegend();
    virtual void PrintTxPlan(const std::string& strAppID, const std::string& strPatientEID,
                             const std::string& strScheduleDate);
    virtual void OpenQuickPay(const std::string& strAppID, const std::string& strPatientEID);
    virtual void OpenAuthorization(const std::string& strAppID, const std::string& strPatientEID);
    virtual void OpenOfficeCommunication(const std::string& strPatientEID);

  protected:
    /// Forwards a typed event to `raised`.
    void forward(std::string_view name, std::vector<vb::Variant>& args);
};

}  // namespace ebron::control
