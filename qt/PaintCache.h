#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace ebron::qt {

/// What a widget's last paint left on the device, shown again instead of painting until
/// something it shows changes; the widget calls invalidate() on every such change. A paint keeps
/// its pixels only when nothing changed since the paint before it. The pixels
/// are read back from the device after the widget's own painting, so they are exactly its own,
/// and they stand in only where that painting would give them again: on an image, unscaled, at
/// the same whole-pixel place and, for a widget that lets what lies beneath show through, over
/// the same pixels.
class PaintCache {
  public:
    enum class Coverage {
        Opaque,  // the widget paints every pixel of itself opaquely
        Partial  // what lies beneath shows through
    };

    explicit PaintCache(Coverage coverage) : coverage_(coverage) {}

    void invalidate() {
        valid_ = false;
        changed_ = true;
    }
    /// Says anew whether what lies beneath the widget shows through.
    void setCoverage(Coverage coverage);
    /// Forgets the pixels and their memory, as for a hidden widget.
    void release();

    /// For a paint event of `widget`: runs `paintWidget`, which paints the widget with its own
    /// painter, or shows what it painted last time.
    void paint(QWidget& widget, const std::function<void()>& paintWidget);

  private:
    bool sameBeneath(const QImage& device, const QRect& area) const;

    Coverage coverage_;
    QImage picture_;  // the device's pixels over the widget after it painted them
    QImage beneath_;  // the device's pixels it painted over
    QPoint origin_;   // the widget's top left corner on the device
    QRect area_;      // the part of the widget on the device, in device pixels
    bool valid_ = false;
    bool changed_ = true;  // since the last paint
};

}  // namespace ebron::qt
