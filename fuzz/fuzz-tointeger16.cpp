// Fuzzes ToInteger16 two ways from each input: its first 8 bytes as the
// bits of a double (NaN, infinities and subnormals included), and the whole
// input read as a count the way the simulation window reads one, through
// TextToNumber. Each result is checked against the definition: the nearest
// integer, halves to the even neighbour, Overflow outside -32768..32767.

#include "check.h"
#include "failure.h"
#include "numbertext.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The definition, worked out with floor and a comparison against one half
// rather than with the rounding mode. nullopt stands for Overflow.
std::optional<std::int16_t> definition(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    const double below = std::floor(x);
    const double fraction = x - below; // exact for every finite double
    double nearest = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        nearest = below + 1;
    if (nearest < -32768.0 || nearest > 32767.0)
        return std::nullopt;
    return std::int16_t(nearest);
}

std::optional<std::int16_t> run(double x, const std::string &input)
{
    try {
        return die::ToInteger16(x);
    } catch (const die::Failure &failure) {
        if (failure.kind() != die::Failure::Kind::Overflow)
            fuzzcheck::fail("ToInteger16 threw a failure other than Overflow", input, failure.what(), "Overflow");
        return std::nullopt;
    }
}

std::string describe(std::optional<std::int16_t> v)
{
    return v ? std::to_string(*v) : std::string("Overflow");
}

void check(double x, const std::string &input)
{
    const auto got = run(x, input);
    const auto expected = definition(x);
    if (got != expected)
        fuzzcheck::fail("ToInteger16 disagrees with its definition", input + " = " + fuzzcheck::show(x),
                        describe(got), describe(expected));
    // The count reads back from its text as the same count.
    if (got) {
        const double back = die::TextToNumber(die::NumberToText(*got));
        if (back != double(*got))
            fuzzcheck::fail("NumberToText of a count does not read back", input, fuzzcheck::show(back),
                            std::to_string(*got));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    double x;
    std::memcpy(&x, &bits, sizeof x);
    check(x, "bits " + std::to_string(bits));

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    double typed = 0;
    try {
        typed = die::TextToNumber(text);
    } catch (const die::Failure &) {
        return 0; // the window's count stays 0; TextToNumber's own target checks this case
    }
    check(typed, "text \"" + text.toStdString() + "\"");
    return 0;
}
