/*
 * Mirrors a drop-down list model in a combo box and sends the user's picks to the model. After
 * each pick the view is filled from the model again, so the model's choice wins.
 */
#include "qt/DropDownListView.h"

namespace ebron::qt {

DropDownListView::DropDownListView(ui::DropDownList& model, QWidget* parent)
    : QComboBox(parent), model_(model), binding_(model, *this, [this] { showModel(); }) {
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(20);
    // Qt emits activated for the user's picks, not for setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this](int position) {
        if (showing_) return;
        model_.userChoose(position);
        // The model may have refused the pick, or its handler changed the list.
        showModel();
    });
    binding_.refresh();
}

void DropDownListView::showModel() {
    showing_ = true;
    const auto& entries = model_.entries();
    // Entries are rebuilt only when they differ.
    bool same = count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < count(); ++i)
        same = itemText(i) == QString::fromStdString(entries[static_cast<std::size_t>(i)]);
    if (!same) {
        clear();
        for (const std::string& entry : entries) addItem(QString::fromStdString(entry));
    }
    // Refilling makes Qt select the first entry, so the model's index is set afterwards; -1 shows
    // no choice.
    if (currentIndex() != model_.listIndex()) setCurrentIndex(model_.listIndex());
    showing_ = false;
}

}  // namespace ebron::qt
