#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

#include "ui/Platform.h"

namespace ebron::qt {

/// The platform of the Qt front end: message boxes and popup menus on the screen, modal windows
/// through their views, focus through the views of the widget models, the screen's logical
/// resolution and the system date.
class QtPlatform : public ui::Platform {
  public:
    /// The caption of message boxes that name none.
    static constexpr const char* defaultCaption = "EbronScheduler";

    QtPlatform() = default;

    /// Views announce themselves here, so that focus and modal windows reach them.
    void registerView(ui::Widget& model, QWidget& view);
    void unregisterView(ui::Widget& model, QWidget& view);
    /// The view that shows a model, or null.
    QWidget* viewOf(const ui::Widget& model) const;
    /// The model a Qt widget (or one of its ancestors) shows, or null.
    ui::Widget* modelOf(const QWidget* view) const;

    /// Where popup menus open (global pixels), set by the view the user last pressed a mouse
    /// button in; without one they open at the cursor.
    void setPointer(QPoint global) { pointer_ = global; }
    /// The window that message boxes and menus belong to.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }

    ui::MessageAnswer messageBox(const std::string& text, ui::MessageButtons buttons,
                                 const std::string& caption) override;
    void popupMenu(ui::PopupMenu& menu) override;
    void runModal(ui::Window& window) override;
    void processPendingEvents() override;
    vb::DateTime today() override;
    float twipsPerPixelX() const override;
    float twipsPerPixelY() const override;
    void setFocus(ui::Widget& widget) override;
    ui::Widget* focusedWidget() const override;
    std::string weekdayName(int weekday) const override;
    void reportError(const vb::VbError& error) override;

  private:
    std::map<const ui::Widget*, QPointer<QWidget>> views_;
    std::optional<QPoint> pointer_;
    QPointer<QWidget> dialogParent_;
    ui::Widget* focus_ = nullptr;
};

}  // namespace ebron::qt
