/*
 * Keeps the entries and the chosen position. Choices by text, by position or by the user all end
 * in setListIndex, so they share one range check and one handler call.
 */
#include "ui/DropDownList.h"

#include <algorithm>

#include "vb/VbError.h"

namespace ebron::ui {

std::string DropDownList::text() const {
    return listIndex_ < 0 ? std::string() : entries_[static_cast<std::size_t>(listIndex_)];
}

void DropDownList::addItem(std::string entry) {
    entries_.push_back(std::move(entry));
    changed();
}

void DropDownList::clear() {
    if (entries_.empty() && listIndex_ == -1) return;
    entries_.clear();
    listIndex_ = -1;
    changed();
}

void DropDownList::setText(std::string_view text) {
    const auto found = std::find(entries_.begin(), entries_.end(), text);
    if (found == entries_.end()) throw vb::VbError(vb::err::TextReadOnly);
    setListIndex(static_cast<int>(found - entries_.begin()));
}

void DropDownList::setListIndex(int index) {
    if (index < -1 || index >= listCount()) throw vb::VbError(vb::err::InvalidPropertyValue);
    if (index != listIndex_) {
        listIndex_ = index;
        changed();
    }
    // Runs after the new position is stored, so the handler already reads the new text. It stands
    // outside the comparison above because choosing the same entry again must also run it.
    if (index >= 0 && onChoice) onChoice();
}

bool DropDownList::userChoose(int position) {
    if (!visible() || !enabled() || position < 0 || position >= listCount()) return false;
    return surface().userAction([this, position] { setListIndex(position); });
}

}  // namespace ebron::ui
