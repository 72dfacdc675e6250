#pragma once

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <unordered_map>

class QPainter;

namespace ebron::qt {

/// Texts laid out once and drawn many times: laying a text out costs far more than drawing it,
/// and a day view draws the same times and descriptions on every paint.
class TextCache {
  public:
    /// Draws a single line, cut with an ellipsis to `maxWidth` (none for negative), in the
    /// painter's pen, aligned within `box` (left, right or centred; top or centred).
    void draw(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text,
              const QFont& font, qreal maxWidth = -1);

  private:
    struct Entry {
        QStaticText text;
        QSizeF size;
    };
    const Entry& entry(const QString& text, const QFont& font, qreal maxWidth);

    std::unordered_map<QString, Entry> entries_;
};

}  // namespace ebron::qt
