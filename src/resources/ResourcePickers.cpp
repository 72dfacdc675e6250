/*
 * Carries a choice in the group, category or resource picker through to the slot's day view and
 * the ResourceOnClick event. A group change resets and lays out the slots, then sets each default
 * category and resource; setting a picker's text runs its handler at once, so code and user take
 * the same path. The category handler fills the resource and value pickers, and therefore has to
 * run before a resource can be chosen. The resource handler ends in slotSelection, which
 * RefreshSchedule also enters directly, while SetResourceAndDate drives the pickers for the host.
 */
#include "resources/ResourcePickers.h"

#include <algorithm>

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "grid/DateNavigation.h"
#include "grid/ScheduleLayout.h"
#include "grid/TimeSlots.h"
#include "resources/ListFields.h"
#include "resources/ResourceLists.h"
#include "vb/Convert.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::resources {

namespace {
// Gives the first row for the group, or null when there is none. The pointer refers into the table
// and is valid only until that table is assigned again.
const std::vector<std::string>* firstViewOf(const control::ListTable& views,
                                            const std::string& group) {
    for (const auto& row : views)
        if (row[ViewGroupName] == group) return &row;
    return nullptr;
}
}  // namespace

// The handlers capture this object, so it must stay in place as long as the widgets can call them.
// The slot number is captured by value, which gives each picker its own.
ResourcePickers::ResourcePickers(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    w.cmbResourceGroup->onChoice = [this] { cmbResourceGroup_Click(); };
    for (int i = 0; i < control::slotCount; ++i) {
        w.cmbResourceCatType[i]->onChoice = [this, i] { cmbResourceCatType_Click(i); };
        w.cmbResource[i]->onChoice = [this, i] { cmbResource_Click(i); };
    }
}

void ResourcePickers::cmbResourceGroup_Click() {
    control::ControlState& s = ctx_.state();
    control::ControlWidgets& w = ctx_.widgets();
    const std::string group = w.cmbResourceGroup->text();

    s.loading = true;
    for (int i = 0; i < control::slotCount; ++i) ctx_.timeSlots().slotReset(i);
    s.loading = false;

    // Done before the layout below, which reads the count back from this picker. A group without a
    // view row keeps the count already chosen.
    if (const auto* view = firstViewOf(s.groupViews, group))
        w.cmbNumOfSchedules->setText((*view)[VisibleCount]);
    for (auto& slot : s.slots) slot.templateCount = 0;
    ctx_.lists().categoryRebuild();

    auto showSlot = [&w](int i, bool visible) {
        w.cmbResourceCatType[i]->setVisible(visible);
        w.cmbDayIncrement[i]->setVisible(visible);
        w.cmbResource[i]->setVisible(visible);
        w.dvwResource[i]->setVisible(visible);
    };
    // Hiding every slot first keeps a group with fewer slots, or with no view row, from showing
    // those of the previous group.
    for (int i = 0; i < control::slotCount; ++i) showSlot(i, false);
    w.sbSchedule->setMax(1);

    // Looked up afresh, so that no pointer into groupViews is held across the calls in between.
    if (const auto* view = firstViewOf(s.groupViews, group)) {
        const std::string& totalText = (*view)[TotalCount];
        const int total = vb::cint(vb::Variant(totalText));
        const std::int16_t visible = vb::cint(vb::Variant(w.cmbNumOfSchedules->text()));
        // The clamp keeps the index within the slots: with ten slots, a total of 12 shows ten and
        // a negative total shows none. The total decides which slots are shown; the visible count
        // only goes to the scroll layout.
        for (int i = 0; i < std::clamp(total, 0, control::slotCount); ++i) showSlot(i, true);
        w.sbSchedule->setTag(totalText);
        ctx_.layout().applyScrollMaximum(totalText, visible);
    }

    // Each default slot is filled, and raises ResourceOnClick, before the next. A copy: a host
    // handler may assign the lists again.
    const control::ListTable defaults = s.groupDefaults;
    for (const auto& def : defaults) {
        if (def[DefaultGroupName] != group) continue;
        const auto& groups = s.groups;
        // Group name, group ID and resource ID must all match; a default without such a row is
        // skipped. The search is repeated for each default because a handler may have replaced the
        // table since the last one.
        const auto row = std::find_if(groups.begin(), groups.end(), [&](const auto& r) {
            return r[GroupName] == group && r[GroupId] == def[DefaultGroupId] &&
                   r[ResourceId] == def[DefaultResourceId];
        });
        if (row == groups.end()) continue;
        // Copied because the choices below can run host code that replaces the group table, which
        // would leave the row dangling.
        const std::string category = (*row)[Category];
        const std::string name = (*row)[ResourceName];
        const int slot = ctx_.slotIndex(def[DefaultSlot]);
        // The category goes first: its handler fills the resource picker, and setText fails for a
        // name that is not yet an entry.
        w.cmbResourceCatType[slot]->setText(category);
        w.cmbResource[slot]->setText(name);
    }
}

void ResourcePickers::cmbResourceCatType_Click(int index) {
    control::ControlWidgets& w = ctx_.widgets();
    const std::string text = w.cmbResourceCatType.at(index)->text();
    // categoryRebuild indents sub-categories with spaces, so a leading space tells the two kinds
    // apart; trimming then restores the name as it stands in the table.
    const bool subCategory = !text.empty() && text.front() == ' ';
    const std::string name = vb::trim(text);
    const std::string group = w.cmbResourceGroup->text();
    ui::DropDownList& values = *w.cmbResourceValue[index];
    ui::DropDownList& names = *w.cmbResource[index];
    values.clear();
    names.clear();
    for (const auto& row : ctx_.state().groups) {
        if (row[GroupName] != group) continue;
        if (row[subCategory ? SubCategory : Category] != name) continue;
        // Both pickers get their entry from the same row, so equal positions mean the same
        // resource. slotSelection relies on this when it copies the list index.
        values.addItem(row[ResourceId]);
        names.addItem(row[ResourceName]);
    }
}

void ResourcePickers::cmbResource_Click(int index) {
    control::SlotState& slot = ctx_.state().slots.at(static_cast<std::size_t>(index));
    // Forgotten here and not in slotSelection, so RefreshSchedule keeps the slot's top time and
    // template count.
    slot.rememberedTopTime.clear();
    slot.templateCount = 0;
    slotSelection(index);
}

void ResourcePickers::slotSelection(int index) {
    control::ControlState& s = ctx_.state();
    control::ControlWidgets& w = ctx_.widgets();
    components::DayView& dv = ctx_.dayView(index);

    s.loading = true;
    for (int j = 0; j < control::slotCount; ++j)
        if (j != index) ctx_.timeSlots().RemoveTimeSlotSelected(ctx_.dayView(j));
    dv.setScheduleActive(1);
    ctx_.setFocusedSlot(index);
    dv.appointmentSet().clear();
    // The value picker follows by position, so resourceValue below belongs to the chosen name;
    // with no resource chosen, -1 clears it too.
    w.cmbResourceValue[index]->setListIndex(w.cmbResource[index]->listIndex());
    ctx_.dates().ResetCalendar(dv.currentDate());
    // One pass, each slot compared with the date as it stands after any move already made.
    for (int j = 0; j < control::slotCount; ++j) {
        // Keeps two slots from showing one resource on the same day. If slots 1 and 2 show it on
        // the 3rd and 4th, choosing it in slot 3 on the 3rd moves to the 4th and then to the 5th.
        // Hidden slots are compared as well.
        if (j == index) continue;
        if (w.cmbResource[j]->text() == w.cmbResource[index]->text() &&
            ctx_.dayView(j).currentDate() == dv.currentDate())
            dv.setCurrentDate(dv.currentDate().addDays(1));
    }
    // Lowered before the event, so the host's handler runs with loading off.
    s.loading = false;

    w.calCalendar->setDateMarked(dv.currentDate(), true);
    // The host counts slots from 1, so index 2 is reported as 3. The date is the one left after
    // any move above.
    ctx_.events().ResourceOnClick(static_cast<std::int16_t>(index + 1), ctx_.resourceValue(index),
                                  vb::Variant(dv.currentDate()));
}

void ResourcePickers::RefreshSchedule(std::int16_t intResourceNumber) {
    if (intResourceNumber < 1 || intResourceNumber > control::slotCount) return;
    const int index = intResourceNumber - 1;
    if (ctx_.dayView(index).visible()) slotSelection(index);
}

vb::Variant ResourcePickers::SetResourceAndDate(const std::string& strResourceId,
                                                std::int16_t intResourceNumber,
                                                const std::string& strDate) {
    control::ControlWidgets& w = ctx_.widgets();
    const std::string group = w.cmbResourceGroup->text();
    // With three visible slots, number 3 gives index 2 and stays, while number 4 gives 3 and falls
    // back to 0. Number 0 gives -1, which passes this test and is refused further down.
    int slot = intResourceNumber - 1;
    // A slot beyond the visible ones is replaced by the first.
    if (slot > vb::cint(vb::Variant(w.cmbNumOfSchedules->text())) - 1) slot = 0;

    const std::vector<std::string>* found = nullptr;
    // Remembers a row with the ID from whatever group, which separates a resource of another group
    // from one that is not listed at all.
    const std::vector<std::string>* lastMatch = nullptr;
    for (const auto& row : ctx_.state().groups) {
        if (row[ResourceId] != strResourceId) continue;
        lastMatch = &row;
        if (row[GroupName] == group) {
            found = &row;
            break;
        }
    }
    const std::int16_t notPlaced = 1;
    if (!lastMatch) {
        ctx_.message(
            "The selected resource is not available to you.  Please contact you System "
            "Administrator.");
        return vb::Variant(notPlaced);
    }
    if (!found) {
        const std::string other = (*lastMatch)[GroupName];
        const ui::MessageAnswer answer = ctx_.platform().messageBox(
            "The selected resource is not available in the '" + group +
                "' group, but is available in the '" + other + "' group.\r\n" +
                "Do you wish to switch to the new group before proceeding?",
            ui::MessageButtons::YesNo, "Scheduler");
        // The switch runs the whole group change at once, but the resource is still not placed:
        // the result stays 1 and the host has to call again.
        if (answer == ui::MessageAnswer::Yes) w.cmbResourceGroup->setText(other);
        return vb::Variant(notPlaced);
    }
    // Checked only after the lookup, so an unavailable resource is reported to the user even when
    // the slot number is out of range.
    if (slot < 0 || slot >= control::slotCount) throw vb::VbError(vb::err::SubscriptOutOfRange);
    // Copies: the choices below may replace the group table from a host handler.
    const std::vector<std::string> row = *found;
    w.cmbResourceCatType[slot]->setText(row[Category]);
    // This raises ResourceOnClick before the date below is set, so the event carries the slot's
    // own date rather than strDate.
    w.cmbResource[slot]->setText(row[ResourceName]);
    ctx_.dayView(slot).setCurrentDate(vb::cdate(vb::Variant(vb::left(strDate, 10))));
    // Choosing by name takes the first entry of that name; setting the ID afterwards selects the
    // requested resource when two share a name.
    w.cmbResourceValue[slot]->setText(row[ResourceId]);
    return vb::Variant(static_cast<std::int16_t>(0));
}

void ResourcePickers::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    t.method("RefreshSchedule", {{"intResourceNumber", ParamType::Integer, false}},
             [](control::ctlScheduler& c, Args& a) {
                 c.pickers().RefreshSchedule(a[0].integer());
                 return Variant();
             });
    // The body reads its arguments by position, so this order must match the indexes used there.
    t.method("SetResourceAndDate",
             {{"strResourceId", ParamType::String, false},
              {"intResourceNumber", ParamType::Integer, false},
              {"strDate", ParamType::String, false}},
             [](control::ctlScheduler& c, Args& a) {
                 return c.pickers().SetResourceAndDate(a[0].string(), a[1].integer(),
                                                       a[2].string());
             });
}

}  // namespace ebron::resources
