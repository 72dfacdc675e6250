/*
 * Answers a script's "inspect" command by reading the running control into JSON. The command's
 * "inspect" text selects a widget, a slot, the control's state, a popup menu, the calendar or the
 * week view, and an unknown subject or name ends in a ScriptError. The larger answers are put
 * together from shared readers for widgets, appointments and colour runs, so a day looks the same
 * whether it belongs to a slot or to the week window. Values are read afresh on each call and
 * nothing is cached. Looking up a widget by name and naming one for output are each kept in one
 * place.
 */
#include "testcon/Inspector.h"

#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "testcon/ScriptError.h"
#include "ui/Button.h"
#include "ui/DropDownList.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/ScrollBar.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

namespace ebron::testcon {

namespace {

// Dates and twips are also sent through here, so their JSON form is decided by
// JsonValue::fromVariant alone.
Json value(const vb::Variant& v) {
    return JsonValue::fromVariant(v);
}

Json date(vb::DateTime d) {
    return value(vb::Variant(d));
}

Json twips(float v) {
    return value(vb::Variant(v));
}

// The switch has no default, so a compiler that checks enumerations can report a newly added kind.
// Until it gets a case, such a kind falls through to the last return and reads "component".
const char* kindName(ui::WidgetKind kind) {
    switch (kind) {
        case ui::WidgetKind::List:
            return "list";
        case ui::WidgetKind::Text:
            return "text";
        case ui::WidgetKind::Button:
            return "button";
        case ui::WidgetKind::Label:
            return "label";
        case ui::WidgetKind::Frame:
            return "frame";
        case ui::WidgetKind::ScrollBar:
            return "scrollbar";
        case ui::WidgetKind::Window:
            return "window";
        case ui::WidgetKind::Component:
            return "component";
    }
    return "component";
}

}  // namespace

Json Inspector::inspect(const Json& command) const {
    const std::string& what =
        JsonValue::text(JsonValue::required(command, "inspect"), "\"inspect\"");
    if (what == "widget") return widget(widgetOf(*control_, command, "name"));
    // Scripts number the slots from 1 to 10. The range is checked here because slot() uses the
    // number as an array index without a further check.
    if (what == "slot")
        return slot(static_cast<int>(
            JsonValue::whole(JsonValue::required(command, "slot"), 1, 10, "\"slot\"")));
    if (what == "control") return control();
    if (what == "menu") {
        const std::string& name = JsonValue::text(JsonValue::required(command, "name"), "\"name\"");
        const control::ControlWidgets& w = control_->widgets();
        // The name is compared with what the two popup menus call themselves, so only these can be
        // asked for. Their submenus appear inside the answer.
        if (name == w.mnuRightClickScheduler->name()) return menu(*w.mnuRightClickScheduler);
        if (name == w.mnuRightClickSchedulerApp->name()) return menu(*w.mnuRightClickSchedulerApp);
        throw ScriptError("no popup menu named \"" + name + "\"");
    }
    if (what == "calendar") return calendar();
    if (what == "weekview") return weekView();
    throw ScriptError("cannot inspect \"" + what + "\"");
}

// The keys depend on the widget's class: each cast gives null for another class, and its block is
// then skipped. A label therefore has a "caption" but no "text", and a widget without an index has
// no "index" key.
Json Inspector::widget(const ui::Widget& w) const {
    Json out = Json::object();
    out["name"] = w.name();
    if (w.index() >= 0) out["index"] = w.index();
    out["kind"] = kindName(w.kind());
    // These three are kept in variables because they are needed again below, after the keys common
    // to the widgets.
    const auto* list = dynamic_cast<const ui::DropDownList*>(&w);
    const auto* box = dynamic_cast<const ui::TextBox*>(&w);
    const auto* bar = dynamic_cast<const ui::ScrollBar*>(&w);
    if (list) out["text"] = list->text();
    if (box) out["text"] = box->text();
    if (const auto* b = dynamic_cast<const ui::Button*>(&w)) out["caption"] = b->caption();
    if (const auto* l = dynamic_cast<const ui::Label*>(&w)) out["caption"] = l->caption();
    if (const auto* f = dynamic_cast<const ui::Frame*>(&w)) out["caption"] = f->caption();
    if (const auto* win = dynamic_cast<const ui::Window*>(&w)) out["caption"] = win->caption();
    out["tooltip"] = w.toolTip();
    if (list) {
        out["entries"] = list->entries();
        out["listIndex"] = list->listIndex();
    }
    out["visible"] = w.visible();
    out["enabled"] = w.enabled();
    out["left"] = twips(w.left());
    out["top"] = twips(w.top());
    out["width"] = twips(w.width());
    out["height"] = twips(w.height());
    if (box) {
        out["foreColor"] = box->foreColor();
        out["maxLength"] = box->maxLength();
        out["locked"] = box->locked();
    }
    if (bar) {
        out["min"] = bar->min();
        out["max"] = bar->max();
        out["value"] = bar->value();
        out["tag"] = bar->tag();
    }
    return out;
}

Json Inspector::slot(int number) const {
    // The number must be from 1 to 10; slot 3 reads element 2 of the widget and state arrays.
    const std::size_t i = static_cast<std::size_t>(number - 1);
    control::ControlWidgets& w = control_->widgets();
    const components::DayView& view = *w.dvwResource[i];
    const control::ControlState& state = control_->state();
    const control::SlotState& slotState = state.slots[i];

    Json out = Json::object();
    out["slot"] = number;
    out["date"] = date(view.currentDate());
    out["increments"] = view.increments();
    out["businessHoursBegin"] = date(view.businessHoursBegin());
    out["businessHoursEnd"] = date(view.businessHoursEnd());
    out["topIndex"] = date(view.topIndex());
    out["scheduleActive"] = view.scheduleActive();
    out["visible"] = view.visible();
    out["left"] = twips(view.left());
    out["top"] = twips(view.top());
    out["width"] = twips(view.width());
    out["height"] = twips(view.height());
    out["tag"] = view.tag();
    out["appointments"] = appointments(view);
    Json selected = Json::array();
    for (vb::DateTime t : view.selectedTimeSlots()) selected.push_back(date(t));
    out["selectedTimeSlots"] = selected;
    out["colorRuns"] = colorRuns(view);
    // The count is given as stored, so it can be larger than the number of records listed under
    // "templates".
    out["templateCount"] = slotState.templateCount;
    Json templates = Json::array();
    // Stops at maxTemplates even if the count is higher, so the loop does not run past the
    // records.
    for (int k = 0; k < slotState.templateCount && k < control::maxTemplates; ++k) {
        const control::TemplateRecord& r = slotState.templates[static_cast<std::size_t>(k)];
        Json record = Json::object();
        record["start"] = date(r.start);
        record["end"] = date(r.end);
        record["description"] = r.description;
        record["color"] = r.color;
        record["slot"] = r.slotNumber;
        templates.push_back(record);
    }
    out["templates"] = templates;
    out["topTime"] = slotState.rememberedTopTime;
    // This array is indexed by the slot number itself, unlike the others here: slot 3 reads
    // element 3, but slots[2].
    out["selectedTimeSlot"] = date(state.rememberedSelectedTimeSlot[i + 1]);
    Json pickers = Json::object();
    // Each picker is a complete widget answer, the same that inspecting it by name and index would
    // give.
    pickers["category"] = widget(*w.cmbResourceCatType[i]);
    pickers["resource"] = widget(*w.cmbResource[i]);
    pickers["value"] = widget(*w.cmbResourceValue[i]);
    pickers["dayIncrement"] = widget(*w.cmbDayIncrement[i]);
    out["pickers"] = pickers;
    return out;
}

Json Inspector::control() const {
    const control::ControlState& s = control_->state();
    Json out = Json::object();
    out["enabled"] = control_->context().enabled();
    // The text box's content as it stands, not a checked slot number; it can hold text that is no
    // number at all.
    out["focusedSlot"] = control_->widgets().text("txtResourceFocus").text();
    out["loading"] = s.loading;
    out["dragInProgress"] = s.dragInProgress;
    out["dragSourceSlot"] = s.dragSourceSlotNumber;
    out["draggedStatus"] = s.draggedStatus;
    out["showToday"] = s.showToday;
    out["loadedAppointmentId"] = s.loadedAppointmentId;
    out["lastAppointmentType"] = s.lastAppointmentType;
    out["clearComments"] = s.clearComments;
    out["timeSlotFound"] = s.timeSlotFound;
    out["photoShown"] = s.photoShown;
    out["availableWidth"] = s.availableWidth;
    Json colors = Json::object();
    colors["ccCancelled"] = s.ccCancelled;
    colors["ccConfirmed"] = s.ccConfirmed;
    colors["ccCheckedIn"] = s.ccCheckedIn;
    colors["ccCheckedOut"] = s.ccCheckedOut;
    colors["ccNoShow"] = s.ccNoShow;
    colors["ccScheduled"] = s.ccScheduled;
    out["colors"] = colors;
    const ui::Widget* focus = platform_->focusedWidget();
    // Without a focused widget the key stays, with null as its value. Both branches are wrapped in
    // Json because a string and nullptr have no common type for the conditional.
    out["focus"] = focus ? Json(label(*focus)) : Json(nullptr);
    return out;
}

// The popup itself gives only its name and caption; visible, enabled and checked are reported from
// its entries downwards.
Json Inspector::menu(const ui::MenuItem& menu) const {
    Json out = Json::object();
    out["name"] = menu.name();
    out["caption"] = menu.caption();
    Json items = Json::array();
    for (const auto& item : menu.items()) items.push_back(menuItem(*item));
    out["items"] = items;
    return out;
}

// Calls itself for submenus, to whatever depth they have. Hidden entries and separators are listed
// too, each with its flag, so a script can check what the user does not see.
Json Inspector::menuItem(const ui::MenuItem& item) const {
    Json out = Json::object();
    out["name"] = item.name();
    if (item.index() >= 0) out["index"] = item.index();
    out["caption"] = item.caption();
    out["visible"] = item.visible();
    out["enabled"] = item.enabled();
    out["checked"] = item.checked();
    out["separator"] = item.isSeparator();
    // An entry without a submenu has no "items" key, whereas a popup has one even when it is
    // empty.
    if (!item.items().empty()) {
        Json items = Json::array();
        for (const auto& child : item.items()) items.push_back(menuItem(*child));
        out["items"] = items;
    }
    return out;
}

Json Inspector::calendar() const {
    const components::MonthCalendar& cal = *control_->widgets().calCalendar;
    Json out = Json::object();
    // Starts as an array, so a calendar without marked dates gives an empty list instead of null.
    Json marked = Json::array();
    for (vb::DateTime d : cal.markedDates()) marked.push_back(date(d));
    out["marked"] = marked;
    out["month"] = date(cal.month());
    return out;
}

// The days are read whether or not the window is visible, so a script can check a loaded week
// before it is shown; "shown" tells the two cases apart.
Json Inspector::weekView() const {
    control::WeekWindow& week = control_->widgets().week;
    components::WeekView& view = *week.wvwWeekView;
    Json out = Json::object();
    out["shown"] = week.frmWeekView->visible();
    out["resource"] = week.txtResource->text();
    out["displayDate"] = date(view.displayDate());
    Json days = Json::array();
    for (int p = 0; p < 7; ++p) {
        const components::DayView& day = view.dayView(p);
        Json d = Json::object();
        d["position"] = p;
        // Positions count from 0 but weekdayName counts from 1, so position 0 asks for day 1.
        d["name"] = platform_->weekdayName(p + 1);
        d["date"] = date(day.currentDate());
        d["appointments"] = appointments(day);
        d["colorRuns"] = colorRuns(day);
        days.push_back(d);
    }
    out["days"] = days;
    return out;
}

// Keeps the order of the appointment set, so the position in the list follows the set and not
// necessarily the start time.
Json Inspector::appointments(const components::DayView& view) const {
    Json out = Json::array();
    for (const components::AppointmentRef& a : view.appointmentSet().items()) {
        Json item = Json::object();
        item["key"] = a->key();
        item["description"] = a->description();
        item["start"] = date(a->startDateTime());
        item["end"] = date(a->endDateTime());
        item["tag"] = a->tag();
        item["color"] = a->color();
        item["selected"] = a->selected();
        out.push_back(item);
    }
    return out;
}

// Both ends belong to the run: a block painted from 9:00 to 10:00 in the week view reads 9:00 to
// 9:59 here.
Json Inspector::colorRuns(const components::DayView& view) const {
    Json out = Json::array();
    for (const components::ColorRun& run : view.colorRuns()) {
        Json item = Json::object();
        item["from"] = date(run.from);
        item["to"] = date(run.to);
        item["color"] = run.color;
        out.push_back(item);
    }
    return out;
}

// Finds the widget that a command names under the given key, with an optional "index" for per-slot
// widgets. It returns a reference or throws, so callers need no null check.
ui::Widget& Inspector::widgetOf(control::ctlScheduler& control, const Json& command,
                                std::string_view key) {
    const std::string& name =
        JsonValue::text(JsonValue::required(command, key), "\"" + std::string(key) + "\"");
    // Stands for "no index given", which the checks below tell apart from a valid index of 0 to 9.
    int index = -1;
    if (const Json* i = JsonValue::optional(command, "index"))
        index = static_cast<int>(JsonValue::whole(*i, 0, 9, "\"index\""));
    const control::ControlWidgets& widgets = control.widgets();
    if (ui::Widget* w = widgets.find(name, index)) return *w;
    // The lookup has already failed here; this and the next test only find out why, so that the
    // message can say what to change. The first covers a per-slot name that came without its
    // index.
    if (index == -1 && widgets.find(name, 0))
        throw ScriptError("\"" + name +
                          "\" is a per-slot widget: it needs an \"index\" from 0 to 9");
    // The opposite case: the name exists by itself, but the command added an index.
    if (index >= 0 && widgets.find(name))
        throw ScriptError("\"" + name + "\" is no per-slot widget: leave out \"index\"");
    throw ScriptError("no widget named \"" + name + "\"");
}

// Writes a per-slot widget with its index counted from 0, so the cmbResource of slot 3 reads
// "cmbResource(2)". The number matches the "index" that a command takes.
std::string Inspector::label(const ui::Widget& widget) {
    if (widget.index() < 0) return widget.name();
    return widget.name() + "(" + std::to_string(widget.index()) + ")";
}

}  // namespace ebron::testcon
