#pragma once

// A control on a headless platform with a recording event sink, and helpers that set slots
// up directly: a resource value, an active schedule, a date.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "appointments/AppointmentPlacement.h"
#include "appointments/AppointmentStatus.h"
#include "appointments/PatientBooking.h"
#include "components/DayView.h"
#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "panel/AppointmentDetails.h"
#include "panel/PatientPanel.h"
#include "support/EventLog.h"
#include "vb/Convert.h"
#include "vb/DateTime.h"
#include "vb/DispatchTable.h"

namespace ebron::testing {

inline vb::DateTime at(int hour, int minute) {
    return vb::DateTime::fromParts(2008, 1, 8, hour, minute);
}

class AppointmentFixture : public ::testing::Test {
  protected:
    static headless::HeadlessPlatform makePlatform() {
        headless::HeadlessPlatform p;
        p.setToday(vb::DateTime::fromDate(2008, 1, 8));
        return p;
    }

    AppointmentFixture() {
        control.setEvents(&events);
        for (int i = 0; i < control::slotCount; ++i) setDate(i, vb::DateTime::fromDate(2008, 1, 8));
    }

    control::SchedulerContext& ctx() { return control.context(); }
    components::DayView& dayView(int index) { return ctx().dayView(index); }
    ui::TextBox& text(std::string_view name) { return control.widgets().text(name); }
    /// Each property reads and writes its text box "txt" + name and signals its own name.
    template <class Names>
    void expectFieldProperties(const Names& names) {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            events.changes.clear();
            const std::string value = std::string("value of ") + name;
            control.set(name, value);
            EXPECT_EQ(text(std::string("txt") + name).text(), value);
            EXPECT_EQ(control.get(name), vb::Variant(value));
            EXPECT_EQ(events.changes, std::vector<std::string>{name});
        }
    }
    ui::MenuItem& item(std::string_view name, int index = -1) {
        return *control.widgets().menuItem(name, index);
    }

    /// Gives slot `index` a resource ID and an active schedule, as the slot selection does.
    void giveResource(int index, const std::string& id) {
        ui::DropDownList& values = *control.widgets().cmbResourceValue[index];
        values.addItem(id);
        values.setListIndex(values.listCount() - 1);
        dayView(index).setScheduleActive(1);
    }
    /// Moves a slot's date without the control reloading it.
    void setDate(int index, vb::DateTime date) {
        control.state().loading = true;
        dayView(index).setCurrentDate(date);
        control.state().loading = false;
    }
    components::AppointmentRef addAppointment(const std::string& slot, const std::string& appId,
                                              const std::string& status = "",
                                              const std::string& recurrence = "",
                                              const std::string& patient = "P77") {
        control.placement().AddAppointment(slot, "Doe, Pat", at(9, 0), at(9, 30), appId, status,
                                           recurrence, patient);
        const auto& items = ctx().dayView(ctx().slotIndex(slot)).appointmentSet().items();
        return items.back();
    }
    /// Six distinct status colours.
    void setColours() {
        control::ControlState& s = control.state();
        s.ccScheduled = 100;
        s.ccConfirmed = 200;
        s.ccCheckedIn = 300;
        s.ccCheckedOut = 400;
        s.ccNoShow = 500;
        s.ccCancelled = 600;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& m : platform.messages()) texts.push_back(m.text);
        return texts;
    }

    headless::HeadlessPlatform platform = makePlatform();
    control::ctlScheduler control{platform};
    EventLog events;
};

/// A method as the dispatch table should declare it: its parameters' types and by-reference
/// flags, in order.
struct DeclaredMethod {
    const char* name;
    std::vector<std::pair<vb::ParamType, bool>> params;
};

/// Checks every method of the table against the control's dispatch table.
inline void expectDeclared(const std::vector<DeclaredMethod>& methods) {
    const auto& table = control::ctlScheduler::dispatchTable();
    for (const DeclaredMethod& m : methods) {
        SCOPED_TRACE(m.name);
        const auto* member = table.find(m.name);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->name, m.name);
        EXPECT_TRUE(member->isMethod);
        ASSERT_EQ(member->params.size(), m.params.size());
        for (std::size_t i = 0; i < m.params.size(); ++i) {
            EXPECT_EQ(member->params[i].type, m.params[i].first) << i;
            EXPECT_EQ(member->params[i].byRef, m.params[i].second) << i;
        }
    }
}

/// Checks that each name is a string property the host can read and write.
inline void expectStringProperties(const std::vector<std::string>& names) {
    const auto& table = control::ctlScheduler::dispatchTable();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto* member = table.find(name);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->name, name);
        EXPECT_FALSE(member->isMethod);
        EXPECT_EQ(member->valueType, vb::ParamType::String);
        EXPECT_TRUE(member->get && member->let);
        EXPECT_TRUE(member->params.empty());
    }
}

}  // namespace ebron::testing
