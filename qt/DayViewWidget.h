#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "components/DayView.h"
#include "qt/DayViewPainter.h"
#include "qt/ModelBinding.h"
#include "qt/PaintCache.h"
#include "qt/TextCache.h"

class QScrollBar;

namespace ebron::qt {

/// Shows a day view model and turns the mouse and keys into its gestures: a click (any button)
/// and a double click, dragging over empty time to select time slots, selecting an
/// appointment, moving it within this day view or onto another one beside it (a ghost shows
/// where it lands, snapped to the target's time slots), resizing it by its top or bottom edge,
/// the Delete key, the wheel and the scroll bar (TopIndex), and the caption's day buttons.
/// It paints from the model's geometry only.
class DayViewWidget : public QWidget {
    Q_OBJECT
  public:
    DayViewWidget(components::DayView& model, QWidget* parent);

    components::DayView& model() const { return model_; }

    /// Shows where an appointment dragged from another day view would land; none clears it.
    void setGhost(std::optional<QRect> rect, const QString& text = {});
    /// Where the ghost of a moved or resized appointment stands now, if one shows here.
    std::optional<QRect> ghost() const { return ghost_; }
    /// The time slot of the day at a y in pixels, within [0, slots per day).
    int slotAt(const components::DayViewGeometry& geometry, int y) const;
    /// The start of a time slot on the displayed date.
    vb::DateTime slotStart(int slot) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    enum class Gesture { None, Selecting, Pressed, Moving, ResizingTop, ResizingBottom, Other };

    /// Where a moved appointment would land for a pointer at a global point.
    struct Drop {
        QPointer<DayViewWidget> target;
        vb::DateTime start;
        QRect ghost;  // in the target's pixels
    };

    void showModel();
    DayViewPainter::Overlay overlay() const;
    void placeScrollBar();
    void scrollTo(int firstRow);
    void tellPlatformPointer(const QPoint& local);
    std::optional<Drop> dropAt(const QPoint& global) const;
    void clearDropGhost();
    /// The new start (top edge) or end (bottom edge) for the pointer at y, snapped to slots.
    std::optional<vb::DateTime> resizedEdge(int y) const;
    std::optional<components::DayViewGeometry::Box> boxOf(const components::DayViewGeometry& g,
                                                          std::int32_t key) const;
    void endGesture();

    components::DayView& model_;
    QScrollBar* scrollBar_;
    bool showingModel_ = false;
    QTimer clock_;
    TextCache texts_;
    PaintCache picture_{PaintCache::Coverage::Opaque};
    DayViewPainter::Overlay pictured_;
    std::pair<float, float> picturedTwipsPerPixel_{};

    Gesture gesture_ = Gesture::None;
    QPoint pressPos_;
    int anchorSlot_ = 0;
    int currentSlot_ = 0;
    std::int32_t key_ = 0;  // the appointment pressed on
    int grabOffset_ = 0;    // pointer below the appointment's top when pressed
    bool skipRelease_ = false;
    std::optional<Drop> drop_;
    std::optional<vb::DateTime> resized_;

    std::optional<QRect> ghost_;
    QString ghostText_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
