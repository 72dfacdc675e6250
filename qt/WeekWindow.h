#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "control/ControlWidgets.h"
#include "qt/ModelBinding.h"

namespace ebron::qt {

class DayViewWidget;
class KeyPreviewFilter;

/// Shows the week window (frmWeekView): the week view's seven day views side by side, Sunday
/// first, the resource's name and the "Close" button. It follows the window model's
/// visibility; on a QtPlatform it is shown modally by runModal. Closing it with the title
/// bar or Escape hides the window model as a user operation.
class WeekWindow : public QDialog {
    Q_OBJECT
  public:
    WeekWindow(control::WeekWindow& models, QWidget* parent);
    ~WeekWindow() override;

    DayViewWidget* dayView(int position) const {
        return days_.at(static_cast<std::size_t>(position));
    }
    void watchKeys(KeyPreviewFilter& filter);

  public Q_SLOTS:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showModel();

    control::WeekWindow& models_;
    std::array<DayViewWidget*, 7> days_{};
    std::vector<QWidget*> views_;
    ModelBinding binding_;
};

}  // namespace ebron::qt
