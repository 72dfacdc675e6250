#include "ui/Menu.h"

#include "ui/Surface.h"

namespace ebron::ui {

MenuItem::MenuItem(std::string name, std::string caption, int index)
    : name_(std::move(name)), caption_(std::move(caption)), index_(index) {}

MenuItem& MenuItem::add(std::string name, std::string caption, int index) {
    items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), index));
    return *items_.back();
}

MenuItem* MenuItem::find(std::string_view name, int index) {
    if (name_ == name && (index == -1 || index_ == index)) return this;
    for (const auto& item : items_) {
        if (MenuItem* found = item->find(name, index)) return found;
    }
    return nullptr;
}

PopupMenu::PopupMenu(Surface& surface, std::string name, std::string caption)
    : MenuItem(std::move(name), std::move(caption)), surface_(&surface) {}

bool PopupMenu::userChoose(MenuItem& item) {
    if (item.isSeparator() || !item.items().empty() || !reachable(*this, item)) return false;
    return surface_->userAction([&item] {
        if (item.onClick) item.onClick();
    });
}

// Whether `item` lies under `parent` with itself and every item between them visible and
// enabled; `parent` itself is not looked at, as a popup menu is hidden from the menu bar.
bool PopupMenu::reachable(const MenuItem& parent, const MenuItem& item) const {
    for (const auto& child : parent.items()) {
        if (child.get() == &item) return child->visible() && child->enabled();
        if (child->visible() && child->enabled() && reachable(*child, item)) return true;
    }
    return false;
}

}  // namespace ebron::ui
