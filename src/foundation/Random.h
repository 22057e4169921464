// Uniform random integers, and the random names of temporary files.
#pragma once

#include <random>
#include <string>

namespace BRV::Utilities {

class Random {
public:
    Random(int min, int max);

    int Next() { return distribution(engine); }

private:
    std::mt19937 engine;
    std::uniform_int_distribution<int> distribution;
};

class RandomString : Random {
public:
    RandomString();

    // Letters and digits.
    std::string Next(size_t length);
};

}  // namespace BRV::Utilities
