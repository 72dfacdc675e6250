/*
 * Draws a patient card by hand: a stylised head and shoulders with initials on the left, the name,
 * photo ID and location on the right. showPhoto stores the three texts, reveals the initially
 * hidden widget and asks for a repaint; paintEvent then works from those texts and the current
 * size alone.
 */
#include "frontdesk/PhotoPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace ebron::frontdesk {

PhotoPanel::PhotoPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("patientPhoto"));
    // Qt no longer clears the background for an opaque widget, so paintEvent has to cover the
    // whole rectangle, which its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void PhotoPanel::showPhoto(const QString& patientName, const QString& imageId,
                           const QString& location) {
    name_ = patientName;
    imageId_ = imageId;
    location_ = location;
    show();
    raise();
    update();
}

void PhotoPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.fillRect(r, QColor(0xF7, 0xF8, 0xFA));
    p.setPen(QColor(0xB8, 0xC0, 0xCC));
    // The half-pixel inset centres the one-pixel antialiased line on pixels, keeping it sharp and
    // inside the widget.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));

    // The portrait: a head and shoulders on a backdrop tinted by the image ID.
    const double side = std::min(r.height() - 10, r.width() * 0.45);
    const QRectF frame(r.left() + 6, r.top() + 5, side * 0.82, side);
    const int hue = static_cast<int>(qHash(imageId_) % 360);
    p.fillRect(frame, QColor::fromHsv(hue, 40, 235));
    QPainterPath figure;
    const QPointF centre = frame.center();
    figure.addEllipse(QPointF(centre.x(), frame.top() + frame.height() * 0.38), frame.width() * 0.2,
                      frame.height() * 0.2);
    figure.addEllipse(QRectF(frame.left() + frame.width() * 0.12,
                             frame.top() + frame.height() * 0.64, frame.width() * 0.76,
                             frame.height() * 0.7));
    // The shoulder ellipse reaches from 0.64 to 1.34 of the frame height, so it is clipped;
    // restore lifts the clip for the drawing that follows.
    p.save();
    p.setClipRect(frame);
    p.fillPath(figure, QColor::fromHsv(hue, 70, 150));
    p.restore();
    p.setPen(QColor(0x90, 0x98, 0xA4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);

    // "Doe, Jane" gives "JD"; a name without ", " gives its first two letters in capitals.
    QStringList parts = name_.split(QStringLiteral(", "));
    const QString initials =
        parts.size() >= 2 ? parts[1].left(1) + parts[0].left(1) : name_.left(2).toUpper();
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(static_cast<int>(frame.height() * 0.16));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(frame.left(), frame.top() + frame.height() * 0.3, frame.width(),
                      frame.height() * 0.16),
               Qt::AlignCenter, initials);

    const QRectF caption(frame.right() + 8, r.top() + 6, r.right() - frame.right() - 12,
                         r.height() - 12);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(0x1F, 0x29, 0x37));
    p.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name_);
    f.setBold(false);
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(QColor(0x6B, 0x72, 0x80));
    p.drawText(caption.adjusted(0, 34, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               tr("Photo %1\n%2").arg(imageId_, location_));
}

}  // namespace ebron::frontdesk
