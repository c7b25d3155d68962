#pragma once

// The advance widths of one font's characters, measured once per character
// and kept, so that wrapping a long text costs a table look-up a character
// instead of a shaping run. Kerning is off in font(), so a run drawn with
// it is as wide as the sum of its characters' advances.

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <vector>

namespace die {

class GlyphAdvances
{
public:
    explicit GlyphAdvances(const QFont &font = QFont());

    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }

    qreal ascent() const { return m_metrics.ascent(); }
    int lineHeight() const { return m_lineHeight; }

    // The advance of the character at i; a surrogate pair's width goes to
    // its first half, the second half is 0 wide.
    qreal at(QStringView text, qsizetype i) const
    {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c))
            return surrogateAt(text, i);
        float width = m_table[c];
        if (width < 0)
            width = measure(c);
        return width;
    }

private:
    qreal surrogateAt(QStringView text, qsizetype i) const;
    float measure(char16_t c) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    int m_lineHeight = 1;
    // One entry per UTF-16 code unit, negative until measured.
    mutable std::vector<float> m_table;
};

} // namespace die
