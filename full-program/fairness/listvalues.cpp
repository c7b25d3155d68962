#include "listvalues.h"

namespace fairness {

FaceValues listValues(QStringView text)
{
    FaceValues values;
    // Rolls take two characters each: one reservation for the whole list.
    values.reserve(std::size_t(text.size() / 2));
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    while (at + 1 < end) {
        if (at[0] != u' ') {
            ++at;
            continue;
        }
        const unsigned digit = unsigned(at[1]) - u'1';
        if (digit < 6 && (at + 2 == end || at[2] == u' ')) {
            values.push_back(std::uint8_t(digit + 1));
            at += 2; // onto the next value's space
        } else {
            ++at;
        }
    }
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
