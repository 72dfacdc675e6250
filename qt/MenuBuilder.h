#pragma once

#include <QPoint>

class QAction;

class QMenu;
class QWidget;

namespace ebron::ui {
class MenuItem;
class PopupMenu;
}  // namespace ebron::ui

namespace ebron::qt {

/// Builds Qt menus from menu models.
class MenuBuilder {
  public:
    /// Fills `menu` with the visible items of `model`, in order: commands, separators, submenus,
    /// check marks and disabled items. Each action is named after its item ("mnoCheckIn",
    /// "mnoSchedulePatientType(3)") and carries it.
    static void build(QMenu& menu, const ui::MenuItem& model);
    /// The item an action of a built menu stands for, or null.
    static ui::MenuItem* itemOf(const QAction& action);
    /// Opens the menu at a global point and returns the item chosen, or null when the user
    /// closed it without a choice.
    static ui::MenuItem* exec(const ui::PopupMenu& model, QPoint globalPos, QWidget* parent);
};

}  // namespace ebron::qt
