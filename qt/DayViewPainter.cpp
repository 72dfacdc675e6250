#include "qt/DayViewPainter.h"

#include <QDate>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <vector>

#include "qt/TextCache.h"
#include "qt/VbColor.h"

namespace ebron::qt {

namespace {

using components::DayViewGeometry;

const QColor border(0xB7, 0xC1, 0xCC);
const QColor rulerBack(0xF4, 0xF6, 0xF9);
const QColor rulerText(0x4A, 0x57, 0x66);
const QColor rulerMinor(0x8A, 0x96, 0xA3);
const QColor hourLine(0xA9, 0xB5, 0xC2);
const QColor slotLine(0xDC, 0xE2, 0xE9);
const QColor captionText(0x1F, 0x2D, 0x3D);
const QColor accent(0x2F, 0x6F, 0xD6);
const QColor selectionFill(0x2F, 0x6F, 0xD6, 95);
const QColor pendingFill(0x2F, 0x6F, 0xD6, 60);
const QColor selectedBox(0x1A, 0x56, 0xC4);
const QColor nowLine(0xE0, 0x41, 0x3A);
constexpr int buttonWidth = 16;
constexpr int minutesPerDay = 1440;

QFont pixelFont(const QFont& base, int pixels, bool bold) {
    QFont f = base;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

int rowsTop(const DayViewGeometry& g) {
    return g.caption.y + g.caption.height;
}

int rowsLeft(const DayViewGeometry& g) {
    return g.ruler.x + g.ruler.width;
}

QRect toQRect(const components::PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

/// Dark text on light colours, white on dark ones.
QColor textOn(const QColor& back) {
    const int luminance = (back.red() * 299 + back.green() * 587 + back.blue() * 114) / 1000;
    return luminance >= 140 ? QColor(0x1B, 0x1F, 0x24) : QColor(Qt::white);
}

QString captionFor(vb::DateTime date, const QFontMetrics& fm, int width) {
    const QDate d(date.year(), date.month(), date.day());
    const QLocale c = QLocale::c();
    for (const QString& format :
         {QStringLiteral("dddd, MMMM d, yyyy"), QStringLiteral("ddd, MMM d, yyyy"),
          QStringLiteral("ddd M/d/yyyy"), QStringLiteral("ddd M/d"), QStringLiteral("M/d")}) {
        const QString text = c.toString(d, format);
        if (fm.horizontalAdvance(text) <= width) return text;
    }
    return c.toString(d, QStringLiteral("M/d"));
}

void paintCaption(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
                  const DayViewPainter::Overlay& overlay, TextCache& texts) {
    const QRect r = toQRect(g.caption);
    if (r.isEmpty()) return;
    QLinearGradient back(r.topLeft(), r.bottomLeft());
    back.setColorAt(0, QColor(0xF7, 0xF9, 0xFC));
    back.setColorAt(1, QColor(0xE3, 0xE9, 0xF1));
    p.fillRect(r, back);
    p.setPen(border);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (overlay.today) p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), accent);

    const bool buttons = DayViewPainter::showsDayButtons(model, g);
    QRect textRect = r.adjusted(4, 0, -4, 0);
    if (buttons) {
        p.setPen(rulerText);
        const QFont arrows = pixelFont(p.font(), 14, true);
        texts.draw(p, DayViewPainter::previousDayButton(g), Qt::AlignCenter,
                   QStringLiteral("\u2039"), arrows);
        texts.draw(p, DayViewPainter::nextDayButton(g), Qt::AlignCenter, QStringLiteral("\u203A"),
                   arrows);
        textRect.adjust(buttonWidth, 0, -buttonWidth, 0);
    }
    const QFont font = pixelFont(p.font(), 12, true);
    p.setPen(overlay.today ? accent : captionText);
    texts.draw(p, textRect, Qt::AlignCenter,
               captionFor(model.currentDate(), QFontMetrics(font), textRect.width()), font);
}

void paintRuler(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
                const QRect& clip, TextCache& texts) {
    const QRect r = toQRect(g.ruler);
    if (r.isEmpty() || !r.intersects(clip)) return;
    p.fillRect(r, rulerBack);
    const int interval = model.intervalMinutes();
    const QFont hourFont = pixelFont(p.font(), 11, true);
    const QFont minorFont = pixelFont(p.font(), 9, false);
    std::vector<QLine> ticks;
    for (const auto& row : g.rows) {
        const QRect cell(r.x(), row.rect.y, r.width(), row.rect.height);
        if (!cell.intersects(clip)) continue;
        const int minute = row.index * interval;
        if (minute % 60 == 0) {
            ticks.emplace_back(r.x() + 4, cell.y(), r.right(), cell.y());
            p.setPen(rulerText);
            const int hour = minute / 60;
            texts.draw(p, cell.adjusted(0, 2, -6, 0), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("%1 %2")
                           .arg(hour % 12 == 0 ? 12 : hour % 12)
                           .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM")),
                       hourFont);
        } else if (g.rowHeight >= 12) {
            ticks.emplace_back(r.right() - 5, cell.y(), r.right(), cell.y());
            p.setPen(rulerMinor);
            texts.draw(p, cell.adjusted(0, 2, -6, 0), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral(":%1").arg(minute % 60, 2, 10, QLatin1Char('0')), minorFont);
        }
    }
    p.setPen(slotLine);
    p.drawLines(ticks.data(), static_cast<int>(ticks.size()));
    p.setPen(border);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

void paintRows(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
               const DayViewPainter::Overlay& overlay, const QRect& clip) {
    const int interval = model.intervalMinutes();
    std::vector<QLine> hours;
    std::vector<QLine> slotLines;
    for (const auto& row : g.rows) {
        const QRect cell = toQRect(row.rect);
        if (!cell.intersects(clip)) continue;
        p.fillRect(cell, fromVbColor(row.color));
        if (row.selected) p.fillRect(cell, selectionFill);
        if (overlay.pendingSlots && row.index >= overlay.pendingSlots->first &&
            row.index <= overlay.pendingSlots->second)
            p.fillRect(cell, pendingFill);
        const QLine top(cell.left(), cell.top(), cell.right(), cell.top());
        ((row.index * interval) % 60 == 0 ? hours : slotLines).push_back(top);
    }
    p.setPen(slotLine);
    p.drawLines(slotLines.data(), static_cast<int>(slotLines.size()));
    p.setPen(hourLine);
    p.drawLines(hours.data(), static_cast<int>(hours.size()));
}

void paintBoxes(QPainter& p, const DayViewGeometry& g, const QRect& clip, TextCache& texts) {
    const QRect area(rowsLeft(g), rowsTop(g), g.width - rowsLeft(g), g.height - rowsTop(g));
    const QRect visible = area.intersected(clip);
    if (visible.isEmpty()) return;
    p.save();
    p.setClipRect(visible, Qt::IntersectClip);
    const QFont titleFont = pixelFont(p.font(), 11, true);
    const QFont timeFont = pixelFont(p.font(), 10, false);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics timeMetrics(timeFont);
    const int titleLine = titleMetrics.height();
    const int timeLine = timeMetrics.height();
    for (const auto& box : g.boxes) {
        QRect r = toQRect(box.rect).adjusted(1, 0, -1, -1);
        if (r.width() < 1) r.setWidth(1);
        if (!r.intersects(visible)) continue;
        const auto& a = *box.appointment;
        const QColor fill = fromVbColor(a.color());
        p.fillRect(r, fill);
        const QColor edge = fill.darker(fill.lightness() > 200 ? 135 : 160);
        p.fillRect(QRect(r.x(), r.y(), std::min(4, r.width()), r.height()), edge);
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (a.selected()) {
            p.setPen(QPen(selectedBox, 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
            const int cx = r.center().x();
            p.fillRect(QRect(cx - 4, r.top(), 8, 3), selectedBox);
            p.fillRect(QRect(cx - 4, r.bottom() - 2, 8, 3), selectedBox);
        }

        const QRect text = r.adjusted(7, 2, -3, -1);
        if (text.width() < 6 || text.height() < 8) continue;
        const QColor ink = textOn(fill);
        p.setPen(ink);
        texts.draw(p, text, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(a.description()),
                   titleFont, text.width());
        if (text.height() >= titleLine + timeLine) {
            const int startMinute = static_cast<int>(
                vb::DateTime::minutesBetween(a.startDateTime().datePart(), a.startDateTime()));
            const int endMinute = static_cast<int>(
                vb::DateTime::minutesBetween(a.startDateTime().datePart(), a.endDateTime()));
            const QString times = DayViewPainter::timeText(startMinute) +
                                  QStringLiteral(" \u2013 ") + DayViewPainter::timeText(endMinute);
            QColor soft = ink;
            soft.setAlpha(190);
            p.setPen(soft);
            texts.draw(p, text.adjusted(0, titleLine, 0, 0), Qt::AlignLeft | Qt::AlignTop, times,
                       timeFont, text.width());
        }
    }
    p.restore();
}

void paintNow(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
              int nowMinute) {
    const int interval = model.intervalMinutes();
    for (const auto& row : g.rows) {
        if (row.index != nowMinute / interval) continue;
        const int y = row.rect.y + (nowMinute % interval) * row.rect.height / interval;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(nowLine, 2));
        p.drawLine(rowsLeft(g), y, g.width, y);
        p.setPen(Qt::NoPen);
        p.setBrush(nowLine);
        p.drawEllipse(QPoint(rowsLeft(g), y), 4, 4);
        p.restore();
        return;
    }
}

void paintGhost(QPainter& p, const DayViewPainter::Overlay& overlay, TextCache& texts) {
    const QRect r = *overlay.ghost;
    p.save();
    p.fillRect(r, QColor(0x2F, 0x6F, 0xD6, 55));
    p.setPen(QPen(accent, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!overlay.ghostText.isEmpty()) {
        const QFont font = pixelFont(p.font(), 11, true);
        p.setPen(accent.darker(130));
        texts.draw(p, r.adjusted(6, 2, -3, 0), Qt::AlignLeft | Qt::AlignTop, overlay.ghostText,
                   font, r.width() - 9);
    }
    p.restore();
}

}  // namespace

void DayViewPainter::paint(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
                           const Overlay& overlay, TextCache& texts) {
    const QRect whole(0, 0, g.width, g.height);
    const QRect clip = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() & whole : whole;
    if (clip.isEmpty()) return;
    // The rows, ruler and caption cover the rest; only what lies below the last row is bare.
    const int rowsBottom =
        g.rows.empty() ? rowsTop(g) : g.rows.back().rect.y + g.rows.back().rect.height;
    if (rowsBottom < g.height)
        p.fillRect(QRect(0, rowsBottom, g.width, g.height - rowsBottom) & clip, Qt::white);
    paintRows(p, model, g, overlay, clip);
    paintRuler(p, model, g, clip, texts);
    paintBoxes(p, g, clip, texts);
    if (overlay.nowMinute && *overlay.nowMinute >= 0 && *overlay.nowMinute < minutesPerDay)
        paintNow(p, model, g, *overlay.nowMinute);
    if (overlay.ghost) paintGhost(p, overlay, texts);
    paintCaption(p, model, g, overlay, texts);
    p.setPen(overlay.focused ? accent : border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(whole.adjusted(0, 0, -1, -1));
    if (!overlay.enabled) p.fillRect(whole, QColor(0xF0, 0xF0, 0xF0, 120));
}

bool DayViewPainter::showsDayButtons(const components::DayView& model, const DayViewGeometry& g) {
    // A week view's days move with their week, not one by one.
    return model.weekPosition() < 0 && g.caption.width >= 4 * buttonWidth + 24;
}

QRect DayViewPainter::previousDayButton(const DayViewGeometry& g) {
    return {g.caption.x + 2, g.caption.y, buttonWidth, g.caption.height};
}

QRect DayViewPainter::nextDayButton(const DayViewGeometry& g) {
    return {g.caption.x + g.caption.width - buttonWidth - 2, g.caption.y, buttonWidth,
            g.caption.height};
}

QString DayViewPainter::timeText(int minuteOfDay) {
    const int minute = ((minuteOfDay % minutesPerDay) + minutesPerDay) % minutesPerDay;
    const int hour = minute / 60;
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve)
        .arg(minute % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace ebron::qt
