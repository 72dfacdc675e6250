#pragma once

#include <QRect>
#include <functional>

#include "ui/Widget.h"

class QWidget;

namespace ebron::qt {

/// Ties a Qt view to its widget model: on every change of the model the view takes the model's
/// place (twips through the platform's twips per pixel), visibility, enabled state and tooltip,
/// then runs its own update. It also tells a QtPlatform which view shows the model, for focus
/// and modal windows. The model must outlive the binding.
class ModelBinding {
  public:
    /// What follows the model besides the view's own update.
    enum class Follow { Everything, NotGeometry, NotGeometryNorVisibility };

    ModelBinding(ui::Widget& model, QWidget& view, std::function<void()> update,
                 Follow follow = Follow::Everything);
    ~ModelBinding();
    ModelBinding(const ModelBinding&) = delete;
    ModelBinding& operator=(const ModelBinding&) = delete;

    ui::Widget& model() const { return *model_; }

    /// Reads the whole model again; views call it once at the end of their construction.
    void refresh();

    /// The model's place in logical pixels of its container.
    static QRect pixelRect(const ui::Widget& model);

  private:
    ui::Widget* model_;
    QWidget* view_;
    std::function<void()> update_;
    Follow follow_;
    int subscription_;
    int surfaceSubscription_ = 0;
};

}  // namespace ebron::qt
