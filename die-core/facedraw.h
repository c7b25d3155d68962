#pragma once

// The face draw: the programs' only source of chance.
//
// One generator per program, shared by every window. ReseedFromClock() mixes
// the time of day into the generator's running state, and DrawFace() turns
// the next uniform single-precision number into a face value 1..6.

#include <cstdint>

namespace die {

using FaceValue = std::int16_t;

// A SplitMix64 generator: 64 bits of state, a Weyl sequence through a strong
// output mix. Fast, and every reseed can fold new bits into it cheaply.
class Generator
{
public:
    explicit constexpr Generator(std::uint64_t seed = 0x853c49e6748fea9bULL) : m_state(seed) {}

    std::uint64_t next() noexcept
    {
        m_state += kGolden;
        return mix(m_state);
    }

    // The precision of a draw: what a float holds exactly.
    static constexpr int kUnitBits = 24;

    // The next draw as a whole number below 2^kUnitBits: the top bits of the
    // next output.
    std::uint32_t nextBits() noexcept { return std::uint32_t(next() >> (64 - kUnitBits)); }

    // Uniform in [0, 1) with kUnitBits of precision, exactly representable
    // as a float.
    float nextUnit() noexcept { return float(nextBits()) / float(1u << kUnitBits); }

    // Folds `entropy` into the running state. Two reseeds with the same
    // reading (the clock often does not tick between rolls) still leave
    // different states, because the state they start from differs.
    void reseed(std::uint64_t entropy) noexcept { m_state = mix(m_state ^ mix(entropy + kGolden)); }

    std::uint64_t state() const noexcept { return m_state; }

private:
    static constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

    static constexpr std::uint64_t mix(std::uint64_t z) noexcept
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::uint64_t m_state;
};

// The program's one generator.
inline Generator &generator() noexcept
{
    static Generator theGenerator;
    return theGenerator;
}

// The time of day in nanoseconds, as the reseed reads it.
std::uint64_t clockReading() noexcept;

// Where ReseedFromClock() takes its reading: clockReading(), unless a test
// has put a clock of its own in its place to count or script the readings.
using Clock = std::uint64_t (*)() noexcept;
inline Clock &reseedClock() noexcept
{
    static Clock theClock = &clockReading;
    return theClock;
}

// Reseeds the program's generator from the time of day.
inline void ReseedFromClock() noexcept
{
    generator().reseed(reseedClock()());
}

// The face value for a uniform number u in [0, 1): floor(6u + 1), computed
// in double precision. The product is not rounded to float before the
// addition, and for 1 <= 6u + 1 < 7 truncation toward zero is the floor.
inline FaceValue faceFromUnit(float u) noexcept
{
    return FaceValue(6.0 * double(u) + 1.0);
}

// Advances the program's generator by one number and converts it.
inline FaceValue DrawFace() noexcept
{
    return faceFromUnit(generator().nextUnit());
}

} // namespace die
