#include "qt/CachedScrollBar.h"

#include <QMouseEvent>

namespace ebron::qt {

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

QStyleOptionSlider CachedScrollBar::restingOption() const {
    // What QScrollBar::paintEvent paints with while neither a part is pressed nor hovered.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    return option;
}

bool CachedScrollBar::restsAs(const QStyleOptionSlider& o) const {
    const QStyleOptionSlider& p = pictured_;
    return picturedStyle_ == style() && o.state == p.state && o.direction == p.direction &&
           o.rect == p.rect && o.palette.cacheKey() == p.palette.cacheKey() &&
           o.palette.resolveMask() == p.palette.resolveMask() && o.orientation == p.orientation &&
           o.minimum == p.minimum && o.maximum == p.maximum &&
           o.sliderPosition == p.sliderPosition && o.sliderValue == p.sliderValue &&
           o.singleStep == p.singleStep && o.pageStep == p.pageStep && o.upsideDown == p.upsideDown;
}

void CachedScrollBar::paintEvent(QPaintEvent* event) {
    // Hovered or pressed parts are known only to QScrollBar, and transient bars fade.
    const bool resting = !pressed_ && !isSliderDown() && !underMouse() &&
                         !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    if (!resting) {
        cache_.invalidate();
        QScrollBar::paintEvent(event);
        return;
    }
    const QStyleOptionSlider option = restingOption();
    if (!restsAs(option)) {
        cache_.invalidate();
        pictured_ = option;
        picturedStyle_ = style();
    }
    cache_.paint(*this, [&] { QScrollBar::paintEvent(event); });
}

void CachedScrollBar::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    QScrollBar::mousePressEvent(event);
}

void CachedScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    pressed_ = event->buttons() != Qt::NoButton;
}

void CachedScrollBar::hideEvent(QHideEvent* event) {
    cache_.release();
    QScrollBar::hideEvent(event);
}

}  // namespace ebron::qt
