/*
 * Turns mouse, wheel and key input into user operations on a day view model, and paints that model
 * from its geometry through a cached picture. A press picks a gesture, moves update its slots,
 * drop or resized edge, and the release ends the gesture before handing the result to the model.
 * The binding's callback, showModel, invalidates the picture and sets the scroll bar, while a flag
 * keeps the bar from scrolling the model in turn. Passing state such as focus, ghost and pending
 * slots travels in an overlay, and a changed overlay also invalidates the picture.
 */
#include "qt/DayViewWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTime>
#include <QWheelEvent>
#include <algorithm>

#include "qt/CachedScrollBar.h"
#include "qt/KeyCode.h"
#include "qt/QtPlatform.h"

namespace ebron::qt {

namespace {

using components::DayViewGeometry;
using vb::DateTime;

constexpr int edgeZone = 5;       // pixels at a box's top and bottom that grab the edge
constexpr int dragThreshold = 4;  // pixels before a press on a box becomes a move
constexpr int scrollBarWidth = 10;
constexpr int wheelRows = 3;

int rowsTop(const DayViewGeometry& g) {
    return g.caption.y + g.caption.height;
}

// Counts whole rows below the caption: with height 430, rows from 20 and a row height of 20 it
// gives 20. The result is at least 1, so paging still moves in a view shorter than one row.
int visibleRowCount(const DayViewGeometry& g) {
    return g.rowHeight > 0 ? std::max(1, (g.height - rowsTop(g)) / g.rowHeight) : 1;
}

// Counts from date rather than reading the hour and minute of t, so an end at the following
// midnight gives 1440, not 0.
int minuteOf(DateTime date, DateTime t) {
    return static_cast<int>(DateTime::minutesBetween(date, t));
}

DateTime timeOfDay(int minute) {
    return DateTime::fromTime(minute / 60, minute % 60);
}

}  // namespace

// binding_ is the last member declared, so it is destroyed before the members its callback uses.
DayViewWidget::DayViewWidget(components::DayView& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      scrollBar_(new CachedScrollBar(Qt::Vertical, this)),
      binding_(model, *this, [this] { showModel(); }) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, and the resize cursor
    // could not follow the hovering pointer.
    setMouseTracking(true);
    // Qt does not clear the background for such a widget, so painting has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollBar_->setObjectName(QStringLiteral("topIndex"));
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    // A child without its own cursor takes its parent's, so the bar would otherwise show the
    // resize or move cursor set on this widget.
    scrollBar_->setCursor(Qt::ArrowCursor);
    // Scroll bar changes made by showModel arrive here too; the flag keeps them from going back to
    // the model as user scrolling.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int row) {
        if (!showingModel_) scrollTo(row);
    });
    // The current-time line moves on with the clock.
    clock_.setInterval(60 * 1000);
    connect(&clock_, &QTimer::timeout, this, [this] { update(); });
    clock_.start();
    // Comes last because showModel needs the scroll bar set up and connected.
    binding_.refresh();
}

// An unchanged ghost returns early, so moves within one slot cause no repaint.
void DayViewWidget::setGhost(std::optional<QRect> rect, const QString& text) {
    if (ghost_ == rect && ghostText_ == text) return;
    ghost_ = rect;
    ghostText_ = text;
    update();
}

// Dividing truncates toward zero, so a y just above the rows would count as row 0; the offset
// makes it the row before. With rows of 20 pixels, 5 pixels above the rows gives firstRow - 1,
// which lets a selection reach rows scrolled out of view. The clamp keeps the result a slot of the
// day.
int DayViewWidget::slotAt(const DayViewGeometry& g, int y) const {
    const int row = g.rowHeight > 0 ? (y - rowsTop(g)) / g.rowHeight : 0;
    const int offset = y < rowsTop(g) ? -1 : 0;  // rows above the first visible one
    return std::clamp(g.firstRow + row + offset, 0, model_.slotsPerDay() - 1);
}

DateTime DayViewWidget::slotStart(int slot) const {
    return model_.currentDate().addMinutes(std::int64_t{slot} * model_.intervalMinutes());
}

// Brings the picture and the scroll bar in line with the model. It also runs after scrollTo, so
// the bar returns to the model's row if the scroll did not take effect.
void DayViewWidget::showModel() {
    picture_.invalidate();
    showingModel_ = true;
    const DayViewGeometry g = model_.geometry();
    // The range ends where the last slot reaches the bottom: 48 slots with 20 visible give a
    // maximum of 28. Narrowing the range can itself change the value, so the flag must already be
    // set.
    scrollBar_->setRange(0, std::max(0, model_.slotsPerDay() - visibleRowCount(g)));
    scrollBar_->setPageStep(visibleRowCount(g));
    scrollBar_->setValue(g.firstRow);
    showingModel_ = false;
    placeScrollBar();
    update();
}

// Keeps the bar one pixel inside the right, top and bottom edges of the row area. It shows only
// when that area is taller than 30 pixels and the widget wider than 40.
void DayViewWidget::placeScrollBar() {
    const DayViewGeometry g = model_.geometry();
    const int top = rowsTop(g);
    scrollBar_->setGeometry(width() - scrollBarWidth - 1, top + 1, scrollBarWidth,
                            std::max(0, height() - top - 2));
    scrollBar_->setVisible(height() - top > 3 * scrollBarWidth && width() > 4 * scrollBarWidth);
}

// Turns a row into the time of day the model scrolls by: row 19 at 30 minutes is minute 570, so
// 9:30. Clamping lets callers pass rows outside the day, as paging and the wheel do.
void DayViewWidget::scrollTo(int firstRow) {
    const int minute = std::clamp(firstRow, 0, model_.slotsPerDay() - 1) * model_.intervalMinutes();
    model_.userScroll(timeOfDay(minute));
    showModel();  // the model may have refused
}

void DayViewWidget::tellPlatformPointer(const QPoint& local) {
    if (auto* platform = dynamic_cast<QtPlatform*>(&model_.surface().platform()))
        platform->setPointer(mapToGlobal(local));
}

// Gathers the painted state that does not come from the model's geometry. paintEvent compares the
// result with the last one, so state added here takes part in invalidating the picture.
DayViewPainter::Overlay DayViewWidget::overlay() const {
    DayViewPainter::Overlay overlay;
    overlay.enabled = isEnabled();
    overlay.focused = hasFocus();
    overlay.ghost = ghost_;
    overlay.ghostText = ghostText_;
    overlay.today = model_.currentDate() == model_.surface().platform().today();
    // On other dates nowMinute stays empty, so the clock's updates alone leave the overlay equal
    // and the picture valid. At 14:05 today it is 845.
    if (overlay.today) {
        const QTime now = QTime::currentTime();
        overlay.nowMinute = now.hour() * 60 + now.minute();
    }
    // A drag may run upward, so the slots are put in order: anchor 10 and current 7 give 7 to 10.
    if (gesture_ == Gesture::Selecting)
        overlay.pendingSlots = {std::min(anchorSlot_, currentSlot_),
                                std::max(anchorSlot_, currentSlot_)};
    return overlay;
}

void DayViewWidget::paintEvent(QPaintEvent*) {
    const DayViewPainter::Overlay now = overlay();
    const ui::Platform& platform = model_.surface().platform();
    const std::pair twipsPerPixel{platform.twipsPerPixelX(), platform.twipsPerPixelY()};
    // The picture also depends on the platform's twips per pixel, which are not part of the
    // overlay and so are compared separately.
    if (now != pictured_ || twipsPerPixel != picturedTwipsPerPixel_) {
        picture_.invalidate();
        pictured_ = now;
        picturedTwipsPerPixel_ = twipsPerPixel;
    }
    picture_.paint(*this, [&] {
        QPainter p(this);
        DayViewPainter::paint(p, model_, model_.geometry(), now, texts_);
    });
}

void DayViewWidget::resizeEvent(QResizeEvent*) {
    placeScrollBar();
}

void DayViewWidget::hideEvent(QHideEvent* event) {
    picture_.release();
    QWidget::hideEvent(event);
}

std::optional<DayViewGeometry::Box> DayViewWidget::boxOf(const DayViewGeometry& g,
                                                         std::int32_t key) const {
    for (const auto& box : g.boxes)
        if (box.appointment->key() == key) return box;
    return std::nullopt;
}

// Chooses the gesture that later moves and the release act on. The caption is handled first and
// never starts a selection or a move; its day buttons act on the press itself.
void DayViewWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    tellPlatformPointer(pos);
    skipRelease_ = false;
    pressPos_ = pos;
    const DayViewGeometry g = model_.geometry();
    if (pos.y() < rowsTop(g)) {
        gesture_ = Gesture::Other;
        if (event->button() == Qt::LeftButton && DayViewPainter::showsDayButtons(model_, g)) {
            if (DayViewPainter::previousDayButton(g).contains(pos)) model_.userNavigate(-1);
            if (DayViewPainter::nextDayButton(g).contains(pos)) model_.userNavigate(1);
        }
        return;
    }
    const components::AppointmentRef hit = model_.appointmentSet().hitTest(pos.x(), pos.y());
    if (event->button() == Qt::LeftButton && hit) {
        key_ = hit->key();
        // Selecting may change the model, so the box is looked up in fresh geometry by key instead
        // of in g.
        if (!hit->selected()) model_.userSelectAppointment(key_);
        const auto box = boxOf(model_.geometry(), key_);
        gesture_ = Gesture::Pressed;
        if (box) {
            grabOffset_ = pos.y() - box->rect.y;
            // Only boxes of at least 15 pixels have resize edges, which leaves a middle part for
            // moving. A box at y 100 with height 40 resizes from 100 to 104 and from 135 to 139.
            const bool tall = box->rect.height >= 3 * edgeZone;
            if (tall && pos.y() < box->rect.y + edgeZone)
                gesture_ = Gesture::ResizingTop;
            else if (tall && pos.y() >= box->rect.y + box->rect.height - edgeZone)
                gesture_ = Gesture::ResizingBottom;
        }
    } else if (event->button() == Qt::LeftButton) {
        gesture_ = Gesture::Selecting;
        anchorSlot_ = currentSlot_ = slotAt(g, pos.y());
        update();
    } else if (event->button() == Qt::RightButton && !hit) {
        // A right click in empty time works on the slot under it, unless that is selected.
        const int slot = slotAt(g, pos.y());
        if (!model_.timeSlotSelected(slotStart(slot)))
            model_.userSelectTimeSlots(slotStart(slot), 1);
        gesture_ = Gesture::Other;
    } else {
        gesture_ = Gesture::Other;
    }
}

// Finds the day view under the pointer and the slot the appointment would start in there. Slot,
// start and ghost are worked out with the target's geometry and interval, which may differ from
// this view's.
std::optional<DayViewWidget::Drop> DayViewWidget::dropAt(const QPoint& global) const {
    DayViewWidget* target = nullptr;
    if (QWidget* container = parentWidget()) {
        // childAt gives the innermost widget, such as a scroll bar, so the search climbs through
        // its parents until it meets a day view or the container.
        for (QWidget* w = container->childAt(container->mapFromGlobal(global)); w;
             w = w->parentWidget()) {
            if ((target = qobject_cast<DayViewWidget*>(w))) break;
            if (w == container) break;
        }
    }
    // Covers a day view without a parent, where there is no container to search.
    if (!target && rect().contains(mapFromGlobal(global)))
        target = const_cast<DayViewWidget*>(this);
    if (!target) return std::nullopt;
    const auto source = model_.appointmentSet().find(key_);
    if (!source) return std::nullopt;
    const DayViewGeometry g = target->model().geometry();
    const QPoint local = target->mapFromGlobal(global);
    // The appointment's top follows the pointer; it snaps to the nearest slot boundary.
    const int top = local.y() - grabOffset_ + g.rowHeight / 2;
    // A top above the rows is raised to the first visible row, so a drop never lands on a row
    // scrolled out above.
    const int slot = target->slotAt(g, std::max(top, rowsTop(g)));
    const auto length = DateTime::minutesBetween(source->startDateTime(), source->endDateTime());
    const int interval = target->model().intervalMinutes();
    Drop drop;
    drop.target = target;
    drop.start = target->slotStart(slot);
    const int left = g.ruler.x + g.ruler.width;
    const int y = rowsTop(g) + (slot - g.firstRow) * g.rowHeight;
    // The height follows the appointment's length: 90 minutes at 30 per 20-pixel row gives 60
    // pixels. Very short ones still get 4 pixels to be visible.
    const int height = std::max<int>(4, static_cast<int>(length * g.rowHeight / interval));
    drop.ghost = QRect(left + 1, y, g.width - left - 2, height);
    return drop;
}

// The target may be another view that has since been destroyed; the QPointer is then null and only
// the drop is reset.
void DayViewWidget::clearDropGhost() {
    if (drop_ && drop_->target) drop_->target->setGhost(std::nullopt);
    drop_.reset();
}

// Rounds the pointer to the nearest slot boundary and keeps the appointment at least one interval
// long, measured from the edge that stays put.
std::optional<DateTime> DayViewWidget::resizedEdge(int y) const {
    const auto a = model_.appointmentSet().find(key_);
    if (!a) return std::nullopt;
    const DayViewGeometry g = model_.geometry();
    const int interval = model_.intervalMinutes();
    const DateTime date = model_.currentDate();
    // Half a row is added below the rows' top and subtracted above it, since division truncates
    // toward zero. With firstRow 16 and rows of 20 pixels, 47 pixels down gives 16 + 57 / 20 = 18,
    // which is minute 540 at 30 minutes a slot.
    const int boundary =
        g.firstRow + (y - rowsTop(g) + (y >= rowsTop(g) ? g.rowHeight / 2 : -g.rowHeight / 2)) /
                         std::max(1, g.rowHeight);
    const int minute = std::clamp(boundary * interval, 0, 1440);
    if (gesture_ == Gesture::ResizingBottom) {
        const int start = minuteOf(date, a->startDateTime());
        return date.addMinutes(std::max(minute, start + interval));
    }
    const int end = minuteOf(date, a->endDateTime());
    return date.addMinutes(std::min(minute, end - interval));
}

void DayViewWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        // Hovering: show where an edge can be grabbed.
        const DayViewGeometry g = model_.geometry();
        Qt::CursorShape shape = Qt::ArrowCursor;
        // Uses the same edge zones as mousePressEvent, so the cursor shows what a press would do;
        // the two must change together.
        for (const auto& box : g.boxes) {
            const components::PixelRect& r = box.rect;
            if (r.height < 3 * edgeZone || pos.x() < r.x || pos.x() >= r.x + r.width) continue;
            if ((pos.y() >= r.y && pos.y() < r.y + edgeZone) ||
                (pos.y() >= r.y + r.height - edgeZone && pos.y() < r.y + r.height))
                shape = Qt::SizeVerCursor;
        }
        if (cursor().shape() != shape) setCursor(shape);
        return;
    }
    switch (gesture_) {
        case Gesture::Selecting: {
            const int slot = slotAt(model_.geometry(), pos.y());
            if (slot != currentSlot_) {
                currentSlot_ = slot;
                update();
            }
            break;
        }
        case Gesture::Pressed:
            // The distance is horizontal plus vertical, so 3 pixels across and 1 down starts the
            // move. Below that the press remains a click.
            if ((pos - pressPos_).manhattanLength() < dragThreshold) break;
            gesture_ = Gesture::Moving;
            setCursor(Qt::ClosedHandCursor);
            [[fallthrough]];
        case Gesture::Moving: {
            const auto drop = dropAt(event->globalPosition().toPoint());
            // The old target's ghost has to go before drop_ is overwritten, as drop_ is the only
            // record of which view shows it.
            if (drop_ && (!drop || drop_->target != drop->target)) clearDropGhost();
            drop_ = drop;
            if (drop_ && drop_->target) {
                const auto a = model_.appointmentSet().find(key_);
                const auto length =
                    a ? DateTime::minutesBetween(a->startDateTime(), a->endDateTime()) : 0;
                // Counted from the target's date, since the view under the pointer may show
                // another day.
                const int startMinute =
                    minuteOf(drop_->target->model().currentDate(), drop_->start);
                drop_->target->setGhost(drop_->ghost,
                                        DayViewPainter::timeText(startMinute) +
                                            QStringLiteral(" \u2013 ") +
                                            DayViewPainter::timeText(startMinute + int(length)));
            }
            break;
        }
        case Gesture::ResizingTop:
        case Gesture::ResizingBottom: {
            resized_ = resizedEdge(pos.y());
            const auto a = model_.appointmentSet().find(key_);
            const auto box = boxOf(model_.geometry(), key_);
            if (!resized_ || !a || !box) break;
            const DayViewGeometry g = model_.geometry();
            const DateTime date = model_.currentDate();
            const int interval = model_.intervalMinutes();
            const int top = gesture_ == Gesture::ResizingTop ? minuteOf(date, *resized_)
                                                             : minuteOf(date, a->startDateTime());
            const int bottom = gesture_ == Gesture::ResizingBottom
                                   ? minuteOf(date, *resized_)
                                   : minuteOf(date, a->endDateTime());
            const int firstMinute = g.firstRow * interval;
            // Multiplying before dividing places times inside a slot too: from 480, minute 555 at
            // 20 pixels per 30 minutes lies 50 pixels down.
            const auto y = [&](int minute) {
                return rowsTop(g) + (minute - firstMinute) * g.rowHeight / interval;
            };
            setGhost(QRect(box->rect.x + 1, y(top), box->rect.width - 2, y(bottom) - y(top)),
                     DayViewPainter::timeText(top) + QStringLiteral(" \u2013 ") +
                         DayViewPainter::timeText(bottom));
            break;
        }
        default:
            break;
    }
}

// Copies the gesture's results first, because endGesture clears them, and calls the model only
// once the view is back at rest. The anchor and current slots survive endGesture and are read
// afterwards.
void DayViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    tellPlatformPointer(pos);
    const Gesture gesture = gesture_;
    const auto drop = drop_;
    const auto resized = resized_;
    const std::int32_t key = key_;
    endGesture();
    if (skipRelease_) {
        skipRelease_ = false;
        return;
    }
    const std::int16_t button = mouseButton(*event);
    const std::int16_t shift = shiftState(*event);
    switch (gesture) {
        case Gesture::Selecting: {
            const int first = std::min(anchorSlot_, currentSlot_);
            // Both ends count, so anchor 10 and current 7 select 4 slots, and a click without a
            // drag selects one.
            const int count = std::abs(currentSlot_ - anchorSlot_) + 1;
            model_.userSelectTimeSlots(slotStart(first), count);
            model_.userClick(button, shift, pos.x(), pos.y());
            break;
        }
        case Gesture::Moving:
            if (drop && drop->target) {
                const auto a = model_.appointmentSet().find(key);
                // Dropping an appointment back on its own start in the same view is not reported
                // as a drag.
                const bool nowhere = drop->target == this && a && a->startDateTime() == drop->start;
                if (!nowhere) model_.userDrag(key, drop->target->model(), drop->start);
            }
            break;
        case Gesture::ResizingTop:
            if (resized) model_.userResize(key, resized, std::nullopt);
            break;
        case Gesture::ResizingBottom:
            if (resized) model_.userResize(key, std::nullopt, resized);
            break;
        case Gesture::Pressed:
        case Gesture::Other:
            // Releases over the caption and buttons that mouseButton maps to 0 are not reported as
            // clicks.
            if (button != 0 && pos.y() >= rowsTop(model_.geometry()))
                model_.userClick(button, shift, pos.x(), pos.y());
            break;
        case Gesture::None:
            break;
    }
}

// Clears the ghost in the target view as well as in this one. Escape also ends a gesture this way,
// and the later release then finds Gesture::None and does nothing.
void DayViewWidget::endGesture() {
    clearDropGhost();
    setGhost(std::nullopt);
    resized_.reset();
    if (gesture_ == Gesture::Moving) unsetCursor();
    gesture_ = Gesture::None;
    update();
}

// Qt sends press, release, double click, release. The first pair has already been handled as a
// click, so the last release is skipped.
void DayViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    gesture_ = Gesture::None;
    skipRelease_ = true;
    if (pos.y() < rowsTop(model_.geometry())) return;
    model_.userDoubleClick(mouseButton(*event), shiftState(*event), pos.x(), pos.y());
}

void DayViewWidget::wheelEvent(QWheelEvent* event) {
    // An ordinary wheel notch is 120 units; a delta of 240 gives 2 steps and moves 6 rows toward
    // the start of the day.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return;
    scrollTo(model_.geometry().firstRow - steps * wheelRows);
    event->accept();
}

void DayViewWidget::keyPressEvent(QKeyEvent* event) {
    const components::AppointmentRef selected = model_.appointmentSet().getSelectedAppointment();
    switch (event->key()) {
        case Qt::Key_Delete:
            if (selected) model_.userRemove(selected->key());
            return;
        case Qt::Key_F2:
            if (selected) model_.userEditAppointment(selected->key());
            return;
        case Qt::Key_Escape:
            if (gesture_ != Gesture::None) endGesture();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const DayViewGeometry g = model_.geometry();
            const int page = visibleRowCount(g) * (event->key() == Qt::Key_PageUp ? -1 : 1);
            scrollTo(g.firstRow + page);
            return;
        }
        default:
            break;
    }
    const int code = characterCode(*event);
    // Codes below 32, such as 13 for Enter, go on to the base class.
    if (code >= 32 && !selected) {
        // Typing into empty time starts a new appointment there.
        const auto chosen = model_.selectedTimeSlots();
        if (!chosen.empty()) model_.userNewAppointment(chosen.front());
        return;
    }
    QWidget::keyPressEvent(event);
}

void DayViewWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus is part of the overlay, so a repaint request is enough for paintEvent to notice the
    // change.
    update();
}

void DayViewWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// The enabled state is in the overlay, so it needs only an update. Font, palette and style are
// not, so the picture must be invalidated here.
void DayViewWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
            update();
            break;
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            picture_.invalidate();
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

}  // namespace ebron::qt
