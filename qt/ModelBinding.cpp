/*
 * Keeps a Qt widget in step with its model. The constructor subscribes to the model, and for a
 * window to its surface as well, and each notification runs refresh(), which copies the state over
 * and then calls the view's own update. The constructor doesn't refresh by itself, and the
 * destructor undoes the subscriptions and the registration through the model, so the model has to
 * be alive then.
 */
#include "qt/ModelBinding.h"

#include <QWidget>
#include <cmath>

#include "qt/QtPlatform.h"

namespace ebron::qt {

namespace {
QtPlatform* qtPlatformOf(const ui::Widget& model) {
    return dynamic_cast<QtPlatform*>(&model.surface().platform());
}
}  // namespace

ModelBinding::ModelBinding(ui::Widget& model, QWidget& view, std::function<void()> update,
                           Follow follow)
    : model_(&model), view_(&view), update_(std::move(update)), follow_(follow) {
    view.setObjectName(QString::fromStdString(model.name()));
    subscription_ = model.subscribe([this] { refresh(); });
    // A window is no child of the control's widget, so the control's state reaches it here.
    if (view.isWindow()) surfaceSubscription_ = model.surface().subscribe([this] { refresh(); });
    if (QtPlatform* platform = qtPlatformOf(model)) platform->registerView(model, view);
}

ModelBinding::~ModelBinding() {
    model_->unsubscribe(subscription_);
    if (surfaceSubscription_ != 0) model_->surface().unsubscribe(surfaceSubscription_);
    if (QtPlatform* platform = qtPlatformOf(*model_)) platform->unregisterView(*model_, *view_);
}

void ModelBinding::refresh() {
    if (follow_ == Follow::Everything) {
        const QRect r = pixelRect(*model_);
        if (view_->geometry() != r) view_->setGeometry(r);
    }
    // isHidden() tells the widget's own flag, whereas isVisible() would also be false under a
    // hidden parent.
    if (follow_ != Follow::NotGeometryNorVisibility && view_->isHidden() == model_->visible())
        view_->setVisible(model_->visible());
    const bool enabled =
        model_->enabled() && (surfaceSubscription_ == 0 || model_->surface().enabled());
    // WA_ForceDisabled marks a widget disabled on its own account; isEnabled() would mix in the
    // parent's state.
    if (view_->testAttribute(Qt::WA_ForceDisabled) == enabled) view_->setEnabled(enabled);
    const QString tip = QString::fromStdString(model_->toolTip());
    if (view_->toolTip() != tip) view_->setToolTip(tip);
    if (update_) update_();
}

QRect ModelBinding::pixelRect(const ui::Widget& model) {
    const ui::Platform& platform = model.surface().platform();
    const float tx = platform.twipsPerPixelX();
    const float ty = platform.twipsPerPixelY();
    if (tx <= 0 || ty <= 0) return {};
    // The same floor as the day view's own geometry, so a day view's pixels match its widget.
    const auto px = [](float twips, float perPixel) {
        // At 15 twips per pixel 100 twips give 6, and -10 give -1 where a bare cast would give 0.
        return static_cast<int>(std::floor(twips / perPixel));
    };
    return {px(model.left(), tx), px(model.top(), ty), std::max(0, px(model.width(), tx)),
            std::max(0, px(model.height(), ty))};
}

}  // namespace ebron::qt
