#include "glyphadvances.h"

#include <QString>
#include <QtMath>

namespace textbox {

namespace {

QFont withoutKerning(QFont font)
{
    font.setKerning(false);
    return font;
}

} // namespace

GlyphAdvances::GlyphAdvances(const QFont &font) : m_font(withoutKerning(font)), m_table(0x10000, -1.0f) {}

void GlyphAdvances::setFont(const QFont &font)
{
    m_font = withoutKerning(font);
    m_metrics.reset();
    m_lineHeight = 0;
    std::fill(m_table.begin(), m_table.end(), -1.0f);
    m_supplementary.clear();
}

const QFontMetricsF &GlyphAdvances::metrics() const
{
    if (!m_metrics)
        m_metrics.emplace(m_font);
    return *m_metrics;
}

void GlyphAdvances::measureLineHeight() const
{
    // Rounded up, so 16.2 gives 17; at least 1, because 0 means not yet measured.
    m_lineHeight = qMax(1, qCeil(metrics().lineSpacing()));
}

qreal GlyphAdvances::surrogateAt(QStringView text, qsizetype i) const
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
        auto known = m_supplementary.constFind(code);
        if (known == m_supplementary.constEnd())
            known = m_supplementary.insert(code, float(metrics().horizontalAdvance(text.mid(i, 2).toString())));
        return *known;
    }
    if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
        return 0;
    // An unpaired half is drawn as the replacement character, and is as
    // wide; measured alone, it would be the font's empty glyph's width.
    return advance(QChar::ReplacementCharacter);
}

float GlyphAdvances::measure(char16_t c) const
{
    // A negative advance stored as is would read as unmeasured and be measured again at every
    // look-up.
    const float width = float(qMax<qreal>(0, metrics().horizontalAdvance(QChar(c))));
    m_table[c] = width;
    return width;
}

} // namespace textbox
