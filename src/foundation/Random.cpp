/*
 * Draws uniform integers from a generator seeded by the system's random device, and uses them as
 * alphabet indices to build random strings.
 */
#include "foundation/Random.h"

#include <stdexcept>
#include <string_view>

namespace BRV::Utilities {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

Random::Random(int min, int max) : engine(std::random_device{}())
{
    // The distribution requires ordered bounds, so they are checked before it is built. Equal
    // bounds are allowed.
    if (max < min)
        throw std::invalid_argument("min is greater than max.");
    distribution = std::uniform_int_distribution<int>(min, max);
}

// Both bounds are inclusive, so the 62 characters take indices 0 to 61.
RandomString::RandomString() : Random(0, kAlphabet.size() - 1) {}

std::string RandomString::Next(size_t length)
{
    std::string text(length, '\0');
    for (char& c : text)
        c = kAlphabet[Random::Next()];
    return text;
}

}  // namespace BRV::Utilities
