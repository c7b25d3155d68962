#include "facedraw.h"

#include <chrono>
#include <cmath>

namespace die {

Generator &generator() noexcept
{
    static Generator theGenerator;
    return theGenerator;
}

std::uint64_t clockReading() noexcept
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

void ReseedFromClock() noexcept
{
    generator().reseed(clockReading());
}

FaceValue faceFromUnit(float u) noexcept
{
    // The product is not rounded to float before the addition, and the
    // floor rounds toward minus infinity, never to nearest.
    return FaceValue(std::floor(6.0 * double(u) + 1.0));
}

FaceValue DrawFace() noexcept
{
    return faceFromUnit(generator().nextUnit());
}

} // namespace die
