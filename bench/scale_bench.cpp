// A busy clinic at full scale: ten slots of 500 appointments and 40 template blocks each, loaded
// by a host on every ResourceOnClick. Measures the group change that loads them all, adding and
// identifying 1,000 appointments in one slot, getSelectedTimeSlot across a day of 288 time slots,
// one drag step between two loaded day views, a whole "Show Today" pass, and the memory an
// appointment takes besides its strings. The smaller loads of appointments_bench and grid_bench
// stay where they are.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "appointments/AppointmentPlacement.h"
#include "components/DayView.h"
#include "control/HostProperties.h"
#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "grid/DateNavigation.h"
#include "grid/ScheduleLayout.h"
#include "grid/TimeSlots.h"
#include "headless/HeadlessPlatform.h"
#include "vb/Variant.h"

// Live heap bytes, counted only while a benchmark asks for it: what malloc really holds for each
// allocation (its usable size plus the chunk header), so that allocator overhead is counted too.
namespace {
std::atomic<bool> countingHeap{false};
std::atomic<long long> liveHeapBytes{0};
constexpr long long chunkHeader = sizeof(std::size_t);

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    if (countingHeap.load(std::memory_order_relaxed))
        liveHeapBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)) + chunkHeader,
                                std::memory_order_relaxed);
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    if (countingHeap.load(std::memory_order_relaxed))
        liveHeapBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)) + chunkHeader,
                                std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace {

using namespace ebron;
using vb::DateTime;
using vb::Variant;

constexpr int slots = 10;
constexpr int busyDay = 500;       // appointments per slot
constexpr int templateCount = 40;  // template blocks per slot
const DateTime today = DateTime::fromDate(2008, 3, 14);

/// What the host passes for one appointment; made once, so that the benchmarks time the control.
struct AppointmentData {
    std::string description;
    int startMinute;  // from midnight
    int minutes;
    std::string id;
    std::string status;
    std::string recurrence;
    std::string patient;
};

/// A prefix and a number as one text.
std::string numbered(const char* prefix, int n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

std::vector<AppointmentData> makeDay(int count) {
    std::vector<AppointmentData> day;
    static const char* const statuses[] = {"Scheduled", "Confirmed", "Checked-In", "Checked-Out"};
    for (int i = 0; i < count; ++i) {
        day.push_back({numbered("Patient ", i), 480 + (i * 7) % 600, 15 + (i % 4) * 15,
                       std::to_string(5000 + i), statuses[i % 4],
                       i % 10 == 0 ? numbered("R", i) : "", numbered("P", i)});
    }
    return day;
}

struct TemplateData {
    DateTime start;
    DateTime end;
    const char* color;
};

std::vector<TemplateData> makeTemplates() {
    std::vector<TemplateData> blocks;
    for (int k = 0; k < templateCount; ++k) {
        const DateTime start = today.addMinutes(420 + 15 * k);  // 7:00 AM on, 15 minutes each
        blocks.push_back({start, start.addMinutes(15), k % 3 == 0 ? "#FF8000" : "#00C0FF"});
    }
    return blocks;
}

/// A practice application: every ResourceOnClick is answered with the slot's template blocks,
/// painted at once, and its day of appointments on the date asked for; with `reportLoaded`, it
/// then tells the control that it has loaded the slot (CheckLoadAllToday), as during "Show
/// Today". `lateBound` makes every call by name, as a late-binding host does.
class ClinicHost : public control::SchedulerEvents {
  public:
    ClinicHost(control::ctlScheduler& control, int appointments, bool lateBound = false)
        : control_(control),
          day_(makeDay(appointments)),
          blocks_(makeTemplates()),
          lateBound_(lateBound) {}

    void ResourceOnClick(std::int16_t n, const std::string&, const Variant& date) override {
        const std::string slot = std::to_string(n);
        for (const TemplateData& t : blocks_) {
            if (lateBound_)
                control_.call("AddResourceTemplate",
                              arguments(t.start, t.end, "block", t.color, slot, "Y"));
            else
                control_.timeSlots().AddResourceTemplate(t.start, t.end, "block", t.color, slot,
                                                         "Y");
        }
        const DateTime day = date.date();
        for (const AppointmentData& a : day_) {
            const DateTime start = day.addMinutes(a.startMinute);
            const DateTime end = start.addMinutes(a.minutes);
            if (lateBound_)
                control_.call("AddAppointment", arguments(slot, a.description, start, end, a.id,
                                                          a.status, a.recurrence, a.patient));
            else
                control_.placement().AddAppointment(slot, a.description, start, end, a.id, a.status,
                                                    a.recurrence, a.patient);
        }
        ++loads;
        if (reportLoaded) control_.dates().CheckLoadAllToday(slot);
    }

    // A practice application stores the change and gives the control back.
    void ResourceAfterDrag(const std::string&, const std::string&) override {
        control_.properties().setUserControlEnabled(true);
    }

    long loads = 0;
    bool reportLoaded = false;

  private:
    /// A late call's arguments, each made once in its place.
    template <class... A>
    static std::vector<Variant> arguments(const A&... values) {
        std::vector<Variant> args;
        args.reserve(sizeof...(values));
        (args.emplace_back(values), ...);
        return args;
    }

    control::ctlScheduler& control_;
    std::vector<AppointmentData> day_;
    std::vector<TemplateData> blocks_;
    bool lateBound_;
};

/// A control on a 1920 x 1080 pixel window with the group "Clinic" of ten doctors, five of them
/// visible at a time, and each doctor a default slot of his own.
struct Clinic {
    std::unique_ptr<headless::HeadlessPlatform> platform;
    std::unique_ptr<control::ctlScheduler> control;
    std::unique_ptr<ClinicHost> host;

    explicit Clinic(int appointments, bool lateBound = false)
        : platform(std::make_unique<headless::HeadlessPlatform>()) {
        platform->setToday(today);
        control = std::make_unique<control::ctlScheduler>(*platform);
        control->state().ccScheduled = 16711680;
        control->state().ccConfirmed = 65535;
        control->state().ccCheckedIn = 65280;
        control->state().ccCheckedOut = 255;
        host = std::make_unique<ClinicHost>(*control, appointments, lateBound);
        control->layout().ResizeControl(1080, 1920);
        std::string groups;
        std::string defaults;
        for (int k = 1; k <= slots; ++k) {
            const std::string n = std::to_string(k);
            if (k > 1) {
                groups += "~~";
                defaults += "~~";
            }
            groups += "g1~Clinic~Y~r" + n + "~Doctor " + n + "~Doctors~General";
            defaults += "g1~Clinic~r" + n + "~" + n;
        }
        control->set("ResourceGroupViews", "v1~Clinic~5~10");
        control->set("ResourceGroupDefaults", defaults);
        control->set("ResourceGroups", groups);  // the first group change, before the host
        control->setEvents(host.get());
    }

    components::DayView& dayView(int index) { return control->context().dayView(index); }
    void changeGroup() { control->widgets().cmbResourceGroup->setText("Clinic"); }
};

void groupChange(benchmark::State& state, bool lateBound) {
    Clinic clinic(busyDay, lateBound);
    for (auto _ : state) {
        clinic.changeGroup();
        benchmark::DoNotOptimize(clinic.dayView(9).appointmentSet().count());
    }
    if (clinic.host->loads != slots * static_cast<long>(state.iterations()))
        state.SkipWithError("not every slot was loaded");
    if (clinic.dayView(9).appointmentSet().count() != busyDay ||
        clinic.control->state().slots[9].templateCount != templateCount)
        state.SkipWithError("the last slot does not hold its day");
    state.SetItemsProcessed(state.iterations() * slots * (busyDay + templateCount));
}

void BM_GroupChangeTenSlots500Appointments40Templates(benchmark::State& state) {
    groupChange(state, false);
}
BENCHMARK(BM_GroupChangeTenSlots500Appointments40Templates)->Unit(benchmark::kMillisecond);

void BM_GroupChangeTenSlots500Appointments40TemplatesByName(benchmark::State& state) {
    groupChange(state, true);
}
BENCHMARK(BM_GroupChangeTenSlots500Appointments40TemplatesByName)->Unit(benchmark::kMillisecond);

constexpr int slotLoad = 1000;

/// AddAppointment of 1,000 appointments into slot 1, emptied before each round.
void BM_AddAppointment1000(benchmark::State& state) {
    Clinic clinic(0);
    const std::vector<AppointmentData> day = makeDay(slotLoad);
    auto& placement = clinic.control->placement();
    for (auto _ : state) {
        state.PauseTiming();
        clinic.dayView(0).appointmentSet().clear();
        state.ResumeTiming();
        for (const AppointmentData& a : day) {
            const DateTime start = today.addMinutes(a.startMinute);
            placement.AddAppointment("1", a.description, start, start.addMinutes(a.minutes), a.id,
                                     a.status, a.recurrence, a.patient);
        }
    }
    if (clinic.dayView(0).appointmentSet().count() != slotLoad)
        state.SkipWithError("the slot does not hold every appointment");
    state.SetItemsProcessed(state.iterations() * slotLoad);
}
BENCHMARK(BM_AddAppointment1000)->Unit(benchmark::kMicrosecond);

/// SetAppId for each of 1,000 appointments of slot 1: each call visits the whole slot.
void BM_SetAppId1000(benchmark::State& state) {
    Clinic clinic(0);
    const std::vector<AppointmentData> day = makeDay(slotLoad);
    auto& placement = clinic.control->placement();
    for (const AppointmentData& a : day) {
        const DateTime start = today.addMinutes(a.startMinute);
        placement.AddAppointment("1", a.description, start, start.addMinutes(a.minutes), a.id,
                                 a.status, a.recurrence, a.patient);
    }
    std::vector<std::string> ids;
    std::vector<std::string> patients;
    for (int key = 1; key <= slotLoad; ++key) {
        ids.push_back(std::to_string(7000 + key));
        patients.push_back(numbered("P", key));
    }
    const auto& set = clinic.dayView(0).appointmentSet();
    for (auto _ : state) {
        for (int key = 1; key <= slotLoad; ++key)
            placement.SetAppId("1", ids[key - 1], key, patients[key - 1]);
    }
    if (set.find(slotLoad)->tag() != ids.back() + "~~" + patients.back())
        state.SkipWithError("the last appointment was not identified");
    state.SetItemsProcessed(state.iterations() * slotLoad);
}
BENCHMARK(BM_SetAppId1000)->Unit(benchmark::kMicrosecond);

/// getSelectedTimeSlot on a day view of 5-minute time slots whose business hours are the whole
/// day, with nothing selected: all 288 time slots are looked at.
void BM_GetSelectedTimeSlotFiveMinuteDay(benchmark::State& state) {
    Clinic clinic(0);
    clinic.control->properties().setDayIncrement(1, "5");
    components::DayView& dv = clinic.dayView(0);
    dv.setBusinessHoursBegin(DateTime::fromTime(0, 0));
    dv.setBusinessHoursEnd(DateTime::fromTime(0, 0));
    auto& timeSlots = clinic.control->timeSlots();
    for (auto _ : state) benchmark::DoNotOptimize(timeSlots.getSelectedTimeSlot(dv));
    if (dv.increments() != 4 || clinic.control->state().timeSlotFound)
        state.SkipWithError("not a 5-minute day without selection");
    state.counters["slotsScanned"] = 288;
}
BENCHMARK(BM_GetSelectedTimeSlotFiveMinuteDay)->Unit(benchmark::kMicrosecond);

/// One drag step between the two first slots, each holding a busy day: the hit test that finds
/// the appointment under the pointer, the ghost (where the target draws the new start), the drop
/// with its notifications and the host's answer, and the geometry of both day views computed
/// again for their repaint. The steps go back and forth, so the slots stay the same size.
void BM_DragStep(benchmark::State& state) {
    Clinic clinic(busyDay);
    clinic.changeGroup();
    components::DayView* views[] = {&clinic.dayView(0), &clinic.dayView(1)};
    for (components::DayView* v : views) v->setTopIndex(DateTime::fromTime(8, 0));
    long moved = 0;
    int step = 0;
    for (auto _ : state) {
        components::DayView& source = *views[step % 2];
        components::DayView& target = *views[1 - step % 2];
        ++step;
        // The pointer over the middle of a box in view, picked afresh every step.
        const components::DayViewGeometry& geometry = source.geometry();
        const int top = geometry.caption.height;
        const components::PixelRect* box = nullptr;
        for (std::size_t k = 0; k < geometry.boxes.size() && !box; ++k) {
            const auto& r = geometry.boxes[(k + step * 37) % geometry.boxes.size()].rect;
            if (r.width > 2 && r.y > top && r.y + r.height < geometry.height) box = &r;
        }
        const components::AppointmentRef a =
            box ? source.appointmentSet().hitTest(box->x + box->width / 2, box->y + box->height / 2)
                : nullptr;
        if (!a) {
            state.SkipWithError("nothing under the pointer");
            break;
        }
        const DateTime start = target.currentDate().addMinutes(600 + (step * 5) % 120);
        benchmark::DoNotOptimize(target.pointOfTime(start));
        if (source.userDrag(a->key(), target, start)) ++moved;
        benchmark::DoNotOptimize(source.geometry().boxes.size());
        benchmark::DoNotOptimize(target.geometry().boxes.size());
    }
    if (moved != static_cast<long>(state.iterations()) || !clinic.control->context().enabled())
        state.SkipWithError("a drag was not done or not answered");
    state.counters["boxes"] = static_cast<double>(views[0]->geometry().boxes.size());
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

/// "Show Today" with all ten slots on another date: the menu's pass moves the first slot, and
/// the host's CheckLoadAllToday after each load, from its ResourceOnClick handler, moves the
/// next; each slot is reloaded with a busy day.
void BM_ShowTodayPass(benchmark::State& state) {
    Clinic clinic(busyDay);
    clinic.changeGroup();
    clinic.host->reportLoaded = true;
    control::ctlScheduler& control = *clinic.control;
    for (auto _ : state) {
        state.PauseTiming();
        control.state().loading = true;  // moved away without the control reloading them
        for (int i = 0; i < slots; ++i) clinic.dayView(i).setCurrentDate(today.addDays(-3 - i));
        control.state().loading = false;
        const long before = clinic.host->loads;
        state.ResumeTiming();
        control.dates().mnoShowToday_Click();
        // The host's report of the first slot comes after the menu's pass has begun.
        control.dates().CheckLoadAllToday("1");
        state.PauseTiming();
        if (clinic.host->loads - before != slots || control.state().showToday ||
            clinic.dayView(9).currentDate() != today)
            state.SkipWithError("the pass did not bring every slot to today");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * slots * busyDay);
}
BENCHMARK(BM_ShowTodayPass)->Unit(benchmark::kMillisecond);

/// What one appointment costs in memory besides the contents of its strings (every text here
/// fits in the string object itself): the object with its strings' own bytes, its shared
/// ownership block and allocator header, its place in its set, and its box in the day view's
/// geometry. Counted over 1,000 appointments added to slot 1 of a new control.
void BM_MemoryPerAppointment(benchmark::State& state) {
    const std::vector<AppointmentData> day = makeDay(slotLoad);
    long long setBytes = 0;
    long long geometryBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto clinic = std::make_unique<Clinic>(0);
        components::DayView& dv = clinic->dayView(0);
        dv.setIncrements(4);
        dv.setTopIndex(DateTime::fromTime(0, 0));
        auto& placement = clinic->control->placement();
        benchmark::DoNotOptimize(dv.appointmentSet().hitTest(0, 0));
        const long long emptyGeometry = [&] {
            dv.notifyChanged();  // frees the geometry, to count it again from nothing
            liveHeapBytes = 0;
            countingHeap = true;
            benchmark::DoNotOptimize(dv.appointmentSet().hitTest(0, 0));
            countingHeap = false;
            return liveHeapBytes.load();
        }();
        dv.notifyChanged();
        liveHeapBytes = 0;
        countingHeap = true;
        state.ResumeTiming();
        for (const AppointmentData& a : day) {
            const DateTime start = today.addMinutes(a.startMinute);
            // Short identity texts, kept in the string objects themselves.
            placement.AddAppointment("1", "Pat", start, start.addMinutes(a.minutes), "1", a.status,
                                     "", "P");
        }
        state.PauseTiming();
        setBytes = liveHeapBytes.load();
        benchmark::DoNotOptimize(dv.appointmentSet().hitTest(0, 0));  // the geometry, cached
        geometryBytes = liveHeapBytes.load() - setBytes - emptyGeometry;
        countingHeap = false;
        clinic.reset();
        state.ResumeTiming();
    }
    const double n = slotLoad;
    state.counters["sizeofPVAppointment"] = sizeof(components::PVAppointment);
    state.counters["setBytesPerAppt"] = static_cast<double>(setBytes) / n;
    state.counters["geometryBytesPerAppt"] = static_cast<double>(geometryBytes) / n;
    state.counters["bytesPerAppt"] = static_cast<double>(setBytes + geometryBytes) / n;
}
BENCHMARK(BM_MemoryPerAppointment)->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace
