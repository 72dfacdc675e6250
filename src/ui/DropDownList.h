#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Widget.h"

namespace ebron::ui {

/// A drop-down list: the user can only choose one of its entries. Choosing, by the user or from
/// code, runs the choice handler at once, also when the entry is already chosen.
class DropDownList : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::List; }

    const std::vector<std::string>& entries() const { return entries_; }
    int listCount() const { return static_cast<int>(entries_.size()); }
    /// The chosen entry's position, -1 for none.
    int listIndex() const { return listIndex_; }
    /// The chosen entry's text, "" for none.
    std::string text() const;

    void addItem(std::string entry);
    /// Removes every entry; nothing is chosen afterwards and no handler runs.
    void clear();

    /// Chooses the first entry with exactly this text and runs the choice handler; 383 for a
    /// text that is no entry, changing nothing.
    void setText(std::string_view text);
    /// Chooses the entry at that position and runs the choice handler; -1 clears the choice
    /// without running it; 380 outside [-1, listCount() - 1], changing nothing.
    void setListIndex(int index);

    /// The user's pick of the entry at `position`; false when the control is disabled or the
    /// list holds no such entry.
    bool userChoose(int position);

    std::function<void()> onChoice;

private:
    std::vector<std::string> entries_;
    int listIndex_ = -1;
};

}  // namespace ebron::ui
