// A host's load of appointments through the dispatch interface: 500 appointments into one slot,
// each identified with SetAppId afterwards; and a group change that puts resources into ten
// slots, where the host answers every ResourceOnClick with 100 appointments.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "vb/Variant.h"

namespace {

using ebron::control::ctlScheduler;
using ebron::vb::DateTime;
using ebron::vb::Variant;

constexpr int slotAppointments = 500;
constexpr int groupSlots = 10;
constexpr int appointmentsPerSlot = 100;

/// Adds `count` appointments to a slot as a host does: by name, with text arguments.
void loadAppointments(ctlScheduler& control, const std::string& slot, int count) {
    const DateTime day = DateTime::fromDate(2008, 1, 8);
    for (int i = 0; i < count; ++i) {
        const DateTime start = day.addMinutes(480 + (i * 7) % 540);
        control.call("AddAppointment",
                     {slot, "Patient " + std::to_string(i), Variant(start),
                      Variant(start.addMinutes(15 + i % 4 * 15)), std::to_string(5000 + i),
                      i % 3 == 0 ? "Confirmed" : "Scheduled",
                      i % 5 == 0 ? "R" + std::to_string(i) : "", "P" + std::to_string(i)});
    }
}

std::unique_ptr<ebron::headless::HeadlessPlatform> makePlatform() {
    auto platform = std::make_unique<ebron::headless::HeadlessPlatform>();
    platform->setToday(DateTime::fromDate(2008, 1, 8));
    return platform;
}

void setColours(ctlScheduler& control) {
    control.set("ccScheduled", Variant(std::int32_t{16711680}));
    control.set("ccConfirmed", Variant(std::int32_t{65535}));
}

void BM_LoadAndIdentify500(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto platform = makePlatform();
        auto control = std::make_unique<ctlScheduler>(*platform);
        setColours(*control);
        state.ResumeTiming();
        loadAppointments(*control, "1", slotAppointments);
        // Each SetAppId walks the whole slot.
        for (int key = 1; key <= slotAppointments; ++key)
            control->call("SetAppId", {"1", std::to_string(7000 + key), Variant(std::int32_t{key}),
                                       "P" + std::to_string(key)});
        benchmark::DoNotOptimize(control->get("AppointmentTypeID"));
    }
    state.SetItemsProcessed(state.iterations() * slotAppointments);
}
BENCHMARK(BM_LoadAndIdentify500)->Unit(benchmark::kMillisecond);

/// A host that loads 100 appointments into every slot the control asks it to fill.
class LoadingHost : public ebron::control::SchedulerEvents {
  public:
    explicit LoadingHost(ctlScheduler& control) : control_(control) {}
    void ResourceOnClick(std::int16_t intResourceNumber, const std::string&,
                         const Variant&) override {
        loadAppointments(control_, std::to_string(intResourceNumber), appointmentsPerSlot);
    }

  private:
    ctlScheduler& control_;
};

void BM_GroupChangeTenSlots(benchmark::State& state) {
    auto platform = makePlatform();
    ctlScheduler control(*platform);
    setColours(control);
    std::string groups, defaults;
    for (int n = 1; n <= groupSlots; ++n) {
        const std::string r = "r" + std::to_string(n);
        groups += (n > 1 ? "~~" : "") + std::string("g1~Front~Y~") + r + "~Provider " +
                  std::to_string(n) + "~Providers~Doctors";
        defaults += (n > 1 ? "~~" : "") + std::string("g1~Front~") + r + "~" + std::to_string(n);
    }
    control.set("ResourceGroupViews", "v1~Front~5~10");
    control.set("ResourceGroupDefaults", defaults);
    control.set("ResourceGroups", groups);
    LoadingHost host(control);
    control.setEvents(&host);
    for (auto _ : state) {
        // Choosing the group again runs the whole group change.
        control.widgets().cmbResourceGroup->setText("Front");
        benchmark::DoNotOptimize(control.GetDayView("10")->appointmentSet().count());
    }
    state.SetItemsProcessed(state.iterations() * groupSlots * appointmentsPerSlot);
}
BENCHMARK(BM_GroupChangeTenSlots)->Unit(benchmark::kMillisecond);

}  // namespace
