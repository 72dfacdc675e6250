/*
 * Serves the widget models' requests to the desktop through Qt. Bindings enter their views in a
 * map from model to widget, and focus and modal windows look them up there, in both directions.
 * Modal windows run a nested event loop that ends when the model becomes invisible, so other code
 * can run before runModal() returns.
 */
#include "qt/QtPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QEventLoop>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "qt/MenuBuilder.h"
#include "ui/Menu.h"
#include "ui/Surface.h"
#include "ui/Widget.h"
#include "ui/Window.h"

namespace ebron::qt {

namespace {

// A twip is 1/1440 inch, so 96 dots per inch give 15 twips per pixel and 144 give 10. With no
// screen or no usable resolution it falls back to 15.
float twipsPerPixel(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi =
        screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 0;
    return dpi > 0 ? static_cast<float>(1440.0 / dpi) : 15.0f;
}

}  // namespace

void QtPlatform::registerView(ui::Widget& model, QWidget& view) {
    views_[&model] = &view;
}

void QtPlatform::unregisterView(ui::Widget& model, QWidget& view) {
    const auto it = views_.find(&model);
    // If another view has registered for the model since, the entry is that view's and stays. A
    // null entry belongs to a widget already destroyed.
    if (it != views_.end() && (it->second == &view || it->second.isNull())) views_.erase(it);
    // focus_ is a plain pointer, so it is dropped here before the model can go away.
    if (focus_ == &model) focus_ = nullptr;
}

QWidget* QtPlatform::viewOf(const ui::Widget& model) const {
    const auto it = views_.find(&model);
    return it == views_.end() ? nullptr : it->second.data();
}

// Starts at the widget itself and climbs, so the nearest registered ancestor wins: an inner part
// of a view leads to that view's model and not to its container's.
ui::Widget* QtPlatform::modelOf(const QWidget* view) const {
    for (; view; view = view->parentWidget())
        for (const auto& [model, shown] : views_)
            if (shown == view) return const_cast<ui::Widget*>(model);
    return nullptr;
}

ui::MessageAnswer QtPlatform::messageBox(const std::string& text, ui::MessageButtons buttons,
                                         const std::string& caption) {
    QMessageBox box(dialogParent_);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromStdString(caption.empty() ? defaultCaption : caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    if (buttons == ui::MessageButtons::OK) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    box.exec();
    // The escape button makes closing a Yes/No box count as No. Without a recognised button the
    // default branch gives the same cautious answer, or OK for a box that has just that button.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return ui::MessageAnswer::Yes;
        case QMessageBox::No:
            return ui::MessageAnswer::No;
        default:
            return buttons == ui::MessageButtons::OK ? ui::MessageAnswer::OK
                                                     : ui::MessageAnswer::No;
    }
}

void QtPlatform::popupMenu(ui::PopupMenu& menu) {
    // The point set by setPointer() stays in force for later menus until another replaces it.
    const QPoint at = pointer_.value_or(QCursor::pos());
    if (ui::MenuItem* chosen = MenuBuilder::exec(menu, at, dialogParent_)) menu.userChoose(*chosen);
}

void QtPlatform::runModal(ui::Window& window) {
    QWidget* view = viewOf(window);
    if (!view) {
        // Nothing can show it, so nothing could ever hide it again.
        window.hide();
        return;
    }
    QEventLoop loop;
    const int id = window.subscribe([&] {
        if (!window.visible()) loop.quit();
    });
    // Modality only takes effect when a window is shown, so a window already up is shown again.
    view->hide();
    view->setWindowModality(Qt::ApplicationModal);
    view->show();
    view->raise();
    view->activateWindow();
    // Showing the view can run code that hides the window again. A quit() before exec() has no
    // effect, so entering the loop then would wait for a change that has already happened.
    if (window.visible()) loop.exec(QEventLoop::DialogExec);
    // The callback refers to the local loop, so it must be gone before this function returns.
    window.unsubscribe(id);
    view->hide();
    // Reset so that a later ordinary show of the same view doesn't block the other windows.
    view->setWindowModality(Qt::NonModal);
}

void QtPlatform::processPendingEvents() {
    QCoreApplication::processEvents();
}

vb::DateTime QtPlatform::today() {
    const QDate d = QDate::currentDate();
    return vb::DateTime::fromDate(d.year(), d.month(), d.day());
}

float QtPlatform::twipsPerPixelX() const {
    return twipsPerPixel(true);
}

float QtPlatform::twipsPerPixelY() const {
    return twipsPerPixel(false);
}

void QtPlatform::setFocus(ui::Widget& widget) {
    // Checked before anything changes, so a refused call leaves the focus where it was.
    if (!widget.visible() || !widget.enabled() || !widget.surface().enabled())
        throw vb::VbError(vb::err::InvalidProcedureCall);
    // Remembered for a model that has no view, and for times when Qt's focus is on no registered
    // view.
    focus_ = &widget;
    if (QWidget* view = viewOf(widget)) view->setFocus(Qt::OtherFocusReason);
}

ui::Widget* QtPlatform::focusedWidget() const {
    // The user may have moved the focus with the mouse or the Tab key since.
    if (ui::Widget* model = modelOf(QApplication::focusWidget())) return model;
    return focus_;
}

std::string QtPlatform::weekdayName(int weekday) const {
    // VB counts from Sunday = 1, Qt from Monday = 1.
    const int qtDay = weekday == 1 ? 7 : weekday - 1;
    return QLocale::c().dayName(qtDay, QLocale::LongFormat).toStdString();
}

void QtPlatform::reportError(const vb::VbError& error) {
    messageBox("Error " + std::to_string(error.number()) + ": " + error.description(),
               ui::MessageButtons::OK, "");
}

}  // namespace ebron::qt
