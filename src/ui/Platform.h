#pragma once

#include <string>

#include "vb/DateTime.h"
#include "vb/VbError.h"

namespace ebron::ui {

class PopupMenu;
class Widget;
class Window;

enum class MessageButtons { OK, YesNo };
enum class MessageAnswer { OK, Yes, No };

/// What the control needs of the desktop it runs on. HeadlessPlatform serves tests and the
/// test container; QtPlatform serves the Qt front end.
class Platform {
public:
    virtual ~Platform() = default;

    /// A modal message box without icon; an empty caption means the default one.
    virtual MessageAnswer messageBox(const std::string& text, MessageButtons buttons,
                                     const std::string& caption) = 0;
    /// Opens a popup menu at the pointer. A choice runs the chosen item's user operation.
    virtual void popupMenu(PopupMenu& menu) = 0;
    /// Shows a window modally; returns when the window is hidden again.
    virtual void runModal(Window& window) = 0;
    /// Lets the user interface process its pending messages.
    virtual void processPendingEvents() = 0;
    /// The system date, without time of day.
    virtual vb::DateTime today() = 0;
    /// Screen metrics: twips per pixel in each direction (15 on a 96 dpi screen).
    virtual float twipsPerPixelX() const = 0;
    virtual float twipsPerPixelY() const = 0;
    /// Moves the keyboard focus; fails with error 5 when the widget cannot take it (hidden or
    /// disabled).
    virtual void setFocus(Widget& widget) = 0;
    /// The widget with the keyboard focus, or none.
    virtual Widget* focusedWidget() const = 0;
    /// The system's full name of a weekday, 1 = Sunday.
    virtual std::string weekdayName(int weekday) const = 0;
    /// Reports an error that a user operation raised; the control stays usable.
    virtual void reportError(const vb::VbError& error) = 0;
    /// The toolkit's common-controls initialisation, run once per control initialisation.
    virtual void initCommonControls() {}
};

}  // namespace ebron::ui
