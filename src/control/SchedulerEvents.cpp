/*
 * Reduces the control's typed event calls to one generic form. An event method packs its arguments
 * into a vector of Variants, forward() finds the event's description by name in a static table,
 * and raised() receives both. In this class raised() and propertyChanged() do nothing, which lets
 * SchedulerContext use a plain SchedulerEvents as its silent default sink. Method names, argument
 * order and table rows have to agree, since the link between them is made by name and position at
 * run time.
 */
#include "control/SchedulerEvents.h"

#include <algorithm>

namespace ebron::control {

namespace {
using vb::Param;
using vb::ParamType;

// Shorthand for a String parameter with the last flag false. That flag is true in one place only,
// strStatus of UpdateAppStatus, which is also the one argument read back after the call.
Param s(std::string name) {
    return {std::move(name), ParamType::String, false};
}

// The rows are built on the first call and live until the program ends, so the span and the
// pointers handed out below stay valid. The two leading numbers of a row are equal up to 19 and
// again from 33, but differ in between: RefreshAllDisplayAll has 20 and 31, RefreshSchedule 21 and
// 20. Neither can be computed from the other, so a row must state both.
const std::vector<EventInfo>& table() {
    static const std::vector<EventInfo> events = {
        {1, 1, "ValidatePatient", {s("strPatientEID")}},
        {2, 2, "UpdateAppStatus", {s("strResourceEID"), {"strStatus", ParamType::Variant, true}}},
        {3, 3, "SaveAdditionalAppInfo", {s("strResourceEID")}},
        {4, 4, "PrintDay", {s("ResourceEID"), s("ScheduleInfo")}},
        {5, 5, "PrintResourceSuperbills", {s("ResourceEID"), s("strScheduleDate")}},
        {6, 6, "AddApptWithPatient", {s("strResourceNumber"), s("strResourceEID")}},
        {7, 7, "PatientSearch", {}},
        {8, 8, "AppointmentSearch", {s("strResourceNumber")}},
        {9, 9, "AddEditRecurrence", {s("strAppInfo"), s("strResourceNumber")}},
        {10, 10, "OnWeekLoad", {s("strScheduledEID"), {"strCurrentDate", ParamType::Date, false}}},
        {11, 11, "OpenPatient", {s("strPatientEID")}},
        {12, 12, "OpenPatientHistory", {s("strPatientEID")}},
        {13, 13, "AppointmentSelected", {s("strResourceNumber")}},
        {14, 14, "ResourceBeforeRemove", {s("strResourceValue"), s("strResourceNumber")}},
        {15, 15, "ResourceAfterResize", {s("strResourceValue"), s("strResourceNumber")}},
        {16, 16, "ResourceAfterDrag", {s("strResourceValue"), s("strResourceNumber")}},
        {17,
         17,
         "ResourceOnClick",
         {{"intResourceNumber", ParamType::Integer, false},
          s("strResourceValue"),
          {"strResourceDate", ParamType::Variant, false}}},
        {18, 18, "NextAvailable", {s("strResourceEID"), s("strResourceNumber")}},
        {19, 19, "RefreshAllSchedules", {}},
        {20, 31, "RefreshAllDisplayAll", {}},
        {21, 20, "RefreshSchedule", {s("strResourceNumber")}},
        {22, 21, "RefProviderSearch", {}},
        {23, 22, "PrintSuperbill", {s("strAppID"), s("strPatientEID")}},
        {24, 32, "PrintDaysFacesheets", {s("ResourceEID"), s("strScheduleDate")}},
        {25, 23, "PrintFaceSheet", {s("strAppID"), s("strPatientEID")}},
        {26,
         24,
         "DisplayPhoto",
         {s("strServerUsed"), s("strServerPath"), s("strImageId"), s("strSaveLocation")}},
        {27, 25, "HidePhoto", {}},
        {28,
         26,
         "DisplayQuickScan",
         {s("strPatientEID"), {"intScanNumber", ParamType::Integer, false}}},
        {29, 27, "QuickComments", {s("strText"), s("strType")}},
        {30, 28, "DisplayTasking", {}},
        {31, 29, "DisplayRecallSetup", {s("strPatientEID")}},
        {32, 30, "DisplayRecallList", {}},
        {33, 33, "DisplayLegend", {}},
        {34, 34, "PrintTxPlan", {s("strAppID"), s("strPatientEID"), s("strScheduleDate")}},
        {35, 35, "OpenQuickPay", {s("strAppID"), s("strPatientEID")}},
        {36, 36, "OpenAuthorization", {s("strAppID"), s("strPatientEID")}},
        {37, 37, "OpenOfficeCommunication", {s("strPatientEID")}},
    };
    return events;
}
}  // namespace

// Gives a view of the static rows without copying them, in table order.
std::span<const EventInfo> eventTable() {
    return table();
}

// Compares names exactly, including case, and walks the rows in order. The result points into the
// static table, so the caller must not free it; an unknown name gives null.
const EventInfo* findEvent(std::string_view name) {
    const auto& events = table();
    auto it = std::find_if(events.begin(), events.end(),
                           [&](const EventInfo& e) { return e.name == name; });
    return it == events.end() ? nullptr : &*it;
}

// Ignores the event and leaves the arguments untouched, so UpdateAppStatus() hands its caller the
// same status back.
void SchedulerEvents::raised(const EventInfo&, std::vector<vb::Variant>&) {}
void SchedulerEvents::propertyChanged(std::string_view) {}

// The name must be in table(), because the lookup result is dereferenced at once; a new event
// therefore needs a row as well as a method. The arguments go on by reference, so raised() can
// change them in place.
void SchedulerEvents::forward(std::string_view name, std::vector<vb::Variant>& args) {
    raised(*findEvent(name), args);
}

namespace {
// Keeps the arguments in call order, so the first one lines up with the first parameter of the
// event's row.
template <class... A>
std::vector<vb::Variant> pack(A&&... a) {
    return {vb::Variant(std::forward<A>(a))...};
}
}  // namespace

// #Name turns the method's name into the lookup text, so it must be spelled as in the table. The
// vector needs a name because forward() takes a non-const reference, and changes made to it are
// lost when the block ends. The do/while makes the expansion a single statement.
#define EBRON_FORWARD(Name, ...)       \
    do {                               \
        auto args = pack(__VA_ARGS__); \
        forward(#Name, args);          \
    } while (false)

void SchedulerEvents::ValidatePatient(const std::string& a) {
    EBRON_FORWARD(ValidatePatient, a);
}
// Written out without the macro because the caller gets a result. args[1] starts as a copy of
// status, raised() may replace it, and the last line copies it back. If raised() throws, the
// caller's status stays unchanged.
void SchedulerEvents::UpdateAppStatus(const std::string& a, vb::Variant& status) {
    auto args = pack(a, status);
    forward("UpdateAppStatus", args);
    status = args[1];
}
void SchedulerEvents::SaveAdditionalAppInfo(const std::string& a) {
    EBRON_FORWARD(SaveAdditionalAppInfo, a);
}
void SchedulerEvents::PrintDay(const std::string& a, const std::string& b) {
    EBRON_FORWARD(PrintDay, a, b);
}
void SchedulerEvents::PrintResourceSuperbills(const std::string& a, const std::string& b) {
    EBRON_FORWARD(PrintResourceSuperbills, a, b);
}
// The resource number comes first here, while ResourceBeforeRemove() and its neighbours take the
// resource value first. Both arguments are strings, so the compiler does not notice a swap.
void SchedulerEvents::AddApptWithPatient(const std::string& a, const std::string& b) {
    EBRON_FORWARD(AddApptWithPatient, a, b);
}
// An event without parameters still needs a vector variable, since forward() cannot bind its
// reference to a temporary.
void SchedulerEvents::PatientSearch() {
    std::vector<vb::Variant> args;
    forward("PatientSearch", args);
}
void SchedulerEvents::AppointmentSearch(const std::string& a) {
    EBRON_FORWARD(AppointmentSearch, a);
}
void SchedulerEvents::AddEditRecurrence(const std::string& a, const std::string& b) {
    EBRON_FORWARD(AddEditRecurrence, a, b);
}
// The date goes in as a DateTime to match the Date parameter in the table, unlike the print
// events, which carry their date as text.
void SchedulerEvents::OnWeekLoad(const std::string& a, vb::DateTime d) {
    EBRON_FORWARD(OnWeekLoad, a, d);
}
void SchedulerEvents::OpenPatient(const std::string& a) {
    EBRON_FORWARD(OpenPatient, a);
}
void SchedulerEvents::OpenPatientHistory(const std::string& a) {
    EBRON_FORWARD(OpenPatientHistory, a);
}
void SchedulerEvents::AppointmentSelected(const std::string& a) {
    EBRON_FORWARD(AppointmentSelected, a);
}
void SchedulerEvents::ResourceBeforeRemove(const std::string& a, const std::string& b) {
    EBRON_FORWARD(ResourceBeforeRemove, a, b);
}
void SchedulerEvents::ResourceAfterResize(const std::string& a, const std::string& b) {
    EBRON_FORWARD(ResourceAfterResize, a, b);
}
void SchedulerEvents::ResourceAfterDrag(const std::string& a, const std::string& b) {
    EBRON_FORWARD(ResourceAfterDrag, a, b);
}
// The number is a 16-bit value, the size of a VB Integer. The date stays a Variant as the table
// declares it, and it is const, so a change made by raised() does not reach the caller.
void SchedulerEvents::ResourceOnClick(std::int16_t n, const std::string& v, const vb::Variant& d) {
    EBRON_FORWARD(ResourceOnClick, n, v, d);
}
void SchedulerEvents::NextAvailable(const std::string& a, const std::string& b) {
    EBRON_FORWARD(NextAvailable, a, b);
}
void SchedulerEvents::RefreshAllSchedules() {
    std::vector<vb::Variant> args;
    forward("RefreshAllSchedules", args);
}
void SchedulerEvents::RefreshAllDisplayAll() {
    std::vector<vb::Variant> args;
    forward("RefreshAllDisplayAll", args);
}
void SchedulerEvents::RefreshSchedule(const std::string& a) {
    EBRON_FORWARD(RefreshSchedule, a);
}
void SchedulerEvents::RefProviderSearch() {
    std::vector<vb::Variant> args;
    forward("RefProviderSearch", args);
}
void SchedulerEvents::PrintSuperbill(const std::string& a, const std::string& b) {
    EBRON_FORWARD(PrintSuperbill, a, b);
}
// Takes a resource and a schedule date, whereas PrintFaceSheet() takes an appointment and a
// patient. The C++ signatures are identical, so only the table's parameter names tell them apart.
void SchedulerEvents::PrintDaysFacesheets(const std::string& a, const std::string& b) {
    EBRON_FORWARD(PrintDaysFacesheets, a, b);
}
void SchedulerEvents::PrintFaceSheet(const std::string& a, const std::string& b) {
    EBRON_FORWARD(PrintFaceSheet, a, b);
}
// The order is server used, server path, image ID and save location, as in the event's row. All
// four are strings, so a wrong order at a call compiles.
void SchedulerEvents::DisplayPhoto(const std::string& a, const std::string& b, const std::string& c,
                                   const std::string& d) {
    EBRON_FORWARD(DisplayPhoto, a, b, c, d);
}
void SchedulerEvents::HidePhoto() {
    std::vector<vb::Variant> args;
    forward("HidePhoto", args);
}
void SchedulerEvents::DisplayQuickScan(const std::string& a, std::int16_t n) {
    EBRON_FORWARD(DisplayQuickScan, a, n);
}
void SchedulerEvents::QuickComments(const std::string& a, const std::string& b) {
    EBRON_FORWARD(QuickComments, a, b);
}
void SchedulerEvents::DisplayTasking() {
    std::vector<vb::Variant> args;
    forward("DisplayTasking", args);
}
void SchedulerEvents::DisplayRecallSetup(const std::string& a) {
    EBRON_FORWARD(DisplayRecallSetup, a);
}
void SchedulerEvents::DisplayRecallList() {
    std::vector<vb::Variant> args;
    forward("DisplayRecallList", args);
}
void SchedulerEvents::DisplayLegend() {
    std::vector<vb::Variant> args;
    forward("DisplayLegend", args);
}
// Appointment, patient and schedule date, in that order; the date is passed as text.
void SchedulerEvents::PrintTxPlan(const std::string& a, const std::string& b,
                                  const std::string& c) {
    EBRON_FORWARD(PrintTxPlan, a, b, c);
}
void SchedulerEvents::OpenQuickPay(const std::string& a, const std::string& b) {
    EBRON_FORWARD(OpenQuickPay, a, b);
}
// The appointment comes before the patient, as in OpenQuickPay() and PrintSuperbill().
void SchedulerEvents::OpenAuthorization(const std::string& a, const std::string& b) {
    EBRON_FORWARD(OpenAuthorization, a, b);
}
void SchedulerEvents::OpenOfficeCommunication(const std::string& a) {
    EBRON_FORWARD(OpenOfficeCommunication, a);
}

#undef EBRON_FORWARD

}  // namespace ebron::control
