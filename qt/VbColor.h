#pragma once

#include <QColor>
#include <cstdint>

namespace ebron::qt {

/// A VB colour, 0x00BBGGRR, as a QColor.
inline QColor fromVbColor(std::int32_t color) {
    const auto c = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace ebron::qt
