#pragma once

// A recording day-view listener and a harness that builds day views on a headless platform.

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "components/DayView.h"
#include "headless/HeadlessPlatform.h"
#include "ui/Surface.h"
#include "vb/DateTime.h"

namespace ebron::components::testing {

/// Logs every notification as "view:Name(args)" in the order raised (appointments by key,
/// dates in the general date text), then runs the reaction registered for that name, if any.
class DayViewRecorder : public DayViewListener {
  public:
    std::vector<std::string> log;
    std::map<std::string, std::function<void(DayView&)>> on;

    void click(DayView& v) override { record(v, "Click", ""); }
    void mouseUp(DayView& v, std::int16_t button, std::int16_t shift, float x, float y) override {
        std::ostringstream args;
        args << button << "," << shift << "," << x << "," << y;
        record(v, "MouseUp", args.str());
    }
    void dblClick(DayView& v) override { record(v, "DblClick", ""); }
    void selectionChange(DayView& v) override { record(v, "SelectionChange", ""); }
    void timeSlotSelect(DayView& v, vb::DateTime start) override {
        record(v, "TimeSlotSelect", start.generalText());
    }
    void appointmentAdded(DayView& v, const AppointmentRef& a) override {
        record(v, "AppointmentAdded", key(a));
    }
    void beforeRemove(DayView& v, const AppointmentRef& a) override {
        record(v, "BeforeRemove", key(a));
    }
    void afterResize(DayView& v, const AppointmentRef& a) override {
        record(v, "AfterResize", key(a));
    }
    void beforeDrag(DayView& v, const AppointmentRef& a) override {
        record(v, "BeforeDrag", key(a));
    }
    void afterDrag(DayView& v, const AppointmentRef& a) override { record(v, "AfterDrag", key(a)); }
    void dateChange(DayView& v, vb::DateTime previous) override {
        record(v, "DateChange", previous.generalText());
    }
    void topTimeChange(DayView& v, vb::DateTime top) override {
        record(v, "TopTimeChange", top.generalText());
    }
    void beforeNewAppointment(DayView& v) override { record(v, "BeforeNewAppointment", ""); }
    void beforeEditAppointment(DayView& v, const AppointmentRef& a) override {
        record(v, "BeforeEditAppointment", key(a));
    }

  private:
    static std::string key(const AppointmentRef& a) { return std::to_string(a->key()); }
    void record(DayView& v, const std::string& name, const std::string& args) {
        log.push_back(v.name() + ":" + name + (args.empty() ? "" : "(" + args + ")"));
        if (auto it = on.find(name); it != on.end() && it->second) it->second(v);
    }
};

/// A headless platform whose today is Tuesday 8 January 2008, and day views on it that report
/// to one recorder.
class DayViewHarness {
  public:
    static constexpr float defaultWidth = 3000;  // twips: 200 pixels at 15 per pixel
    static constexpr float defaultHeight = 9000;

    headless::HeadlessPlatform platform;
    ui::Surface surface{platform};
    DayViewRecorder recorder;

    DayViewHarness() { platform.setToday(vb::DateTime::fromDate(2008, 1, 8)); }

    std::shared_ptr<DayView> makeDayView(std::string name, int index = 0) {
        auto view = std::make_shared<DayView>(surface, std::move(name), index);
        view->setListener(&recorder);
        view->setGeometry(0, 0, defaultWidth, defaultHeight);
        return view;
    }
};

/// 8 January 2008 (the harness's today) at a time of day.
inline vb::DateTime onTuesday(int hour, int minute) {
    return vb::DateTime::fromParts(2008, 1, 8, hour, minute);
}

inline vb::DateTime timeOfDay(int hour, int minute) {
    return vb::DateTime::fromTime(hour, minute);
}

}  // namespace ebron::components::testing
