/*
 * Builds the control's widgets and popup menus at fixed start positions in twips, then indexes
 * them by name so that other code can find them. The constructor does the work in one pass: make()
 * creates and registers the plain widgets, while the day views, calendar and week view are shared
 * objects added to all_ by hand. index() runs last and fills the two lookup tables that find(),
 * menuItem() and the typed accessors read. The tables and all_ hold plain pointers, so they depend
 * on the owning members staying alive and in place.
 */
#include "control/ControlWidgets.h"

#include <stdexcept>

namespace ebron::control {

namespace {
// Start geometry of the slots, twips.
constexpr float dayViewLefts[10] = {15, 1485, 2940, 4380, 5850, 7290, 8730, 10185, 11625, 13065};
// A slot's resource picker starts where its 675 wide increment picker ends, as in 15 + 675 = 690,
// and the two widths, 675 + 765, fill the 1440 of the day view below. The fourth slot has a gap of
// 15 between them.
constexpr float resourceLefts[10] = {690, 2160, 3615, 5070, 6525, 7965, 9405, 10860, 12300, 13740};
constexpr float fieldHeight = 315;
// Labels are lower than fields and are placed 45 twips further down, such as 105 beside a field at
// 60, to sit near the field's middle.
constexpr float labelHeight = 240;
constexpr float iconSize = 315;
}  // namespace

// Creates a widget, places it and registers it. all_ gets the plain pointer for lookup and owned_
// the ownership; the returned pointer stays valid when owned_ grows, because only the unique_ptr
// moves and not the widget. An index of -1 marks a widget that is not part of an indexed group.
template <class T>
T* ControlWidgets::make(std::string name, int index, float left, float top, float width,
                        float height) {
    auto widget = std::make_unique<T>(*surface_, std::move(name), index);
    T* raw = widget.get();
    raw->setGeometry(left, top, width, height);
    all_.push_back(raw);
    owned_.push_back(std::move(widget));
    return raw;
}

ControlWidgets::ControlWidgets(ui::Surface& surface) : surface_(&surface) {
    auto label = [&](std::string name, std::string caption, float l, float t, float w) {
        make<ui::Label>(std::move(name), -1, l, t, w, labelHeight)->setCaption(std::move(caption));
    };
    auto field = [&](std::string name, float l, float t, float w) {
        auto* box = make<ui::TextBox>(std::move(name), -1, l, t, w, fieldHeight);
        return box;
    };
    // Makes a text box with no size that is never drawn at the start but can still be found by
    // name, so it can carry a value beside the visible fields.
    auto hidden = [&](std::string name) {
        auto* box = make<ui::TextBox>(std::move(name), -1, 0, 0, 0, 0);
        box->setVisible(false);
        return box;
    };
    // Returns the button so that a caller can add a caption. A button created with visible false
    // still has its place, so showing it later moves nothing else.
    auto icon = [&](std::string name, std::string tip, float l, float t, bool visible = true) {
        auto* b = make<ui::Button>(std::move(name), -1, l, t, iconSize, iconSize);
        b->setImageButton(true);
        b->setToolTip(std::move(tip));
        b->setVisible(visible);
        return b;
    };
    // Applied to fields that show data and are not typed into; the amounts are also right aligned.
    auto display = [](ui::TextBox* box, bool rightAligned = false) {
        box->setLocked(true);
        if (rightAligned) box->setAlignment(ui::TextAlignment::Right);
    };

    // The band above the slots, rows of 360 twips: the patient panel on the left, the
    // appointment's additional information in Frame1 beside it, the month calendar on the right.
    label("lblPatient", "Patient", 60, 105, 700);
    display(field("txtPatName", 780, 60, 3200));
    // The field before it ends at 780 + 3200 = 3980. The three buttons follow in steps of 335,
    // their size of 315 plus a gap of 20.
    icon("cmdPatientSearch", "Search for a Patient (SHIFT+CTRL+O)", 4010, 60)->setCaption("...");
    icon("cmdValidatePatient", "Validate Patient", 4345, 60);
    icon("cmdOpenPatient", "Open Patient", 4680, 60);
    label("lblDOB", "DOB", 5100, 105, 450);
    display(field("txtPatDOB", 5570, 60, 1100));
    label("lblSex", "Sex", 6740, 105, 350);
    display(field("txtPatSex", 7100, 60, 300));

    label("lblChartNumber", "Chart #", 60, 465, 700);
    display(field("txtPatChartNumber", 780, 420, 1500));
    label("lblPCP", "PCP", 2380, 465, 450);
    display(field("txtPatPCP", 2850, 420, 2200));

    label("lblHomePhone", "Home Phone", 60, 825, 1080);
    display(field("txtPatHomePhone", 1160, 780, 1220));
    label("lblHomeExt", "Ext", 2430, 825, 300);
    display(field("txtPatHomePhoneExt", 2750, 780, 500));
    label("lblWorkPhone", "Work Phone", 3320, 825, 1080);
    display(field("txtPatWorkPhone", 4420, 780, 1250));
    label("lblWorkExt", "Ext", 5720, 825, 300);
    display(field("txtPatWorkPhoneExt", 6040, 780, 500));

    label("lblOtherPhone", "Other Phone", 60, 1185, 1080);
    display(field("txtPatOtherPhone", 1160, 1140, 1220));
    label("lblOtherExt", "Ext", 2430, 1185, 300);
    display(field("txtPatOtherPhoneExt", 2750, 1140, 500));
    label("lblBalances", "30/60/90/91+", 3320, 1185, 1230);
    // The four boxes follow the order of the label's text, so the one named 180 takes the place of
    // "91+". They are 700 wide and start 710 apart.
    display(field("txtPatBalance30", 4570, 1140, 700), true);
    display(field("txtPatBalance60", 5280, 1140, 700), true);
    display(field("txtPatBalance90", 5990, 1140, 700), true);
    display(field("txtPatBalance180", 6700, 1140, 700), true);

    label("lblPrimaryIns", "Primary Ins", 60, 1545, 950);
    display(field("txtPatPriIns", 1030, 1500, 1350));
    label("LblPrimaryCopay", "CoPay", 2420, 1545, 560);
    display(field("txtPatPrimaryCoPay", 2990, 1500, 600), true);
    label("lblSecondaryIns", "Secondary Ins", 3660, 1545, 1250);
    display(field("txtPatSecIns", 4920, 1500, 1350));
    label("lblSecondaryCopay", "CoPay", 6310, 1545, 560);
    display(field("txtPatSecondaryCoPay", 6880, 1500, 520), true);
    hidden("txtPatEID");

    // The frame is not passed to the widgets placed over it: their positions count from the same
    // origin as the rest, so 7560 lies 80 inside the frame's left edge at 7480. Moving the frame
    // alone would leave them behind.
    Frame1 = make<ui::Frame>("Frame1", -1, 7480, 20, 4580, 1860);
    label("lblChiefComplaint", "Chief Complaint", 7560, 145, 1300);
    auto* chief = make<ui::TextBox>("txtAppChiefComplaint", -1, 8880, 100, 2760, 480);
    chief->setMultiLine(true);
    chief->setMaxLength(300);
    icon("cmdChiefComplainQuickComment", "Open Quick Comment Screen for Chief Complaint field",
         11680, 100)
        ->setCaption("...");
    label("lblComments", "Comments", 7560, 685, 1300);
    auto* comments = make<ui::TextBox>("txtAppComments", -1, 8880, 640, 2760, 480);
    comments->setMultiLine(true);
    comments->setMaxLength(300);
    icon("cmdCommentQuickComment", "Open Quick Comment screen for Comments field", 11680, 640)
        ->setCaption("...");
    label("lblRefProvider", "Ref Provider", 7560, 1225, 1300);
    display(field("txtAppRefProvider", 8880, 1180, 2760));
    auto* refButton = make<ui::Button>("cmdRefProvider", -1, 11680, 1180, iconSize, iconSize);
    refButton->setCaption("...");
    label("lblPriorAuth", "Prior Auth #", 7560, 1585, 1300);
    field("txtAppPriorAuthNum", 8880, 1540, 1700)->setMaxLength(25);
    auto* save = make<ui::Button>("cmdSaveAdditionalAppInfo", -1, 10900, 1540, 1095, fieldHeight);
    save->setCaption("Save");
    save->setToolTip(
        "Save the Referring Provider and Comments for the selected appointment (SHIFT+CTRL+S)");
    // These boxes hold the appointment's remaining values, reached through text() like the visible
    // ones; a changed name here makes that lookup throw.
    for (const char* n : {"txtAppRefProviderEID", "txtAppRecurrenceId", "txtAppStatus",
                          "txtAppPatEID", "txtAppAppointmentId", "txtAppKey", "txtAppDescription",
                          "txtAppStartDateTime", "txtAppEndDateTime", "txtAppDuration"})
        hidden(n);

    // Group and view pickers and the command buttons, the row above the slots.
    label("lblGroup", "Group", 60, 1965, 500);
    cmbResourceGroup = make<ui::DropDownList>("cmbResourceGroup", -1, 600, 1920, 3600, fieldHeight);
    label("lblView", "View", 4400, 1965, 500);
    cmbNumOfSchedules =
        make<ui::DropDownList>("cmbNumOfSchedules", -1, 4950, 1920, 600, fieldHeight);
    // The buttons in this row start 350 apart, hidden ones included, so each appears in its own
    // place when it is made visible.
    icon("cmdLegend", "Open Template Key", 5700, 1920);
    icon("cmdPrintSuperbill", "Print Patient's Superbill", 6050, 1920);
    icon("cmdTasking", "Open Office Communication Window", 6400, 1920, false);
    icon("cmdQuickScan", "Open Quick Scan Window", 6750, 1920, false);
    icon("cmdQuickScanI1", "Open Quick Scan Window", 7100, 1920, false);
    icon("cmdQuickScanI2", "Open Quick Scan Window", 7450, 1920, false);
    icon("cmdPatientPhoto", "Display Patient Photo", 7800, 1920, false);
    icon("cmdCalendar", "Display Calendar", 8150, 1920, false);

    auto* focus = hidden("txtResourceFocus");
    // Unlike the other hidden boxes, this one starts with a text and is not empty when first read.
    focus->setText("1");
    hidden("txtResource1");

    // The slots.
    for (int i = 0; i < 10; ++i) {
        // Widgets of one kind share a name across the slots and differ by index, so
        // find("dvwResource", 3) gives the fourth slot's day view. The same i selects the slot in
        // each member array.
        const float left = dayViewLefts[i];
        cmbResourceCatType[i] = make<ui::DropDownList>(
            "cmbResourceCatType", i, i == 2 ? 4395 : left, 2385, 1440, fieldHeight);
        cmbDayIncrement[i] =
            make<ui::DropDownList>("cmbDayIncrement", i, left, 2745, 675, fieldHeight);
        cmbResource[i] =
            make<ui::DropDownList>("cmbResource", i, resourceLefts[i], 2745, 765, fieldHeight);
        // Stays in step with cmbResource by sharing its index; having no size and being hidden, it
        // takes no part in the layout.
        cmbResourceValue[i] = make<ui::DropDownList>("cmbResourceValue", i, left, 2745, 0, 0);
        cmbResourceValue[i]->setVisible(false);
        // The pickers get their full geometry now but start hidden, so showing a slot only needs
        // their visibility changed.
        for (ui::DropDownList* picker : {cmbResourceCatType[i], cmbDayIncrement[i], cmbResource[i]})
            picker->setVisible(false);
        // make() hands ownership to owned_, but a day view is held by shared_ptr, so it is
        // created, stored and registered here. Without the entry in all_, find() would not know
        // it.
        auto dv = std::make_shared<components::DayView>(surface, "dvwResource", i);
        dv->setGeometry(left, 3105, 1440, 7020);
        dvwResource[i] = dv;
        all_.push_back(dv.get());
    }
    // Lies just below the day views, which end at 3105 + 7020 = 10125, and spans them to beyond
    // the last one's right edge at 13065 + 1440 = 14505.
    sbSchedule = make<ui::ScrollBar>("sbSchedule", -1, 0, 10140, 14520, 285);
    sbSchedule->setMin(1);
    sbSchedule->setValue(1);
    // A range from 1 to 1 leaves the bar a single position until a larger maximum is set.
    sbSchedule->setMax(1);

    calCalendar = std::make_shared<components::MonthCalendar>(surface, "calCalendar");
    calCalendar->setGeometry(12140, 20, 2820, 1860);
    all_.push_back(calCalendar.get());
    IGWeekView1 = std::make_shared<components::WeekView>(surface, "IGWeekView1");
    // Has no area and is hidden, yet it holds seven day views of its own. Those are not entered in
    // all_, so they are reached through the week view and not through find().
    IGWeekView1->setGeometry(0, 0, 0, 0);
    IGWeekView1->setVisible(false);
    all_.push_back(IGWeekView1.get());

    // Popup menus.
    mnuRightClickScheduler =
        std::make_unique<ui::PopupMenu>(surface, "mnuRightClickScheduler", "Scheduler");
    {
        ui::PopupMenu& m = *mnuRightClickScheduler;
        ui::MenuItem& schedule = m.add("mnoSchedulePatient", "Schedule Patient");
        schedule.add("mnoSchedulePatientGeneral", "General");
        // The 50 items share one name and are told apart by index, 1 to 50. They are created up
        // front and hidden, so offering a type means giving an existing item its caption and
        // showing it.
        for (int k = 1; k <= 50; ++k) {
            ui::MenuItem& type = schedule.add("mnoSchedulePatientType",
                                              k == 20 ? "Tyep20" : "Type" + std::to_string(k), k);
            type.setVisible(false);
        }
        m.add("mnoFindNextAvailable", "Find Next Available");
        m.add("mnoSearchAppointments", "Search Appointments");
        m.add("mnoRecallList", "Recall List");
        m.add("mnoShowToday", "Show Today");
        m.add("mnoWeekView", "Week View");
        // A caption of "-" is VB's notation for a separator line. Separators have names of their
        // own, as the lookup keeps one entry for each name and index.
        m.add("mnoLine1", "-");
        m.add("mnoPrintDaysFacesheets", "Print Day's Facesheets");
        m.add("mnoPrintDaySuperbills", "Print Day's Superbills");
        m.add("mnoPrint", "Print Schedule");
        m.add("mnoLine2", "-");
        m.add("mnoDisplayAll", "Display All Appointments");
        m.add("mnoRefreshAllSchedules", "Refresh All Schedules (Ctrl+Z)");
    }
    mnuRightClickSchedulerApp =
        std::make_unique<ui::PopupMenu>(surface, "mnuRightClickSchedulerApp", "Scheduler");
    {
        // Both menus share one lookup table in which the first entry wins. Commands that also
        // occur in the other menu therefore need a different name, such as mnoFindNextAvailableApp
        // beside mnoFindNextAvailable; with the same name, menuItem() would return the other
        // menu's item.
        ui::PopupMenu& m = *mnuRightClickSchedulerApp;
        m.add("mnoScheduled", "Scheduled");
        m.add("mnoConfirm", "Confirm");
        m.add("mnoCheckIn", "Check In");
        m.add("mnoCheckOut", "Check Out");
        m.add("mnoNoShow", "No Show");
        m.add("mnoCancelled", "Cancel");
        m.add("mnoHorizontalLine1", "-");
        m.add("mnoAddEditRecurrenceApp", "Add/Edit Recurrence");
        m.add("mnoAddToRecallList", "Add to Recall List");
        m.add("mnuRecallList", "Recall List");
        m.add("mnoFindNextAvailableApp", "Find Next Available");
        m.add("mnoSearchAppointmentsApp", "Search Appointments");
        m.add("mnoValidatePatientApp", "Validate Patient");
        m.add("mnoLine3", "-");
        m.add("mnoOfficeCommunication", "Office Communication");
        m.add("mnoOpenPatientSetup", "Patient Setup");
        m.add("mnoOpenPatientHistory", "Patient History");
        m.add("mnoOpenQuickPay", "Quick Pay");
        m.add("mnoAuthorization", "Authorization");
        m.add("mnoHorizontalLine4", "-");
        m.add("mnoPrintSuperbillApp", "Print Superbill");
        m.add("mnoPrintFaceSheet", "Print Face Sheet");
        m.add("mnoPrintTreatmentPlan", "Print Treatment Plan");
        m.add("mnoLine4", "-");
        m.add("mnoRefreshAllSchedulesApp", "Refresh All Schedules (Ctrl+Z)");
        m.add("mnoHorizontalLine2", "-");
        m.add("mnoDeleteApp", "Delete");
    }

    // The week window, hidden until shown.
    week.frmWeekView = std::make_unique<ui::Window>(surface, "frmWeekView");
    week.frmWeekView->setCaption("Week View");
    week.frmWeekView->setGeometry(0, 0, 14280, 10500);
    week.frmWeekView->setVisible(false);
    // The window's parts carry its name as a prefix, which keeps them apart from the control's own
    // widgets in the shared table. They are owned by week and not entered in all_; index() adds
    // them through weekWidgets().
    week.wvwWeekView = std::make_shared<components::WeekView>(surface, "frmWeekView.wvwWeekView");
    week.wvwWeekView->setGeometry(15, 0, 14175, 9930);
    week.Label1 = std::make_unique<ui::Label>(surface, "frmWeekView.Label1");
    week.Label1->setGeometry(75, 10170, 975, 240);
    week.Label1->setCaption("Resource:");
    week.txtResource = std::make_unique<ui::TextBox>(surface, "frmWeekView.txtResource");
    week.txtResource->setGeometry(1005, 10095, 3105, 315);
    week.cmdClose = std::make_unique<ui::Button>(surface, "frmWeekView.cmdClose");
    week.cmdClose->setGeometry(13110, 10050, 1065, 375);
    week.cmdClose->setCaption("Close");
    // Must stay the last step: a widget or menu item created after it would exist but not be found
    // by name.
    index();
}

void ControlWidgets::index() {
    // try_emplace keeps the first entry, so if two widgets had the same name and index, the one
    // created earlier would be found.
    for (ui::Widget* w : all_) widgetsByName_.try_emplace({w->name(), w->index()}, w);
    for (ui::Widget* w : weekWidgets()) widgetsByName_.try_emplace({w->name(), -1}, w);
    // In the order menuItem() searched the menus: depth first, the empty-time menu first.
    auto add = [this](auto& self, ui::MenuItem& item) -> void {
        // An indexed item is entered under its own index and again under -1. Since the first entry
        // wins, -1 leads to the first of a group: "mnoSchedulePatientType" with -1 gives the item
        // of index 1. Widgets have no such second entry.
        menuItemsByName_.try_emplace({item.name(), item.index()}, &item);
        menuItemsByName_.try_emplace({item.name(), -1}, &item);
        // A lambda cannot name itself, so it receives itself as an argument to go down into
        // submenus.
        for (const auto& child : item.items()) self(self, *child);
    };
    // The menus are passed as items themselves, so their own names can be looked up too.
    add(add, *mnuRightClickScheduler);
    add(add, *mnuRightClickSchedulerApp);
}

// Name and index must both match; a miss gives a null pointer, which the caller has to test.
ui::Widget* ControlWidgets::find(std::string_view name, int index) const {
    const auto it = widgetsByName_.find({name, index});
    return it == widgetsByName_.end() ? nullptr : it->second;
}

// Lists the week window first and then its parts. The pointers are read from week at each call and
// remain owned by it.
std::vector<ui::Widget*> ControlWidgets::weekWidgets() const {
    return {week.frmWeekView.get(), week.wvwWeekView.get(), week.Label1.get(),
            week.txtResource.get(), week.cmdClose.get()};
}

namespace {
// Turns a lookup into a reference of the wanted type. dynamic_cast gives null both for a missing
// name and for a widget of another type, so text("cmdLegend"), which names a button, throws just
// as an unknown name does.
template <class T>
T& typed(const ControlWidgets& w, std::string_view name) {
    auto* widget = dynamic_cast<T*>(w.find(name));
    if (!widget) throw std::out_of_range("no widget " + std::string(name));
    return *widget;
}
}  // namespace

// Meant for names known to exist: a wrong one throws std::out_of_range, where find() would return
// null. The same holds for button() and label().
ui::TextBox& ControlWidgets::text(std::string_view name) const {
    return typed<ui::TextBox>(*this, name);
}
ui::Button& ControlWidgets::button(std::string_view name) const {
    return typed<ui::Button>(*this, name);
}
ui::Label& ControlWidgets::label(std::string_view name) const {
    return typed<ui::Label>(*this, name);
}

// Reads the table filled by index() and does not walk the menus, so hidden items and those in
// submenus are found as well; an unknown name gives null.
ui::MenuItem* ControlWidgets::menuItem(std::string_view name, int index) const {
    const auto it = menuItemsByName_.find({name, index});
    return it == menuItemsByName_.end() ? nullptr : it->second;
}

}  // namespace ebron::control
