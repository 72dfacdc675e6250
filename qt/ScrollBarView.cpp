/*
 * Mirrors a scroll bar model: a move by the user goes to the model, then the model's range and
 * value are shown again, so the position the model settles on wins.
 */
#include "qt/ScrollBarView.h"

namespace ebron::qt {

ScrollBarView::ScrollBarView(ui::ScrollBar& model, QWidget* parent)
    : CachedScrollBar(Qt::Horizontal, parent),
      model_(model),
      binding_(model, *this, [this] { showModel(); }) {
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int value) {
        if (showing_) return;
        model_.userScroll(value);
        showModel();
    });
    binding_.refresh();
}

void ScrollBarView::showModel() {
    // setRange() and setValue() can emit valueChanged; the flag keeps those signals from reaching
    // the model as user scrolls.
    showing_ = true;
    setRange(model_.min(), model_.max());
    setValue(model_.value());
    showing_ = false;
}

}  // namespace ebron::qt
