#include "textdirection.h"

#include <QChar>

#include <utility>

namespace textbox {

namespace {

// The index of the first code point of text whose direction `wanted`
// accepts, and that direction; index -1 when there is none.
template <typename Wanted>
std::pair<qsizetype, QChar::Direction> firstDirection(QStringView text, Wanted wanted)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype at = i;
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        const QChar::Direction direction = QChar::direction(c);
        if (wanted(direction))
            return {at, direction};
    }
    return {-1, QChar::DirON};
}

} // namespace

StrongCharacter firstStrong(QStringView text)
{
    const auto [index, direction] = firstDirection(text, [](QChar::Direction d) {
        return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
    });
    return {index, index >= 0 && direction != QChar::DirL};
}

bool holdsRightToLeft(QStringView text)
{
    return firstDirection(text, [](QChar::Direction d) {
               return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO
                      || d == QChar::DirRLI;
           }).first >= 0;
}

} // namespace textbox
