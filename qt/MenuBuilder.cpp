/*
 * Builds a Qt menu from a menu model, shows it and returns the model item chosen. Each action
 * carries its item's address, which leads from the pick back to the model.
 */
#include "qt/MenuBuilder.h"

#include <QAction>
#include <QMenu>

#include "ui/Menu.h"

namespace ebron::qt {

namespace {
// Items with an index of 0 or more get it appended, as in name(2).
QString objectNameOf(const ui::MenuItem& item) {
    QString name = QString::fromStdString(item.name());
    if (item.index() >= 0) name += QStringLiteral("(%1)").arg(item.index());
    return name;
}
}  // namespace

// Recurses into submenus; invisible items are left out together with their children.
void MenuBuilder::build(QMenu& menu, const ui::MenuItem& model) {
    for (const auto& child : model.items()) {
        const ui::MenuItem& item = *child;
        if (!item.visible()) continue;
        const QString caption = QString::fromStdString(item.caption());
        QAction* action = nullptr;
        if (item.isSeparator()) {
            action = menu.addSeparator();
        } else if (!item.items().empty()) {
            QMenu* sub = menu.addMenu(caption);
            sub->setObjectName(objectNameOf(item));
            build(*sub, item);
            action = sub->menuAction();
        } else {
            action = menu.addAction(caption);
            action->setCheckable(item.checked());
            action->setChecked(item.checked());
        }
        action->setObjectName(objectNameOf(item));
        action->setEnabled(item.enabled());
        // Only the address is stored, so the model items must outlive the menu's use.
        action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
    }
}

ui::MenuItem* MenuBuilder::itemOf(const QAction& action) {
    return reinterpret_cast<ui::MenuItem*>(action.data().value<quintptr>());
}

ui::MenuItem* MenuBuilder::exec(const ui::PopupMenu& model, QPoint globalPos, QWidget* parent) {
    QMenu menu(parent);
    menu.setObjectName(QString::fromStdString(model.name()));
    menu.setTitle(QString::fromStdString(model.caption()));
    build(menu, model);
    QAction* chosen = menu.exec(globalPos);
    // Nothing chosen, a separator or a submenu's own entry gives null, which callers must expect.
    if (!chosen || chosen->isSeparator() || chosen->menu()) return nullptr;
    return itemOf(*chosen);
}

}  // namespace ebron::qt
