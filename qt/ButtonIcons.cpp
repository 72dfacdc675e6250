/*
 * Paints the pictures of image buttons in code and hands them out by widget name. A lookup in a
 * fixed table yields a drawing function, and draw() runs it once for each of two pixel densities,
 * gathering both pixmaps in one QIcon. Each run gets a fresh painter with the ink pen and no brush
 * set, so a drawing may change either without restoring it. No finished icon is kept: every
 * successful lookup paints anew.
 */
#include "qt/ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace ebron::qt {

namespace {

const QColor ink(0x33, 0x44, 0x55);
const QColor accent(0x2F, 0x6F, 0xD6);
const QColor good(0x2E, 0x9D, 0x4F);

using Drawing = std::function<void(QPainter&)>;

// Every drawing works on a 16 x 16 grid.
QIcon draw(const Drawing& drawing) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        // With a ratio of 2 the 32 x 32 pixmap still measures 16 x 16 in painter units, so a
        // drawing uses the same coordinates at both scales.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        drawing(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void magnifier(QPainter& p) {
    p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
    // The lens has its centre at 6.5, 6.5 and a radius of 4, so its rim crosses the diagonal near
    // 9.3, where the thicker handle starts.
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
}

void check(QPainter& p) {
    p.setPen(QPen(good, 1.4));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(good, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.5, 5.5)}));
}

void person(QPainter& p) {
    p.setBrush(accent.lighter(170));
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    QPainterPath body;
    body.moveTo(2.5, 14.5);
    body.cubicTo(2.5, 9.5, 13.5, 9.5, 13.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
}

void camera(QPainter& p) {
    p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
    p.drawRect(QRectF(5, 2.5, 5, 2));
    p.drawEllipse(QRectF(5, 6, 6, 6));
}

void calendar(QPainter& p) {
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 12), 1.5, 1.5);
    p.fillRect(QRectF(2, 3, 12, 3), accent);
    p.drawLine(QPointF(5, 1), QPointF(5, 4));
    p.drawLine(QPointF(11, 1), QPointF(11, 4));
    // The pen goes off only after the two strokes at the top have used it; the day squares are
    // plain fills at x 4, 7 and 10 and y 8 and 11.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(4 + col * 3, 8 + row * 3, 2, 2));
}

void printer(QPainter& p) {
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.setBrush(QColor(0xE8, 0xEC, 0xF1));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    // Painted last, the white sheet covers the body's lower edge where the two overlap, between y
    // 9.5 and 11.5.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
}

void scanner(QPainter& p, const QString& badge) {
    p.drawRect(QRectF(3.5, 1.5, 9, 12));
    p.setPen(QPen(accent, 1.6));
    p.drawLine(QPointF(1.5, 7.5), QPointF(14.5, 7.5));
    if (badge.isEmpty()) return;
    QFont f = p.font();
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(9, 9, 7, 7));
    p.setPen(Qt::white);
    p.drawText(QRectF(9, 9, 7, 7), Qt::AlignCenter, badge);
}

void envelope(QPainter& p) {
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1, 1);
    p.drawPolyline(QPolygonF({QPointF(1.8, 4), QPointF(8, 9), QPointF(14.2, 4)}));
}

void legend(QPainter& p) {
    const QColor swatches[] = {QColor(0x9C, 0xC9, 0xF5), QColor(0xB5, 0xE3, 0xB0),
                               QColor(0xF6, 0xD0, 0x8F)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(swatches[i]);
        // Entries lie 4.7 apart, so the third swatch spans y 10.9 to 14.4 and stays on the grid.
        p.drawRect(QRectF(1.5, 1.5 + i * 4.7, 4, 3.5));
        p.drawLine(QPointF(7.5, 3.3 + i * 4.7), QPointF(14.5, 3.3 + i * 4.7));
    }
}

void comment(QPainter& p) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 1.5, 13, 9.5), 2, 2);
    bubble.moveTo(4, 11);
    bubble.lineTo(4, 14.5);
    bubble.lineTo(8, 11);
    // The tail meets the bubble along y = 11; merging the two shapes keeps that shared edge from
    // being stroked across the tail's mouth.
    p.drawPath(bubble.simplified());
    p.drawLine(QPointF(4.5, 5), QPointF(11.5, 5));
    p.drawLine(QPointF(4.5, 7.5), QPointF(9.5, 7.5));
}

const std::map<std::string, Drawing>& drawings() {
    static const std::map<std::string, Drawing> byName = {
        {"cmdPatientSearch", magnifier},
        {"cmdValidatePatient", check},
        {"cmdOpenPatient", person},
        {"cmdPatientPhoto", camera},
        {"cmdCalendar", calendar},
        {"cmdPrintSuperbill", printer},
        {"cmdQuickScan", [](QPainter& p) { scanner(p, {}); }},
        {"cmdQuickScanI1", [](QPainter& p) { scanner(p, QStringLiteral("1")); }},
        {"cmdQuickScanI2", [](QPainter& p) { scanner(p, QStringLiteral("2")); }},
        {"cmdTasking", envelope},
        {"cmdLegend", legend},
        {"cmdCommentQuickComment", comment},
        {"cmdChiefComplainQuickComment", comment},
    };
    return byName;
}

}  // namespace

QIcon ButtonIcons::icon(const std::string& buttonName) {
    const auto& all = drawings();
    const auto it = all.find(buttonName);
    return it == all.end() ? QIcon() : draw(it->second);
}

}  // namespace ebron::qt
