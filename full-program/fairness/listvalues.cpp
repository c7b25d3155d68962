#include "listvalues.h"

namespace fairness {

FaceValues listValues(QStringView text)
{
    // Rolls take two characters each: room for the whole list at once,
    // filled through a pointer of our own. (A vector's push_back of a byte
    // reloads the vector's end after each store, which a byte may alias.)
    FaceValues values(std::size_t(text.size() / 2));
    std::uint8_t *out = values.data();
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    while (at + 1 < end) {
        if (at[0] != u' ') {
            ++at;
            continue;
        }
        const unsigned digit = unsigned(at[1]) - u'1';
        if (digit < 6 && (at + 2 == end || at[2] == u' ')) {
            *out++ = std::uint8_t(digit + 1);
            at += 2; // onto the next value's space
        } else {
            ++at;
        }
    }
    values.resize(std::size_t(out - values.data()));
    return values;
}

QString valuesCsv(std::span<const std::uint8_t> values)
{
    QString text;
    text.reserve(qsizetype(7 + 3 * values.size()));
    text += QLatin1String("value\r\n");
    for (std::uint8_t value : values) {
        text += QChar(u'0' + value);
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace fairness
