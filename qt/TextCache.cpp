/*
 * Keeps laid-out texts and measured widths so that repeated paints skip the layout. Callers first
 * trade a QFont for a number with font(), then pass that number to draw(), advance() or
 * lineHeight(). Layouts and widths sit in two maps with the same key type, each emptied completely
 * when it reaches its limit.
 */
#include "qt/TextCache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>

namespace ebron::qt {

namespace {
constexpr std::size_t maxEntries = 4096;  // a day of descriptions in every width several times
constexpr std::size_t maxFonts = 64;
}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const noexcept {
    return qHashMulti(0, k.text, k.font, k.maxWidth);
}

void TextCache::clear() {
    entries_.clear();
    advances_.clear();
}

int TextCache::font(const QFont& font) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return static_cast<int>(i);
    // A 65th font empties everything and becomes number 0. Numbers obtained earlier must not be
    // used after that, and the cached texts go too because their keys contain those numbers.
    if (fonts_.size() >= maxFonts) {
        // The numbers handed out so far name other fonts from now on.
        fonts_.clear();
        heights_.clear();
        clear();
    }
    fonts_.push_back(font);
    heights_.push_back(QFontMetrics(font).height());
    return static_cast<int>(fonts_.size() - 1);
}

const TextCache::Entry& TextCache::entry(const QString& text, int font, qreal maxWidth) {
    Key key{text, font, maxWidth};
    if (const auto it = entries_.find(key); it != entries_.end()) return it->second;
    // Emptying comes before the insertion, so the reference returned below stays valid until a
    // later call clears the map.
    if (entries_.size() >= maxEntries) entries_.clear();
    const QFont& f = fonts_[static_cast<std::size_t>(font)];
    const QFontMetricsF metrics(f);
    const QString shown = maxWidth >= 0 ? metrics.elidedText(text, Qt::ElideRight, maxWidth) : text;
    Entry e;
    e.text.setText(shown);
    e.text.setTextFormat(Qt::PlainText);
    e.text.setPerformanceHint(QStaticText::AggressiveCaching);
    e.text.prepare(QTransform(), f);
    // Measured from the shortened text, so alignment in draw() fits what is really drawn.
    e.size = QSizeF(metrics.horizontalAdvance(shown), metrics.height());
    return entries_.emplace(std::move(key), std::move(e)).first->second;
}

void TextCache::draw(QPainter& painter, const QRectF& box, Qt::Alignment alignment,
                     const QString& text, int font, qreal maxWidth) {
    if (text.isEmpty()) return;
    const Entry& e = entry(text, font, maxWidth);
    // For a box from 10 to 110 and a text 40 wide, x is 10 on the left, 110 - 40 = 70 on the right
    // and 60 - 20 = 40 centred.
    qreal x = box.left();
    if (alignment & Qt::AlignRight) x = box.right() - e.size.width();
    if (alignment & Qt::AlignHCenter) x = box.center().x() - e.size.width() / 2;
    qreal y = box.top();
    if (alignment & Qt::AlignVCenter) y = box.center().y() - e.size.height() / 2;
    // Setting a font resolves it against the device every time; most texts keep the last one.
    const QFont& f = fonts_[static_cast<std::size_t>(font)];
    if (painter.font() != f) painter.setFont(f);
    painter.drawStaticText(QPointF(x, y), e.text);
}

int TextCache::advance(const QString& text, int font) {
    // The full text is measured, so the width part of the key is a constant.
    Key key{text, font, -1};
    if (const auto it = advances_.find(key); it != advances_.end()) return it->second;
    if (advances_.size() >= maxEntries) advances_.clear();
    const int width = QFontMetrics(fonts_[static_cast<std::size_t>(font)]).horizontalAdvance(text);
    advances_.emplace(std::move(key), width);
    return width;
}

}  // namespace ebron::qt
