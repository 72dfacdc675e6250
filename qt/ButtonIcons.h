#pragma once

#include <QIcon>
#include <string>

namespace ebron::qt {

/// The pictures of the control's image buttons, drawn as small line icons so that they stay
/// sharp at any screen resolution.
class ButtonIcons {
  public:
    /// The picture of an image button by its widget name; a null icon for a name without one.
    static QIcon icon(const std::string& buttonName);
};

}  // namespace ebron::qt
