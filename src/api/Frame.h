// The frame around every export: no exception reaches the host, a failure is logged under the export's name, and the
// export gives its failure value.
#pragma once

#include "Lumaro.h"
#include "api/Library.h"

namespace BRV::Map {

// Thrown inside a frame to refuse a call with one plain log line.
struct Refusal {
    const char* message;
};

inline constexpr Refusal kNullArgument = {"argument is null."};
inline constexpr Refusal kWrongArgument = {"argument is wrong."};
inline constexpr Refusal kInvalidArgument = {"argument is invalid."};

inline void Require(bool condition, Refusal refusal)
{
    if (!condition)
        throw refusal;
}

void RequirePointers(const auto*... pointers)
{
    Require((pointers && ...), kNullArgument);
}

template <class Result> Result Framed(const char* name, Result failure, auto work) noexcept
{
    try {
        return static_cast<Result>(work());
    } catch (const Refusal& refusal) {
        Log::WriteError(name, refusal.message);
    } catch (const std::exception& error) {
        Log::WriteCaught(name, error);
    }
    return failure;
}

// The map stays alive for the whole call, even if the host releases it meanwhile.
template <class Result> Result WithMap(const char* name, HMAP handle, Result failure, auto work) noexcept
{
    return Framed(name, failure, [&] {
        RequirePointers(handle);
        const std::shared_ptr<Map> map = g_mapManager->Get(reinterpret_cast<MapHandle>(handle));
        Require(map != nullptr, kInvalidArgument);
        return work(*map);
    });
}

// How the host gets several records: a null array asks for their number, and one that is too small gives -1.
template <class Item, class Record>
int FillArray(const std::vector<Item>& items, Record* records, int capacity, auto convert)
{
    const auto count = static_cast<int>(items.size());
    if (records && capacity < count)
        return -1;
    for (int i = 0; records && i < count; ++i)
        convert(items[i], records[i]);
    return count;
}

}  // namespace BRV::Map

// The exports are global, as their C linkage wants. Two of our classes share their names with GDI functions.
using namespace BRV::Map;
using MapPolyline = BRV::Map::Polyline;
using MapPolygon = BRV::Map::Polygon;
