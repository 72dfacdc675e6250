// Painting the whole control into an image at 1920 x 1080: ten slots of a hundred appointments
// each, five of them visible as the number picker allows, and all ten side by side.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <memory>

#include "qt/DayViewWidget.h"
#include "qt/SchedulerWidget.h"

namespace {

using namespace ebron;
using vb::DateTime;

QApplication& application() {
    static int argc = 1;
    static char name[] = "qt_paint_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

/// A control at 1920 x 1080 with `visible` slots sharing the width, each slot holding a hundred
/// appointments on one day, overlapping in columns, over painted templates.
std::unique_ptr<qt::SchedulerWidget> busyControl(int visible) {
    application();
    auto widget = std::make_unique<qt::SchedulerWidget>();
    control::ControlWidgets& w = widget->control().widgets();
    const float tx = widget->control().context().platform().twipsPerPixelX();
    const float ty = widget->control().context().platform().twipsPerPixelY();
    const float available = 1920 * tx - 100;
    const float slotWidth = available / static_cast<float>(visible) - (visible - 1) * 5.0f;
    const float barTop = 1080 * ty - 285;
    w.sbSchedule->setGeometry(0, barTop, available, 285);
    for (int i = 0; i < 10; ++i) {
        components::DayView& dv = *w.dvwResource[static_cast<std::size_t>(i)];
        dv.setGeometry(15 + static_cast<float>(i) * (slotWidth + 15), 3105, slotWidth,
                       barTop - 3105);
        dv.setCurrentDate(DateTime::fromDate(2008, 1, 8));
        // Slots of one resource never show the same day: the control moves each to a free one.
        const DateTime date = dv.currentDate();
        dv.setTopIndex(DateTime::fromTime(8, 0));
        dv.setRangeColor(DateTime::fromTime(8, 0), DateTime::fromTime(11, 59), 0xFFF8F2);
        dv.setRangeColor(DateTime::fromTime(13, 0), DateTime::fromTime(16, 59), 0xEEFAF1);
        for (int k = 0; k < 100; ++k) {
            const DateTime start = date.addMinutes(8 * 60 + (k * 7) % 600);
            auto a = dv.appointmentSet().add("Patient " + std::to_string(k) + " - Office Visit",
                                             start, start.addMinutes(30 + 15 * (k % 3)));
            a->setColor(k % 2 ? 0xFFE2CF : 0xA8E09B);
        }
    }
    widget->resize(1920, 1080);
    // Shown, as on a host's window, though not on the screen: a widget never shown has no
    // native window, so every font a painter takes on looks its screen up afresh, and its
    // children do not count as visible, so its own paint covers theirs too.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    return widget;
}

void paintInto(QWidget& widget, QImage& image) {
    QPainter painter(&image);
    widget.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void paintWholeControl(benchmark::State& state) {
    const auto widget = busyControl(static_cast<int>(state.range(0)));
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    double elapsedMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        paintInto(*widget, image);
        elapsedMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    // Wall-clock time, so that work Qt hands to other threads counts as well.
    state.counters["ms_per_frame"] =
        benchmark::Counter(elapsedMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(paintWholeControl)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Frames with a change in every slot before each (one appointment's colour), so that every day
/// view lays itself out and paints again; `afresh` also sends every other view an event, after
/// which a view of Qt's own widgets paints afresh too, so that nothing shows its last paint.
void paintAfterChanges(benchmark::State& state, bool afresh) {
    const auto widget = busyControl(static_cast<int>(state.range(0)));
    control::ControlWidgets& w = widget->control().widgets();
    const QList<QWidget*> views = widget->findChildren<QWidget*>();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        for (const auto& dv : w.dvwResource)
            dv->appointmentSet().getFirst()->setColor(flip ? 0xC8D8F0 : 0xA8E09B);
        for (QWidget* view : afresh ? views : QList<QWidget*>()) {
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(view, &event);
        }
        paintInto(*widget, image);
    }
}

void paintWholeControlAfterChange(benchmark::State& state) {
    paintAfterChanges(state, false);
}
BENCHMARK(paintWholeControlAfterChange)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void paintWholeControlAfresh(benchmark::State& state) {
    paintAfterChanges(state, true);
}
BENCHMARK(paintWholeControlAfresh)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {
void paintDayViewsOnly(benchmark::State& state) {
    const auto widget = busyControl(5);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            QWidget* dv = widget->dayView(i);
            QPainter painter(&image);
            dv->render(&painter, dv->pos());
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(paintDayViewsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
