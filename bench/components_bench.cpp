// Day view with 1,000 appointments: adding them, finding each by key, hit-testing the view, and
// computing its geometry again after a change.

#include <benchmark/benchmark.h>

#include <memory>

#include "components/DayView.h"
#include "headless/HeadlessPlatform.h"
#include "ui/Surface.h"

namespace {

using ebron::components::DayView;
using ebron::vb::DateTime;

// Measures four operations on a day view holding a thousand appointments. Each benchmark builds
// its own Fixture, a view of fixed size on a headless platform, and fill() loads its day. Adding
// takes a new fixture each round, so that appointments don't pile up; the others fill once and
// repeat on the same set.
constexpr int appointmentCount = 1000;
constexpr int hitTestPoints = 1000;

struct Fixture {
    ebron::headless::HeadlessPlatform platform;
    ebron::ui::Surface surface{platform};
    std::shared_ptr<DayView> view;

    Fixture() {
        platform.setToday(DateTime::fromDate(2008, 1, 8));
        view = std::make_shared<DayView>(surface, "dvwResource", 0);
        view->setGeometry(0, 0, 4500, 12000);  // 300 x 800 pixels
        view->setIncrements(4);                // 5-minute rows, so many appointments show
        view->setTopIndex(DateTime::fromTime(0, 0));
    }

    /// Appointments of 5 to 60 minutes spread over the day, some of them overlapping.
    void fill() {
        const DateTime day = view->currentDate();
        for (int i = 0; i < appointmentCount; ++i) {
            // Starts stay within minutes 0 to 1379 and no length exceeds 60, so the latest
            // possible end is minute 1439 and nothing crosses midnight. As 7 and 1380 share no
            // factor, the thousand starts all differ: i = 197 gives 1379, i = 198 wraps to 6.
            const DateTime start = day.addMinutes((i * 7) % 1380);
            view->appointmentSet().add("Patient " + std::to_string(i), start,
                                       start.addMinutes(5 + (i * 13) % 56));
        }
    }
};

void BM_AddAppointments(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        state.ResumeTiming();
        f.fill();
        benchmark::DoNotOptimize(f.view->appointmentSet().count());
    }
    state.SetItemsProcessed(state.iterations() * appointmentCount);
}
BENCHMARK(BM_AddAppointments);

void BM_FindEachByKey(benchmark::State& state) {
    Fixture f;
    f.fill();
    const auto& set = f.view->appointmentSet();
    for (auto _ : state) {
        for (std::int32_t key = 1; key <= appointmentCount; ++key)
            benchmark::DoNotOptimize(set.find(key));
    }
    state.SetItemsProcessed(state.iterations() * appointmentCount);
}
BENCHMARK(BM_FindEachByKey);

void BM_HitTest(benchmark::State& state) {
    Fixture f;
    f.fill();
    const auto& set = f.view->appointmentSet();
    for (auto _ : state) {
        // The points stay inside the 300 x 800 view: x from 56 to 299, y from 22 to 799. For i =
        // 7, x is 56 + 259 % 244 = 71.
        for (int i = 0; i < hitTestPoints; ++i)
            benchmark::DoNotOptimize(set.hitTest(56 + (i * 37) % 244, 22 + (i * 53) % 778));
    }
    state.SetItemsProcessed(state.iterations() * hitTestPoints);
}
BENCHMARK(BM_HitTest);

void BM_GeometryAfterAChange(benchmark::State& state) {
    Fixture f;
    f.fill();
    // Two times one 5-minute row apart, taken in turn, so that each round after the first sets a
    // different top from the last.
    const DateTime tops[] = {DateTime::fromTime(0, 0), DateTime::fromTime(0, 5)};
    int i = 0;
    for (auto _ : state) {
        f.view->setTopIndex(tops[i++ % 2]);  // a change: the geometry is computed again
        benchmark::DoNotOptimize(f.view->geometry());
    }
}
BENCHMARK(BM_GeometryAfterAChange);

}  // namespace
