#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/DayView.h"
#include "components/MonthCalendar.h"
#include "components/WeekView.h"
#include "ui/Button.h"
#include "ui/DropDownList.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/ScrollBar.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

namespace ebron::control {

/// The week window: a week view, the resource's name and a close button.
struct WeekWindow {
    std::unique_ptr<ui::Window> frmWeekView;
    std::shared_ptr<components::WeekView> wvwWeekView;
    std::unique_ptr<ui::Label> Label1;
    std::unique_ptr<ui::TextBox> txtResource;
    std::unique_ptr<ui::Button> cmdClose;
};

/// Every widget and component of the control, created in its designer state: captions,
/// tooltips, visibility and start geometry (twips). Handlers are connected by the subsystems.
class ControlWidgets {
  public:
    explicit ControlWidgets(ui::Surface& surface);
    ControlWidgets(const ControlWidgets&) = delete;
    ControlWidgets& operator=(const ControlWidgets&) = delete;

    // Per slot, index 0..9.
    std::array<std::shared_ptr<components::DayView>, 10> dvwResource;
    std::array<ui::DropDownList*, 10> cmbResourceCatType{};
    std::array<ui::DropDownList*, 10> cmbResource{};
    std::array<ui::DropDownList*, 10> cmbResourceValue{};
    std::array<ui::DropDownList*, 10> cmbDayIncrement{};

    std::shared_ptr<components::MonthCalendar> calCalendar;
    std::shared_ptr<components::WeekView> IGWeekView1;  // on the control, used by nothing

    ui::DropDownList* cmbResourceGroup = nullptr;
    ui::DropDownList* cmbNumOfSchedules = nullptr;
    ui::ScrollBar* sbSchedule = nullptr;
    ui::Frame* Frame1 = nullptr;

    /// A text box, button or label by name; throws std::out_of_range for an unknown name.
    ui::TextBox& text(std::string_view name) const;
    ui::Button& button(std::string_view name) const;
    ui::Label& label(std::string_view name) const;

    std::unique_ptr<ui::PopupMenu> mnuRightClickScheduler;
    std::unique_ptr<ui::PopupMenu> mnuRightClickSchedulerApp;
    /// An item of either popup menu (index for mnoSchedulePatientType), or null.
    ui::MenuItem* menuItem(std::string_view name, int index = -1) const;

    WeekWindow week;

    /// The widget of that name and array index (-1 for none), or null. Week-window widgets are
    /// named "frmWeekView.NAME".
    ui::Widget* find(std::string_view name, int index = -1) const;
    /// Every widget of the control (not the week window), in creation order.
    const std::vector<ui::Widget*>& all() const { return all_; }
    /// The widgets of the week window.
    std::vector<ui::Widget*> weekWidgets() const;

  private:
    template <class T>
    T* make(std::string name, int index, float left, float top, float width, float height);
    /// Fills the lookups by name, once every widget and menu item has been made.
    void index();

    ui::Surface* surface_;
    std::vector<std::unique_ptr<ui::Widget>> owned_;
    std::vector<ui::Widget*> all_;
    /// What find() and menuItem() answer, by name and index; -1 stands for the first of that name
    /// in a menu.
    std::map<std::pair<std::string_view, int>, ui::Widget*> widgetsByName_;
    std::map<std::pair<std::string_view, int>, ui::MenuItem*> menuItemsByName_;
};

}  // namespace ebron::control
