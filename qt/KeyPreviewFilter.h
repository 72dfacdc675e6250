#pragma once

#include <QObject>

#include "ui/Surface.h"

namespace ebron::qt {

/// Lets the control see the key presses of its views before they do: a key that produces a
/// character goes to the control's key preview as a user operation, then on to the view.
/// Text box views need none: their model previews the keys it is given.
class KeyPreviewFilter : public QObject {
    Q_OBJECT
  public:
    KeyPreviewFilter(ui::Surface& surface, QObject* parent);

    /// Installs the filter on a view.
    void watch(QObject& view) { view.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ui::Surface& surface_;
};

}  // namespace ebron::qt
