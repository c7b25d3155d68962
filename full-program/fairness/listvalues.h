#pragma once

// The face values a list box holds. A roll writes a space and one digit,
// with nothing between one roll and the next, so a value is a space and a
// digit 1 to 6 that ends the text or is followed by the next space. Text the
// user typed around the values does not count, unless it looks just like a
// roll ("x 4 y" counts the 4).

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace fairness {

using FaceValues = std::vector<std::uint8_t>;

// The values in `text`, in order; one pass over the text.
FaceValues listValues(QStringView text);

// RFC 4180 text: the header "value" and one row per value, lines ending
// in CR LF.
QString valuesCsv(std::span<const std::uint8_t> values);

} // namespace fairness
