// A cursor over loaded bytes that cannot read past their end, and its counterpart for writing binary fields.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace BRV::Utilities {

class ReadBuffer {
public:
    explicit ReadBuffer(std::string_view bytes) : rest(bytes)
    {
        if (!bytes.data())
            throw std::invalid_argument("buffer is null.");
    }

    size_t Remaining() const { return rest.size(); }

    // Up to `count` bytes.
    std::string_view Take(size_t count)
    {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }

    // Reads little-endian fields in order; false when the data ends first.
    template <class... Fields>
    requires(std::is_arithmetic_v<Fields>&&...) bool Read(Fields&... fields)
    {
        if ((sizeof(Fields) + ...) > Remaining())
            return false;
        (std::memcpy(&fields, Take(sizeof fields).data(), sizeof fields), ...);
        return true;
    }

private:
    std::string_view rest;
};

template <class... Fields>
requires(std::is_arithmetic_v<Fields>&&...) void AppendBinary(std::string& bytes, Fields... fields)
{
    (bytes.append(reinterpret_cast<const char*>(&fields), sizeof fields), ...);
}

}  // namespace BRV::Utilities
