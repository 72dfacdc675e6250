#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ebron::ui {

class Surface;

/// One item of a popup menu: a command, a separator, or a submenu holding items of its own.
class MenuItem {
public:
    /// `index` is the array index of items of an array, -1 otherwise.
    MenuItem(std::string name, std::string caption, int index = -1);

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v) { caption_ = std::move(v); }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }
    bool checked() const { return checked_; }
    void setChecked(bool v) { checked_ = v; }
    /// A separator shows as a line and does nothing.
    bool isSeparator() const { return caption_ == "-"; }

    /// A string the control keeps with the item (the whole appointment-type entry).
    const std::string& tag() const { return tag_; }
    void setTag(std::string v) { tag_ = std::move(v); }

    const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
    MenuItem& add(std::string name, std::string caption, int index = -1);
    /// This item or a descendant with that name (and index, when not -1), or null.
    MenuItem* find(std::string_view name, int index = -1);

    std::function<void()> onClick;

private:
    std::string name_;
    std::string caption_;
    int index_;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    std::string tag_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

/// A popup menu: a top-level menu whose items open at the pointer.
class PopupMenu : public MenuItem {
public:
    PopupMenu(Surface& surface, std::string name, std::string caption);

    /// The user chooses an item of this menu: runs its click handler as a user operation.
    /// False when the control is disabled, or the item or one of its parents is hidden or
    /// disabled, or it is a separator or a submenu.
    bool userChoose(MenuItem& item);

private:
    bool reachable(const MenuItem& parent, const MenuItem& item) const;
    Surface* surface_;
};

}  // namespace ebron::ui
