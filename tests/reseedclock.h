#pragma once

// A clock for the face draw's reseed that the suites can read back: each
// reading is the number of readings so far (1, 2, ...), so a suite knows
// how often the roll paths reseeded, and, from a generator state it set,
// which faces those reseeds and draws must give.

#include "facedraw.h"

#include <QString>

#include <vector>

class ReseedClock
{
public:
    ReseedClock() : m_saved(die::reseedClock())
    {
        s_readings = 0;
        die::reseedClock() = &read;
    }
    ~ReseedClock() { die::reseedClock() = m_saved; }
    ReseedClock(const ReseedClock &) = delete;
    ReseedClock &operator=(const ReseedClock &) = delete;

    static int readings() noexcept { return int(s_readings); }

    // The values the draws give from the generator state `start`, written
    // as the lists show them, when each reseed is followed by the number of
    // draws given for it: {1, 1, 1} is a reseed before each of three rolls,
    // {3} one reseed before a batch of three.
    static QString expectedList(die::Generator start, const std::vector<int> &drawsAfterEachReseed)
    {
        QString list;
        std::uint64_t reading = 0;
        for (int draws : drawsAfterEachReseed) {
            start.reseed(++reading);
            for (int k = 0; k < draws; ++k)
                list += QLatin1Char(' ') + QString::number(die::faceFromUnit(start.nextUnit()));
        }
        return list;
    }

private:
    static std::uint64_t read() noexcept { return ++s_readings; }

    static inline std::uint64_t s_readings = 0;
    die::Clock m_saved;
};
