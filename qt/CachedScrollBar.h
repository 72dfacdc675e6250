#pragma once

#include <QScrollBar>
#include <QStyleOptionSlider>

#include "qt/PaintCache.h"

namespace ebron::qt {

/// A scroll bar that shows its last paint again while it rests (no pointer over it, no button
/// down) and nothing it shows changes. Styles draw a long scroll bar stroke by stroke, and
/// every paint of the control would paint every one of them.
class CachedScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    /// What decides the look of a resting scroll bar.
    QStyleOptionSlider restingOption() const;
    bool restsAs(const QStyleOptionSlider& option) const;
    /// Whether the style paints every pixel of a bar like this opaquely, so that what lies
    /// beneath (a day view that painted again) cannot show through.
    bool paintsOpaquely(const QStyleOptionSlider& option) const;

    PaintCache cache_{PaintCache::Coverage::Partial};
    QStyleOptionSlider pictured_;
    const QStyle* picturedStyle_ = nullptr;
    bool pressed_ = false;
};

}  // namespace ebron::qt
