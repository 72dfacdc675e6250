/*
 * Passes character key presses to the surface's key preview, if one is set, inside a user action.
 * The base filter returns false, so the view still receives the key.
 */
#include "qt/KeyPreviewFilter.h"

#include <QKeyEvent>

#include "qt/KeyCode.h"

namespace ebron::qt {

KeyPreviewFilter::KeyPreviewFilter(ui::Surface& surface, QObject* parent)
    : QObject(parent), surface_(surface) {}

bool KeyPreviewFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int code = characterCode(*static_cast<QKeyEvent*>(event));
        if (code != 0 && surface_.keyPreview)
            surface_.userAction([&] { surface_.keyPreview(code); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ebron::qt
