/*
 * Shows the week window's models as a Qt dialog and keeps its title and size in step with the
 * window model. The views are built once over models the dialog does not own, and the binding
 * calls showModel to copy caption and size. Closing runs the other way: Escape and the title bar
 * both end in reject, which hides the model instead of the widget.
 */
#include "qt/WeekWindow.h"

#include <QCloseEvent>

#include "qt/ButtonView.h"
#include "qt/DayViewWidget.h"
#include "qt/KeyPreviewFilter.h"
#include "qt/LabelView.h"
#include "qt/TextBoxView.h"

namespace ebron::qt {

WeekWindow::WeekWindow(control::WeekWindow& models, QWidget* parent)
    : QDialog(parent),
      models_(models),
      binding_(
          *models.frmWeekView, *this, [this] { showModel(); }, ModelBinding::Follow::NotGeometry) {
    setModal(false);
    setAutoFillBackground(true);
    views_.push_back(new LabelView(*models_.Label1, this));
    views_.push_back(new TextBoxView(*models_.txtResource, this));
    views_.push_back(new ButtonView(*models_.cmdClose, this));
    for (int p = 0; p < 7; ++p) {
        days_[static_cast<std::size_t>(p)] =
            new DayViewWidget(models_.wvwWeekView->dayView(p), this);
        views_.push_back(days_[static_cast<std::size_t>(p)]);
    }
    setObjectName(QStringLiteral("frmWeekView"));
    binding_.refresh();
}

// Deleting a child also takes it off its parent's list, so QWidget's destructor does not delete it
// again.
WeekWindow::~WeekWindow() {
    // The views go first: they unsubscribe from models that outlive this window only so long.
    for (QWidget* view : views_) delete view;
}

void WeekWindow::watchKeys(KeyPreviewFilter& filter) {
    for (QWidget* view : views_)
        if (!qobject_cast<TextBoxView*>(view)) filter.watch(*view);
}

void WeekWindow::showModel() {
    const ui::Window& w = *models_.frmWeekView;
    setWindowTitle(QString::fromStdString(w.caption()));
    const QRect r = ModelBinding::pixelRect(w);
    // The position is not applied, and an empty rectangle leaves the present size alone.
    if (r.width() > 0 && r.height() > 0 && size() != r.size()) resize(r.size());
}

void WeekWindow::reject() {
    ui::Window& w = *models_.frmWeekView;
    // QDialog::reject is not called, so the dialog is not hidden from here.
    w.surface().userAction([&w] { w.hide(); });
}

void WeekWindow::closeEvent(QCloseEvent* event) {
    // The window model decides; it hides this view when it is hidden.
    event->ignore();
    reject();
}

}  // namespace ebron::qt
