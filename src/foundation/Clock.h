// Wall-clock time as one number: FILETIME ticks of 100 ns since 1601-01-01 UTC.
#pragma once

#include "foundation/Win32.h"

#include <cstdint>

namespace BRV::Utilities {

using Ticks = std::uint64_t;

inline constexpr Ticks kTicksPerSecond = 10'000'000;

inline Ticks ToTicks(const FILETIME& time)
{
    return Ticks{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

inline Ticks Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return ToTicks(now);
}

// Whole seconds; 0 when `to` is not the later one, as after the clock was set back.
inline std::int64_t SecondsBetween(Ticks from, Ticks to)
{
    return to > from ? static_cast<std::int64_t>((to - from) / kTicksPerSecond) : 0;
}

}  // namespace BRV::Utilities
