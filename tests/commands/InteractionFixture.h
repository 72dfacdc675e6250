#pragma once

// A control on a headless platform whose today is Friday 14 March 2008, with a host that logs
// every event as "Name(arg|arg)" and can react inside an event, and helpers that set slots up
// directly: a resource, an identified appointment, a right click on it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "control/ControlFixture.h"
#include "control/SchedulerEvents.h"
#include "support/EventLog.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "vb/Convert.h"
#include "vb/DateTime.h"

namespace ebron::testing {

/// 14 March 2008 at a time of day.
inline vb::DateTime onToday(int hour, int minute) {
    return vb::DateTime::fromParts(2008, 3, 14, hour, minute);
}

class InteractionFixture : public ::testing::Test, protected TodayPlatform {
  protected:
    InteractionFixture() { control.setEvents(&host); }

    control::SchedulerContext& ctx() { return control.context(); }
    control::ControlWidgets& widgets() { return control.widgets(); }
    control::ControlState& state() { return control.state(); }
    components::DayView& dayView(int index) { return ctx().dayView(index); }
    ui::TextBox& text(std::string_view name) { return widgets().text(name); }
    ui::MenuItem& item(std::string_view name) { return *widgets().menuItem(name); }

    /// Gives slot `index` a resource as the slot selection leaves it: the resource's name in
    /// the resource picker, its ID in the value picker, an active schedule. The pickers'
    /// choice handling does not run.
    void giveResource(int index, const std::string& id, const std::string& name = "") {
        auto choose = [](ui::DropDownList& list, const std::string& entry) {
            const auto handler = std::move(list.onChoice);
            list.onChoice = nullptr;
            list.addItem(entry);
            list.setListIndex(list.listCount() - 1);
            list.onChoice = handler;
        };
        choose(*widgets().cmbResourceValue[index], id);
        choose(*widgets().cmbResource[index], name.empty() ? "Name of " + id : name);
        dayView(index).setScheduleActive(1);
    }
    /// Moves a slot's date without the control reloading it.
    void setDate(int index, vb::DateTime date) {
        state().loading = true;
        dayView(index).setCurrentDate(date);
        state().loading = false;
    }
    /// An appointment on today's date in slot `index` with an identity string and a colour.
    components::AppointmentRef addAppointment(int index, const std::string& tag,
                                              vb::DateTime start = onToday(9, 0),
                                              vb::DateTime end = onToday(9, 30),
                                              std::int32_t colour = 0) {
        auto a = dayView(index).appointmentSet().add("Doe, Pat", start, end);
        a->setTag(tag);
        a->setColor(colour);
        return a;
    }
    /// Six distinct status colours.
    void setColours() {
        state().ccScheduled = 100;
        state().ccConfirmed = 200;
        state().ccCheckedIn = 300;
        state().ccCheckedOut = 400;
        state().ccNoShow = 500;
        state().ccCancelled = 600;
    }
    /// The user's right click on an appointment, at the centre of its box.
    void rightClick(int index, std::int32_t key) {
        const auto point = dayView(index).pointOfAppointment(key);
        ASSERT_TRUE(point.has_value());
        ASSERT_TRUE(dayView(index).userClick(2, 0, point->first, point->second));
    }
    /// The user's right click on a time of day's empty time slot.
    void rightClickTime(int index, vb::DateTime t) {
        const auto point = dayView(index).pointOfTime(t);
        ASSERT_TRUE(point.has_value());
        ASSERT_TRUE(dayView(index).userClick(2, 0, point->first, point->second));
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& m : platform.messages()) texts.push_back(m.text);
        return texts;
    }
    std::vector<std::string> popups() const {
        std::vector<std::string> names;
        for (const auto& p : platform.popups()) names.push_back(p.menu);
        return names;
    }
    void clearLogs() {
        host.log.clear();
        host.changes.clear();
        platform.clearRecords();
    }

    EventLog host;
    control::ctlScheduler control{platform};
};

}  // namespace ebron::testing
