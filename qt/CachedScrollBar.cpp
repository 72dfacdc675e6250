/*
 * Paints a scroll bar through a cache while it rests and directly through QScrollBar while it is
 * in use. Each resting paint compares the current style option with the one last pictured; a
 * difference drops the cached picture and measures again whether the style covers every pixel. The
 * mouse handlers keep the pressed state that this decision reads.
 */
#include "qt/CachedScrollBar.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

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
    // The sub-controls are not compared because restingOption() sets them to the same values each
    // time. The pictured style starts as null, so the first resting paint counts as a change and
    // sets the coverage.
    return picturedStyle_ == style() && o.state == p.state && o.direction == p.direction &&
           o.rect == p.rect && o.palette.cacheKey() == p.palette.cacheKey() &&
           o.palette.resolveMask() == p.palette.resolveMask() && o.orientation == p.orientation &&
           o.minimum == p.minimum && o.maximum == p.maximum &&
           o.sliderPosition == p.sliderPosition && o.sliderValue == p.sliderValue &&
           o.singleStep == p.singleStep && o.pageStep == p.pageStep && o.upsideDown == p.upsideDown;
}

bool CachedScrollBar::paintsOpaquely(const QStyleOptionSlider& option) const {
    // Painted on nothing, every pixel comes out opaque only if the style covers it.
    QImage probe(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter p(&probe);
        // Moves the option's rectangle to the origin of the probe, which is only as large as that
        // rectangle.
        p.translate(-option.rect.topLeft());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
    }
    for (int y = 0; y < probe.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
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
        // An empty bar has no pixels to test and would pass as opaque, so it is ruled out first.
        // The probe paints the whole bar, which is why it runs only after a change.
        cache_.setCoverage(!option.rect.isEmpty() && paintsOpaquely(option)
                               ? PaintCache::Coverage::Opaque
                               : PaintCache::Coverage::Partial);
    }
    cache_.paint(*this, [&] { QScrollBar::paintEvent(event); });
}

void CachedScrollBar::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    QScrollBar::mousePressEvent(event);
}

void CachedScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    // Releasing one of two held buttons leaves the other in buttons(), so the bar counts as
    // pressed until the last one is up.
    pressed_ = event->buttons() != Qt::NoButton;
}

void CachedScrollBar::hideEvent(QHideEvent* event) {
    cache_.release();
    QScrollBar::hideEvent(event);
}

}  // namespace ebron::qt
