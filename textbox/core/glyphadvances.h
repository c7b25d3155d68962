#pragma once

// The advance widths of one font's characters, measured once per character
// and kept, so that wrapping a long text costs a table look-up a character
// instead of a shaping run. Kerning is off in font(), so a run drawn with
// it is as wide as the sum of its characters' advances.
//
// Nothing is measured until it is asked for: the font's metrics need its
// font engine, whose loading is most of what building a window costs.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <optional>
#include <vector>

namespace textbox {

class GlyphAdvances
{
public:
    explicit GlyphAdvances(const QFont &font = QFont());

    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }

    qreal ascent() const { return metrics().ascent(); }
    int lineHeight() const
    {
        if (m_lineHeight == 0)
            measureLineHeight();
        return m_lineHeight;
    }

    // The advance of the character at i; a surrogate pair's width goes to
    // its first half, the second half is 0 wide; a lone half is as wide as
    // the replacement character it is drawn as.
    qreal at(QStringView text, qsizetype i) const
    {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c))
            return surrogateAt(text, i);
        return advance(c);
    }

private:
    float advance(char16_t c) const
    {
        const float width = m_table[c];
        return width < 0 ? measure(c) : width;
    }
    const QFontMetricsF &metrics() const;
    void measureLineHeight() const;
    qreal surrogateAt(QStringView text, qsizetype i) const;
    float measure(char16_t c) const;

    QFont m_font;
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable int m_lineHeight = 0; // 0 until measured
    // One entry per UTF-16 code unit, negative until measured.
    mutable std::vector<float> m_table;
    // The characters beyond, as their pairs are met: a line of emoji is
    // wrapped again at every edit before it.
    mutable QHash<char32_t, float> m_supplementary;
};

} // namespace textbox
