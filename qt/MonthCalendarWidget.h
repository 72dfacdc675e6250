#pragma once

#include <QWidget>

#include "components/MonthCalendar.h"
#include "qt/ModelBinding.h"
#include "qt/PaintCache.h"

namespace ebron::qt {

/// Shows a month calendar model: one month in weeks from Sunday, the marked dates in bold,
/// today ringed and the date last picked filled. Clicking a day picks it through the model;
/// the header's buttons show the month before or after.
class MonthCalendarWidget : public QWidget {
    Q_OBJECT
  public:
    MonthCalendarWidget(components::MonthCalendar& model, QWidget* parent);

    /// The date of the day cell at a point, if there is one.
    std::optional<vb::DateTime> dateAt(const QPoint& pos) const;
    /// The centre of a date's cell in the month shown, if it is shown.
    std::optional<QPoint> pointOf(vb::DateTime date) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    struct Layout {
        QRectF header;
        QRectF previous;
        QRectF next;
        QRectF weekdays;
        QRectF days;  // six rows of seven cells
        qreal cellWidth;
        qreal cellHeight;
    };
    Layout layout() const;
    /// The first Sunday on or before the first of the month shown.
    vb::DateTime firstShownDay() const;
    void showMonthAfter(int months);
    void draw(QPainter& p, vb::DateTime today);

    /// What the picture shows besides the model.
    struct Pictured {
        vb::DateTime today;
        bool enabled = true;
        bool focused = false;
        bool operator==(const Pictured&) const = default;
    };

    components::MonthCalendar& model_;
    PaintCache picture_{PaintCache::Coverage::Opaque};
    Pictured pictured_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
