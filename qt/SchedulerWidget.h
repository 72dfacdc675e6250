#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "control/ctlScheduler.h"

namespace ebron::qt {

class DayViewWidget;
class KeyPreviewFilter;
class MonthCalendarWidget;
class QtPlatform;
class WeekWindow;

/// The scheduler control as a Qt widget: a view for every widget model of a ctlScheduler, each
/// at its model's place and following it, and the week window. The whole control's enabled
/// state greys and blocks it; key presses reach the control's preview before the focused view.
class SchedulerWidget : public QWidget {
    Q_OBJECT
  public:
    /// Creates its own QtPlatform and control.
    explicit SchedulerWidget(QWidget* parent = nullptr);
    /// Shows a control that runs on another platform (a scripted one, say); the control must
    /// outlive this widget.
    explicit SchedulerWidget(control::ctlScheduler& control, QWidget* parent = nullptr);
    ~SchedulerWidget() override;

    control::ctlScheduler& control() const { return *control_; }
    /// The platform this widget created, or null when it shows a control of another platform.
    QtPlatform* platform() const { return ownPlatform_.get(); }

    /// The view of a widget model by its name and array index (-1 for none), or null.
    QWidget* view(std::string_view name, int index = -1) const;
    QWidget* viewOf(const ui::Widget& model) const;
    DayViewWidget* dayView(int slotIndex) const;
    MonthCalendarWidget* calendar() const;
    WeekWindow* weekWindow() const { return week_; }

    /// When on, every resize of this widget calls ResizeControl with its new size in pixels, as a
    /// host does; off at start.
    void setResizesControl(bool on) { resizesControl_ = on; }

    /// The size the control was last given: its scroll bar spans it.
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void build();
    QWidget* makeView(ui::Widget& model);

    std::unique_ptr<QtPlatform> ownPlatform_;
    std::unique_ptr<control::ctlScheduler> ownControl_;
    control::ctlScheduler* control_;
    std::map<const ui::Widget*, QWidget*> views_;
    std::vector<QWidget*> creationOrder_;
    WeekWindow* week_ = nullptr;
    KeyPreviewFilter* keys_ = nullptr;
    int surfaceSubscription_ = 0;
    bool resizesControl_ = false;
};

}  // namespace ebron::qt
