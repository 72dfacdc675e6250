// A group change with ten default slots whose host answers every ResourceOnClick with 20
// template blocks painted at once.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "grid/TimeSlots.h"
#include "headless/HeadlessPlatform.h"
#include "vb/Convert.h"

namespace {

using namespace ebron;

// Times a repeated group change whose cost includes a host painting template blocks into ten
// slots. groupChange() builds the control, runs a first group change without a host, then attaches
// TemplateHost and chooses the group again in each round; the control answers by raising
// ResourceOnClick for each slot. The two benchmarks differ only in how the host calls back:
// directly or by name.
constexpr int templatesPerSlot = 20;

/// The host: 20 blocks of 30 minutes from 7:00 AM for the slot that asks.
class TemplateHost : public control::SchedulerEvents {
  public:
    TemplateHost(control::ctlScheduler& scheduler, bool lateBound)
        : scheduler_(scheduler), lateBound_(lateBound) {
        // The times are worked out once here, so the benchmark doesn't time date arithmetic. Each
        // block starts where the one before ends; the last, k = 19, runs from 4:30 PM to 5:00 PM.
        for (int k = 0; k < templatesPerSlot; ++k) {
            starts_.push_back(vb::DateTime::fromParts(2008, 3, 14, 7, 0).addMinutes(30 * k));
            ends_.push_back(starts_.back().addMinutes(30));
        }
    }

    void ResourceOnClick(std::int16_t n, const std::string&, const vb::Variant&) override {
        const std::string slot = std::to_string(n);
        for (int k = 0; k < templatesPerSlot; ++k) {
            const char* color = k % 2 ? "#FF8000" : "#00C0FF";
            if (lateBound_) {
                // The call by name takes variants, so making these six for each block is part of
                // what is timed.
                scheduler_.call(
                    "AddResourceTemplate",
                    {vb::Variant(starts_[k]), vb::Variant(ends_[k]), vb::Variant("block"),
                     vb::Variant(color), vb::Variant(slot), vb::Variant("Y")});
            } else {
                scheduler_.timeSlots().AddResourceTemplate(starts_[k], ends_[k], "block", color,
                                                           slot, "Y");
            }
        }
        ++loaded;
    }

    long loaded = 0;

  private:
    control::ctlScheduler& scheduler_;
    bool lateBound_;
    std::vector<vb::DateTime> starts_;
    std::vector<vb::DateTime> ends_;
};

void groupChange(benchmark::State& state, bool lateBound) {
    headless::HeadlessPlatform platform;
    platform.setToday(vb::DateTime::fromDate(2008, 3, 14));
    control::ctlScheduler scheduler(platform);
    std::string groups;
    std::string defaults;
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        groups += (k > 1 ? "~~" : "") + ("g1~Clinic~Y~r" + n + "~Doctor " + n + "~Doctors~General");
        // For k = 2 this appends "~~g1~Clinic~r2~2": the resource r2, named the same way in
        // groups, gets slot 2.
        defaults += (k > 1 ? "~~" : "") + ("g1~Clinic~r" + n + "~" + n);
    }
    scheduler.set("ResourceGroupViews", "v1~Clinic~5~10");
    scheduler.set("ResourceGroupDefaults", defaults);
    // Set last, because this runs a group change that needs the views and defaults. No host is
    // attached yet, so its events don't add to the loaded count checked below.
    scheduler.set("ResourceGroups", groups);
    TemplateHost host(scheduler, lateBound);
    scheduler.setEvents(&host);
    for (auto _ : state) scheduler.widgets().cmbResourceGroup->setText("Clinic");
    // Ten events are due per round; fewer or more would mean that the time measured is not that of
    // ten loads.
    if (host.loaded != 10 * static_cast<long>(state.iterations()))
        state.SkipWithError("not every default slot was loaded");
    // Index 9 is the tenth slot.
    state.counters["templates"] = static_cast<double>(scheduler.state().slots[9].templateCount);
}

void BM_GroupChangeTenSlotsTwentyTemplates(benchmark::State& state) {
    groupChange(state, false);
}
void BM_GroupChangeTenSlotsTwentyTemplatesByName(benchmark::State& state) {
    groupChange(state, true);
}

}  // namespace

BENCHMARK(BM_GroupChangeTenSlotsTwentyTemplates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupChangeTenSlotsTwentyTemplatesByName)->Unit(benchmark::kMicrosecond);
