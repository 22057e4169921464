// A GDI+ image together with its lock: GDI+ refuses an object that two threads use at once.
#pragma once

#include "foundation/GdiPlus.h"
#include "foundation/Locks.h"

#include <memory>
#include <string_view>

namespace BRV::Utilities {

template <class T> class Locker {
public:
    // Holds the lock for as long as it lives. Take no other lock meanwhile.
    class Locked {
    public:
        explicit Locked(Locker& locker) : guard(locker.lock), object(locker.object.get()) {}

        T* Get() const { return object; }
        T* operator->() const { return object; }
        explicit operator bool() const { return object != nullptr; }

    private:
        Utilities::Lock guard;
        T* object;
    };

    explicit Locker(std::unique_ptr<T> object) : object(std::move(object)) {}

    Locked Lock() { return Locked(*this); }

    // Frees the object now, whoever still shares the Locker.
    void Reset()
    {
        const Utilities::Lock guard(lock);
        object.reset();
    }

private:
    CriticalSection lock;
    std::unique_ptr<T> object;
};

using SharedImage = std::shared_ptr<Locker<Gdiplus::Image>>;

SharedImage MakeImageLocker(std::unique_ptr<Gdiplus::Image> image);

// Null when the bytes are no image.
std::unique_ptr<Gdiplus::Image> DecodeImage(std::string_view bytes);

}  // namespace BRV::Utilities
