/*
 * Paints a day view from its model, its computed geometry and an overlay of passing states such as
 * focus, a pending slot range or a dragged ghost. The paint() method works from back to front:
 * rows, ruler, appointment boxes, the line for the current time, the ghost, the caption, the frame
 * and at last a veil if the view is disabled. Rows, ruler cells and boxes outside the painter's
 * clip are skipped. Fonts are registered with the TextCache passed in, which returns the ids used
 * to measure and draw text.
 */
#include "qt/DayViewPainter.h"

#include <QDate>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <array>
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
// The two fills below are translucent, so a row's own colour shows through, and a row that is both
// selected and pending gets both tints.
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

// Lines and outlines one pixel wide are filled, not stroked: the raster engine strokes pixel by
// pixel and hands long strokes to its thread pool, while a filled rectangle is one fill.
void hLine(QPainter& p, int x1, int x2, int y, const QColor& color) {
    // Both ends are included: x1 = 3 and x2 = 7 fill five pixels. The vertical line counts the
    // same way.
    p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), color);
}

void vLine(QPainter& p, int x, int y1, int y2, const QColor& color) {
    p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), color);
}

/// The pixels a one-pixel pen draws for drawRect(r.adjusted(0, 0, -1, -1)): r's edge.
void outline(QPainter& p, const QRect& r, const QColor& color) {
    hLine(p, r.left(), r.right(), r.top(), color);
    hLine(p, r.left(), r.right(), r.bottom(), color);
    vLine(p, r.left(), r.top(), r.bottom(), color);
    vLine(p, r.right(), r.top(), r.bottom(), color);
}

// Takes an hour from 0 to 23 and does not check it. Hour 0 gives "12 AM", 12 gives "12 PM" and 15
// gives "3 PM". The labels are made once, at the first call, and returned by reference.
const QString& hourLabel(int hour) {
    static const std::array<QString, 24> labels = [] {
        std::array<QString, 24> l;
        for (int h = 0; h < 24; ++h)
            l[static_cast<std::size_t>(h)] =
                QStringLiteral("%1 %2")
                    .arg(h % 12 == 0 ? 12 : h % 12)
                    .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        return l;
    }();
    return labels[static_cast<std::size_t>(hour)];
}

const QString& minuteLabel(int minute) {
    static const std::array<QString, 60> labels = [] {
        std::array<QString, 60> l;
        for (int m = 0; m < 60; ++m)
            l[static_cast<std::size_t>(m)] = QStringLiteral(":%1").arg(m, 2, 10, QLatin1Char('0'));
        return l;
    }();
    return labels[static_cast<std::size_t>(minute)];
}

/// Dark text on light colours, white on dark ones.
QColor textOn(const QColor& back) {
    // Weighted brightness from 0 to 255. The accent colour 47, 111, 214 comes to 103 and gets
    // white text; pure yellow comes to 225 and gets dark text.
    const int luminance = (back.red() * 299 + back.green() * 587 + back.blue() * 114) / 1000;
    return luminance >= 140 ? QColor(0x1B, 0x1F, 0x24) : QColor(Qt::white);
}

// Tries the formats from longest to shortest and takes the first that fits the width. If none
// fits, the shortest is returned all the same and is wider than asked for. The C locale keeps the
// names English whatever the system's language.
QString captionFor(vb::DateTime date, TextCache& texts, int font, int width) {
    const QDate d(date.year(), date.month(), date.day());
    const QLocale c = QLocale::c();
    for (const QString& format :
         {QStringLiteral("dddd, MMMM d, yyyy"), QStringLiteral("ddd, MMM d, yyyy"),
          QStringLiteral("ddd M/d/yyyy"), QStringLiteral("ddd M/d"), QStringLiteral("M/d")}) {
        const QString text = c.toString(d, format);
        if (texts.advance(text, font) <= width) return text;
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
    hLine(p, r.left(), r.right(), r.bottom(), border);
    // The bar for today is two pixels high and covers the border line just drawn in the caption's
    // last row.
    if (overlay.today) p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), accent);

    const bool buttons = DayViewPainter::showsDayButtons(model, g);
    QRect textRect = r.adjusted(4, 0, -4, 0);
    if (buttons) {
        p.setPen(rulerText);
        const int arrows = texts.font(pixelFont(p.font(), 14, true));
        texts.draw(p, DayViewPainter::previousDayButton(g), Qt::AlignCenter,
                   QStringLiteral("\u2039"), arrows);
        texts.draw(p, DayViewPainter::nextDayButton(g), Qt::AlignCenter, QStringLiteral("\u203A"),
                   arrows);
        // Keeps the date clear of the arrows. A caption 120 pixels wide leaves 112 after the
        // margins and 80 between the buttons.
        textRect.adjust(buttonWidth, 0, -buttonWidth, 0);
    }
    const int font = texts.font(pixelFont(p.font(), 12, true));
    p.setPen(overlay.today ? accent : captionText);
    texts.draw(p, textRect, Qt::AlignCenter,
               captionFor(model.currentDate(), texts, font, textRect.width()), font);
}

void paintRuler(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
                const QRect& clip, TextCache& texts) {
    const QRect r = toQRect(g.ruler);
    if (r.isEmpty() || !r.intersects(clip)) return;
    p.fillRect(r, rulerBack);
    const int interval = model.intervalMinutes();
    const int hourFont = texts.font(pixelFont(p.font(), 11, true));
    const int minorFont = texts.font(pixelFont(p.font(), 9, false));
    std::vector<QLine> ticks;
    for (const auto& row : g.rows) {
        const QRect cell(r.x(), row.rect.y, r.width(), row.rect.height);
        if (!cell.intersects(clip)) continue;
        // With 15-minute slots, row 32 starts at minute 480 and is labelled "8 AM", while row 33
        // gets ":15".
        const int minute = row.index * interval;
        if (minute % 60 == 0) {
            ticks.emplace_back(r.x() + 4, cell.y(), r.right(), cell.y());
            p.setPen(rulerText);
            texts.draw(p, cell.adjusted(0, 2, -6, 0), Qt::AlignRight | Qt::AlignTop,
                       hourLabel(minute / 60), hourFont);
        } else if (g.rowHeight >= 12) {
            // Between the hours a tick is only six pixels long, and rows lower than 12 pixels get
            // neither tick nor minute label.
            ticks.emplace_back(r.right() - 5, cell.y(), r.right(), cell.y());
            p.setPen(rulerMinor);
            texts.draw(p, cell.adjusted(0, 2, -6, 0), Qt::AlignRight | Qt::AlignTop,
                       minuteLabel(minute % 60), minorFont);
        }
    }
    for (const QLine& tick : ticks) hLine(p, tick.x1(), tick.x2(), tick.y1(), slotLine);
    // Drawn after the ticks because they run into the ruler's last column, which belongs to the
    // border.
    vLine(p, r.right(), r.top(), r.bottom(), border);
}

void paintRows(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
               const DayViewPainter::Overlay& overlay, const QRect& clip) {
    const int interval = model.intervalMinutes();
    // Neighbouring rows of one colour are filled together, then every row's tints and top line.
    QRect run;
    std::int32_t runColor = 0;
    for (const auto& row : g.rows) {
        const QRect cell = toQRect(row.rect);
        if (!cell.intersects(clip)) continue;
        // A row joins the run only if it has the same colour, the same left edge and width, and
        // starts right below it: a run ending at pixel 39 takes a row starting at 40.
        if (!run.isNull() && row.color == runColor && cell.left() == run.left() &&
            cell.width() == run.width() && cell.top() == run.bottom() + 1) {
            run.setBottom(cell.bottom());
            continue;
        }
        if (!run.isNull()) p.fillRect(run, fromVbColor(runColor));
        run = cell;
        runColor = row.color;
    }
    // The loop fills a run only when the next one starts, so the last run is still waiting here.
    if (!run.isNull()) p.fillRect(run, fromVbColor(runColor));
    // Tints and lines need a second pass: a run is filled after its rows have been visited, and
    // would cover whatever had been drawn on them in the first.
    for (const auto& row : g.rows) {
        const QRect cell = toQRect(row.rect);
        if (!cell.intersects(clip)) continue;
        if (row.selected) p.fillRect(cell, selectionFill);
        // Both ends of the pending range belong to it.
        if (overlay.pendingSlots && row.index >= overlay.pendingSlots->first &&
            row.index <= overlay.pendingSlots->second)
            p.fillRect(cell, pendingFill);
        hLine(p, cell.left(), cell.right(), cell.top(),
              (row.index * interval) % 60 == 0 ? hourLine : slotLine);
    }
}

void paintBoxes(QPainter& p, const DayViewGeometry& g, const QRect& clip, TextCache& texts) {
    const QRect area(rowsLeft(g), rowsTop(g), g.width - rowsLeft(g), g.height - rowsTop(g));
    const QRect visible = area.intersected(clip);
    if (visible.isEmpty()) return;
    p.save();
    // Keeps boxes that reach past the row area off the ruler and caption. The clip is narrowed,
    // not replaced, so the caller's own clip still holds.
    p.setClipRect(visible, Qt::IntersectClip);
    const QFont titleFont = pixelFont(p.font(), 11, true);
    const QFont timeFont = pixelFont(p.font(), 10, false);
    const int titleId = texts.font(titleFont);
    const int timeId = texts.font(timeFont);
    const int titleLine = texts.lineHeight(titleId);
    const int timeLine = texts.lineHeight(timeId);
    // Appointments share a few status colours; each colour's edge is worked out once a paint.
    std::vector<std::pair<std::int32_t, QColor>> edges;
    for (const auto& box : g.boxes) {
        // Leaves one pixel free at the left, right and bottom so that neighbouring boxes do not
        // touch; a box too narrow for that is still shown one pixel wide.
        QRect r = toQRect(box.rect).adjusted(1, 0, -1, -1);
        if (r.width() < 1) r.setWidth(1);
        if (!r.intersects(visible)) continue;
        const auto& a = *box.appointment;
        const QColor fill = fromVbColor(a.color());
        // The edge colour outlines the box and makes a stripe four pixels wide at its left.
        auto known = std::find_if(edges.begin(), edges.end(),
                                  [&](const auto& e) { return e.first == a.color(); });
        if (known == edges.end())
            known = edges.insert(edges.end(),
                                 {a.color(), fill.darker(fill.lightness() > 200 ? 135 : 160)});
        // The reference points into the vector and is good only until the next insertion, which
        // can come no sooner than the next box.
        const QColor& edge = known->second;
        p.fillRect(r, edge);
        // The fill leaves four pixels of the edge colour at the left and one on the other sides. A
        // box with no room for it shows the edge colour alone.
        const QRect inside = r.adjusted(4, 1, -1, -1);
        if (inside.width() > 0 && inside.height() > 0) p.fillRect(inside, fill);
        if (a.selected()) {
            p.setPen(QPen(selectedBox, 2));
            p.setBrush(Qt::NoBrush);
            // Moved in by one pixel so that the two-pixel pen stays within the box and is not
            // drawn over its neighbours.
            p.drawRect(r.adjusted(1, 1, -1, -1));
            const int cx = r.center().x();
            p.fillRect(QRect(cx - 4, r.top(), 8, 3), selectedBox);
            p.fillRect(QRect(cx - 4, r.bottom() - 2, 8, 3), selectedBox);
        }

        const QRect text = r.adjusted(7, 2, -3, -1);
        // Text needs a box of at least 18 by 12 pixels, counting the margins taken off above;
        // smaller ones show colour only.
        if (text.width() < 6 || text.height() < 8) continue;
        const QColor ink = textOn(fill);
        p.setPen(ink);
        texts.draw(p, text, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(a.description()),
                   titleId, text.width());
        if (text.height() >= titleLine + timeLine) {
            const int startMinute = static_cast<int>(
                vb::DateTime::minutesBetween(a.startDateTime().datePart(), a.startDateTime()));
            // Counted from midnight of the start day, so an appointment that ends after midnight
            // goes past 1440. An end at minute 1470 is shown by timeText() as "12:30 AM".
            const int endMinute = static_cast<int>(
                vb::DateTime::minutesBetween(a.startDateTime().datePart(), a.endDateTime()));
            const QString times = DayViewPainter::timeText(startMinute) +
                                  QStringLiteral(" \u2013 ") + DayViewPainter::timeText(endMinute);
            QColor soft = ink;
            soft.setAlpha(190);
            p.setPen(soft);
            texts.draw(p, text.adjusted(0, titleLine, 0, 0), Qt::AlignLeft | Qt::AlignTop, times,
                       timeId, text.width());
        }
    }
    p.restore();
}

void paintNow(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
              int nowMinute) {
    const int interval = model.intervalMinutes();
    for (const auto& row : g.rows) {
        if (row.index != nowMinute / interval) continue;
        // Multiplies before dividing so that whole numbers keep the fraction. With 30-minute rows
        // 20 pixels high, minute 615 falls in row 20, 15 minutes in, and the line lies 10 pixels
        // below the row's top. If that row is not in the geometry, nothing is drawn.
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
    // The caller must have checked that a ghost is set.
    const QRect r = *overlay.ghost;
    p.save();
    p.fillRect(r, QColor(0x2F, 0x6F, 0xD6, 55));
    p.setPen(QPen(accent, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!overlay.ghostText.isEmpty()) {
        const int font = texts.font(pixelFont(p.font(), 11, true));
        p.setPen(accent.darker(130));
        // The width given, nine less than the ghost's, matches the margins of six at the left and
        // three at the right.
        texts.draw(p, r.adjusted(6, 2, -3, 0), Qt::AlignLeft | Qt::AlignTop, overlay.ghostText,
                   font, r.width() - 9);
    }
    p.restore();
}

}  // namespace

void DayViewPainter::paint(QPainter& p, const components::DayView& model, const DayViewGeometry& g,
                           const Overlay& overlay, TextCache& texts) {
    const QRect whole(0, 0, g.width, g.height);
    // Rounded outwards, so a pixel that is only partly inside the clip is painted too. Without a
    // clip the whole view is painted.
    const QRect clip = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() & whole : whole;
    if (clip.isEmpty()) return;
    // The rows, ruler and caption cover the rest; only what lies below the last row is bare.
    const int rowsBottom =
        g.rows.empty() ? rowsTop(g) : g.rows.back().rect.y + g.rows.back().rect.height;
    if (rowsBottom < g.height)
        p.fillRect(QRect(0, rowsBottom, g.width, g.height - rowsBottom) & clip, Qt::white);
    // The order matters from here on. The time line's dot reaches four pixels into the ruler and
    // so must follow it, and the caption comes after the ghost and the time line to cover whatever
    // of them extends into it.
    paintRows(p, model, g, overlay, clip);
    paintRuler(p, model, g, clip, texts);
    paintBoxes(p, g, clip, texts);
    if (overlay.nowMinute && *overlay.nowMinute >= 0 && *overlay.nowMinute < minutesPerDay)
        paintNow(p, model, g, *overlay.nowMinute);
    if (overlay.ghost) paintGhost(p, overlay, texts);
    paintCaption(p, model, g, overlay, texts);
    outline(p, whole, overlay.focused ? accent : border);
    // A translucent grey over everything, frame included, so it has to come last.
    if (!overlay.enabled) p.fillRect(whole, QColor(0xF0, 0xF0, 0xF0, 120));
}

bool DayViewPainter::showsDayButtons(const components::DayView& model, const DayViewGeometry& g) {
    // A week view's days move with their week, not one by one.
    return model.weekPosition() < 0 && g.caption.width >= 4 * buttonWidth + 24;
}

// Gives the place of the button whether or not it is shown; showsDayButtons() tells that. In a
// caption 200 pixels wide starting at 0, this button starts at x = 2 and the next-day button at
// 182, each two pixels from its end.
QRect DayViewPainter::previousDayButton(const DayViewGeometry& g) {
    return {g.caption.x + 2, g.caption.y, buttonWidth, g.caption.height};
}

QRect DayViewPainter::nextDayButton(const DayViewGeometry& g) {
    return {g.caption.x + g.caption.width - buttonWidth - 2, g.caption.y, buttonWidth,
            g.caption.height};
}

// Looks the text up in a table of all 1440 minutes, built at the first call, so that painting many
// boxes does not format the same times again.
QString DayViewPainter::timeText(int minuteOfDay) {
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        t.reserve(minutesPerDay);
        for (int minute = 0; minute < minutesPerDay; ++minute) {
            const int hour = minute / 60;
            const int twelve = hour % 12 == 0 ? 12 : hour % 12;
            t.push_back(QStringLiteral("%1:%2 %3")
                            .arg(twelve)
                            .arg(minute % 60, 2, 10, QLatin1Char('0'))
                            .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM")));
        }
        return t;
    }();
    // Brings any minute into the day, before midnight as well as after: C++ gives -30 % 1440 as
    // -30, the addition makes it 1410, and the text is "11:30 PM".
    const int minute = ((minuteOfDay % minutesPerDay) + minutesPerDay) % minutesPerDay;
    return texts[static_cast<std::size_t>(minute)];
}

}  // namespace ebron::qt
