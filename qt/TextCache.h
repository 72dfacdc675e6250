#pragma once

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <unordered_map>
#include <vector>

class QPainter;

namespace ebron::qt {

/// Texts laid out once and drawn many times: laying a text out costs far more than drawing it,
/// and a day view draws the same times and descriptions on every paint.
class TextCache {
  public:
    /// The number under which the cache knows a font; look fonts up once a paint, not per text.
    int font(const QFont& font);

    /// Draws a single line, cut with an ellipsis to `maxWidth` (none for negative), in the
    /// painter's pen, aligned within `box` (left, right or centred; top or centred).
    void draw(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text,
              int font, qreal maxWidth = -1);

    /// QFontMetrics::horizontalAdvance of a text in a font of this cache.
    int advance(const QString& text, int font);
    /// QFontMetrics::height of a font of this cache.
    int lineHeight(int font) const { return heights_[static_cast<std::size_t>(font)]; }

  private:
    struct Key {
        QString text;
        int font;
        qreal maxWidth;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Entry {
        QStaticText text;
        QSizeF size;
    };
    const Entry& entry(const QString& text, int font, qreal maxWidth);
    void clear();

    std::vector<QFont> fonts_;
    std::vector<int> heights_;  // of fonts_, in pixels
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, int, KeyHash> advances_;
};

}  // namespace ebron::qt
