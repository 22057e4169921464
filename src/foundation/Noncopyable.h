// Base of the classes that have an identity or own something that cannot be copied.
#pragma once

namespace BRV::Utilities {

class Noncopyable {
public:
    Noncopyable(const Noncopyable&) = delete;
    Noncopyable& operator=(const Noncopyable&) = delete;

protected:
    Noncopyable() = default;
    ~Noncopyable() = default;
};

}  // namespace BRV::Utilities
