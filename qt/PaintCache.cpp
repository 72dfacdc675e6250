#include "qt/PaintCache.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace ebron::qt {

namespace {

/// The image a painter paints on, when it paints with no scaling and a whole-pixel offset.
const QImage* plainImage(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const QTransform& t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()))
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    return image->depth() % 8 == 0 ? image : nullptr;
}

/// `device`'s pixels over `area` into `target`, reusing the memory `target` already holds: a
/// fresh image of a day view's size costs more in page faults than the copy itself.
void copyArea(QImage& target, const QImage& device, const QRect& area) {
    if (target.size() != area.size() || target.format() != device.format()) {
        target = device.copy(area);
        return;
    }
    const int bytesPerPixel = device.depth() / 8;
    const auto bytes = static_cast<std::size_t>(area.width() * bytesPerPixel);
    uchar* out = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(out + y * stride, device.constScanLine(area.y() + y) + area.x() * bytesPerPixel,
                    bytes);
}

}  // namespace

void PaintCache::setCoverage(Coverage coverage) {
    if (coverage == coverage_) return;
    coverage_ = coverage;
    invalidate();
}

void PaintCache::release() {
    picture_ = QImage();
    beneath_ = QImage();
    invalidate();
}

bool PaintCache::sameBeneath(const QImage& device, const QRect& area) const {
    if (beneath_.size() != area.size() || beneath_.format() != device.format()) return false;
    const int bytesPerPixel = device.depth() / 8;
    const auto bytes = static_cast<std::size_t>(area.width() * bytesPerPixel);
    for (int y = 0; y < area.height(); ++y)
        if (std::memcmp(device.constScanLine(area.y() + y) + area.x() * bytesPerPixel,
                        beneath_.constScanLine(y), bytes) != 0)
            return false;
    return true;
}

void PaintCache::paint(QWidget& widget, const std::function<void()>& paintWidget) {
    // A widget that changed since its last paint tends to change again before the next one (a
    // drag, a scroll, typing): only a paint with nothing changed since the last keeps its pixels.
    const bool keep = !changed_;
    changed_ = false;
    const QImage* device = nullptr;
    QPoint origin;
    QRect area;
    bool whole = false;  // the paint reaches every pixel of the widget on the device
    {
        QPainter p(&widget);
        device = plainImage(p);
        if (device) {
            origin = QPoint(static_cast<int>(p.deviceTransform().dx()),
                            static_cast<int>(p.deviceTransform().dy()));
            area = QRect(origin, widget.size()) & device->rect();
            const QRegion clip = p.paintEngine()->systemClip();
            whole = !area.isEmpty() && (clip.isEmpty() || (QRegion(area) - clip).isEmpty()) &&
                    !p.hasClipping();
            if (valid_ && origin == origin_ && area == area_ &&
                picture_.format() == device->format() &&
                (coverage_ == Coverage::Opaque || sameBeneath(*device, area))) {
                // Copied, not blended: the pixels are final.
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(area.topLeft() - origin, picture_);
                return;
            }
            if (whole && keep && coverage_ == Coverage::Partial) copyArea(beneath_, *device, area);
        }
    }
    valid_ = false;
    paintWidget();
    if (!whole || !keep) return;
    copyArea(picture_, *device, area);
    origin_ = origin;
    area_ = area;
    valid_ = true;
}

}  // namespace ebron::qt
