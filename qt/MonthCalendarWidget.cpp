/*
 * Draws a month as a grid of 42 days and turns mouse and wheel input into calls on the model.
 * Drawing and hit testing both take their rectangles from layout() and their first date from
 * firstShownDay(), so a click lands on the day that is seen. A change of the model comes back
 * through the binding, which invalidates the cached picture and asks for a repaint. State the
 * model doesn't announce is compared at each paint instead.
 */
#include "qt/MonthCalendarWidget.h"

#include <QDate>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace ebron::qt {

namespace {
const QColor accent(0x2F, 0x6F, 0xD6);
const QColor ink(0x1F, 0x2D, 0x3D);
const QColor faint(0xA3, 0xAD, 0xB8);
const QColor border(0xB7, 0xC1, 0xCC);
constexpr int rows = 8;  // header, weekday names, six weeks
}  // namespace

MonthCalendarWidget::MonthCalendarWidget(components::MonthCalendar& model, QWidget* parent)
    : QWidget(parent), model_(model), binding_(model, *this, [this] {
          // Invalidate as well as update: a repaint alone could show the cached pixels of the old
          // state.
          picture_.invalidate();
          update();
      }) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, which holds because draw() starts by filling the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    binding_.refresh();
}

MonthCalendarWidget::Layout MonthCalendarWidget::layout() const {
    Layout l;
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal rowHeight = r.height() / rows;
    l.header = QRectF(r.left(), r.top(), r.width(), rowHeight * 1.15);
    l.previous =
        QRectF(l.header.left(), l.header.top(), l.header.height() * 1.2, l.header.height());
    l.next = QRectF(l.header.right() - l.previous.width(), l.header.top(), l.previous.width(),
                    l.header.height());
    l.weekdays = QRectF(r.left(), l.header.bottom(), r.width(), rowHeight * 0.85);
    l.days = QRectF(r.left(), l.weekdays.bottom(), r.width(), r.bottom() - l.weekdays.bottom());
    l.cellWidth = r.width() / 7;
    l.cellHeight = l.days.height() / 6;
    return l;
}

// weekday() counts from Sunday = 1. A month that starts on a Wednesday (4) goes back three days,
// and one that starts on a Sunday goes back none.
vb::DateTime MonthCalendarWidget::firstShownDay() const {
    const vb::DateTime first = model_.month();
    return first.addDays(-(first.weekday() - 1));
}

std::optional<vb::DateTime> MonthCalendarWidget::dateAt(const QPoint& pos) const {
    const Layout l = layout();
    // A widget too small for its cells has no dates, and the test also keeps the divisions below
    // from dividing by zero.
    if (!l.days.contains(pos) || l.cellWidth <= 0 || l.cellHeight <= 0) return std::nullopt;
    // QRectF counts its right and bottom edges as inside, so a point exactly there would give
    // column 7 or row 6 without the clamp.
    const int col = std::clamp(static_cast<int>((pos.x() - l.days.left()) / l.cellWidth), 0, 6);
    const int row = std::clamp(static_cast<int>((pos.y() - l.days.top()) / l.cellHeight), 0, 5);
    return firstShownDay().addDays(row * 7 + col);
}

std::optional<QPoint> MonthCalendarWidget::pointOf(vb::DateTime date) const {
    // The inverse of dateAt(): 17 days after the first cell is row 2, column 3, and the half added
    // to each gives the cell's centre. Days of the neighbouring months count as shown if they fall
    // within the 42 cells.
    const auto offset = vb::DateTime::daysBetween(firstShownDay(), date.datePart());
    if (offset < 0 || offset >= 42) return std::nullopt;
    const Layout l = layout();
    const qreal x = l.days.left() + (static_cast<qreal>(offset % 7) + 0.5) * l.cellWidth;
    const qreal y = l.days.top() + (static_cast<qreal>(offset / 7) + 0.5) * l.cellHeight;
    return QPointF(x, y).toPoint();
}

void MonthCalendarWidget::paintEvent(QPaintEvent*) {
    // The date can change at midnight without any notice from the model, so it is read afresh for
    // each paint and passed on to draw().
    const Pictured now{model_.surface().platform().today(), isEnabled(), hasFocus()};
    if (now != pictured_) {
        picture_.invalidate();
        pictured_ = now;
    }
    // The painter is made inside the callback because the cache opens one of its own on the widget
    // first and closes it before calling back; a widget can't have two active at once.
    picture_.paint(*this, [&] {
        QPainter p(this);
        draw(p, now.today);
    });
}

void MonthCalendarWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange)
        picture_.invalidate();
    QWidget::changeEvent(event);
}

void MonthCalendarWidget::hideEvent(QHideEvent* event) {
    picture_.release();
    QWidget::hideEvent(event);
}

void MonthCalendarWidget::draw(QPainter& p, vb::DateTime today) {
    p.fillRect(rect(), Qt::white);
    const Layout l = layout();
    // The text follows the cell height within 7 to 13 pixels: a cell 20 high gives 12.
    const int fontPixels = std::clamp(static_cast<int>(l.cellHeight * 0.62), 7, 13);
    QFont font = p.font();
    font.setPixelSize(fontPixels);

    // Header: the month and the buttons beside it.
    p.fillRect(l.header, QColor(0xE9, 0xEE, 0xF5));
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(ink);
    const vb::DateTime month = model_.month();
    const QDate first(month.year(), month.month(), 1);
    p.drawText(l.header, Qt::AlignCenter,
               QLocale::c().toString(first, QStringLiteral("MMMM yyyy")));
    p.drawText(l.previous, Qt::AlignCenter, QStringLiteral("\u2039"));
    p.drawText(l.next, Qt::AlignCenter, QStringLiteral("\u203A"));

    // Weekday initials, Sunday first.
    QFont small = font;
    small.setPixelSize(std::max(7, fontPixels - 1));
    p.setFont(small);
    p.setPen(faint);
    static const char* const initials[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int col = 0; col < 7; ++col)
        p.drawText(QRectF(l.weekdays.left() + col * l.cellWidth, l.weekdays.top(), l.cellWidth,
                          l.weekdays.height()),
                   Qt::AlignCenter, QString::fromLatin1(initials[col]));

    const vb::DateTime picked = model_.value();
    vb::DateTime day = firstShownDay();
    p.setRenderHint(QPainter::Antialiasing);
    for (int cell = 0; cell < 42; ++cell, day = day.addDays(1)) {
        const QRectF r(l.days.left() + (cell % 7) * l.cellWidth,
                       l.days.top() + (cell / 7) * l.cellHeight, l.cellWidth, l.cellHeight);
        const qreal d = std::min(r.width(), r.height()) - 1;
        const QRectF dot(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        // Comparing the month number is enough, since 42 days can't reach the same month of
        // another year.
        const bool inMonth = day.month() == month.month();
        const bool marked = model_.dateMarked(day);
        if (day == picked) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(dot, d / 4, d / 4);
        }
        // Drawn after the fill, so that a picked date that is also today shows both.
        if (day == today) {
            p.setPen(QPen(QColor(0xE0, 0x41, 0x3A), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(dot, d / 4, d / 4);
        }
        QFont f = font;
        f.setBold(marked);
        p.setFont(f);
        p.setPen(day == picked ? QColor(Qt::white) : inMonth ? ink : faint);
        p.drawText(r, Qt::AlignCenter, QString::number(day.day()));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(hasFocus() ? accent : border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // A translucent veil greys what is already drawn, so it has to come last.
    if (!isEnabled()) p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0, 120));
}

void MonthCalendarWidget::showMonthAfter(int months) {
    const vb::DateTime m = model_.month();
    // January less one passes month 0 and December plus one passes 13, so this relies on
    // fromDate() to carry them into the neighbouring year.
    model_.surface().userAction(
        [&] { model_.showMonth(vb::DateTime::fromDate(m.year(), m.month() + months, 1)); });
}

void MonthCalendarWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    const Layout l = layout();
    if (l.previous.contains(pos)) {
        showMonthAfter(-1);
    } else if (l.next.contains(pos)) {
        showMonthAfter(1);
    } else if (const auto date = dateAt(pos)) {
        model_.userPick(*date);
    }
}

void MonthCalendarWidget::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units. Turning two notches away from the user gives 240, so two
    // steps, and the sign is reversed to show earlier months.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) showMonthAfter(-steps);
    event->accept();
}

}  // namespace ebron::qt
