#include "qt/TextCache.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ebron::qt {

namespace {
constexpr std::size_t maxEntries = 4096;  // a day of descriptions in every width several times
}

const TextCache::Entry& TextCache::entry(const QString& text, const QFont& font, qreal maxWidth) {
    const QString key = font.key() + QChar(0x1F) + QString::number(maxWidth) + QChar(0x1F) + text;
    if (const auto it = entries_.find(key); it != entries_.end()) return it->second;
    if (entries_.size() >= maxEntries) entries_.clear();
    const QFontMetricsF metrics(font);
    const QString shown = maxWidth >= 0 ? metrics.elidedText(text, Qt::ElideRight, maxWidth) : text;
    Entry e;
    e.text.setText(shown);
    e.text.setTextFormat(Qt::PlainText);
    e.text.setPerformanceHint(QStaticText::AggressiveCaching);
    e.text.prepare(QTransform(), font);
    e.size = QSizeF(metrics.horizontalAdvance(shown), metrics.height());
    return entries_.emplace(key, std::move(e)).first->second;
}

void TextCache::draw(QPainter& painter, const QRectF& box, Qt::Alignment alignment,
                     const QString& text, const QFont& font, qreal maxWidth) {
    if (text.isEmpty()) return;
    const Entry& e = entry(text, font, maxWidth);
    qreal x = box.left();
    if (alignment & Qt::AlignRight) x = box.right() - e.size.width();
    if (alignment & Qt::AlignHCenter) x = box.center().x() - e.size.width() / 2;
    qreal y = box.top();
    if (alignment & Qt::AlignVCenter) y = box.center().y() - e.size.height() / 2;
    painter.setFont(font);
    painter.drawStaticText(QPointF(x, y), e.text);
}

}  // namespace ebron::qt
