#include "facedraw.h"

#include <time.h>

namespace die {

std::uint64_t clockReading() noexcept
{
    // The coarse wall clock: far cheaper to read than the fine one, and a
    // many-roll click reads it once a roll. It ticks only every few
    // milliseconds, so most rolls of a click read the same time; that is
    // sound because a reseed folds the reading into the running state.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return std::uint64_t(now.tv_sec) * 1'000'000'000u + std::uint64_t(now.tv_nsec);
}

} // namespace die
