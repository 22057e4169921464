// Owners for system handles, and a guard for the clean-up that has no handle.
#pragma once

#include "foundation/Noncopyable.h"
#include "foundation/Win32.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace BRV::Utilities {

template <auto Close> struct Closer {
    template <class Handle> void operator()(Handle handle) const { Close(handle); }
};

template <class Handle, auto Close> using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<Close>>;

using UniqueHandle = Unique<HANDLE, CloseHandle>;

// Declare it before the DC or DCState that the object is selected into: GDI does not delete a selected object.
template <class Handle> using GdiObjectHolder = Unique<Handle, DeleteObject>;

struct ComReleaser {
    void operator()(auto* object) const { object->Release(); }
};
template <class Interface> using ComPtr = std::unique_ptr<Interface, ComReleaser>;

// For the file functions, which report failure as INVALID_HANDLE_VALUE.
inline HANDLE NullIfInvalid(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// Lets a function with an out-parameter fill an owner: Open(Out(handle)). The owner takes the handle at the end of the
// full expression, so test it in a statement of its own.
template <class Owner> class Out : Noncopyable {
public:
    explicit Out(Owner& owner) : owner(owner) {}
    ~Out() { owner.reset(raw); }

    operator typename Owner::pointer *() { return &raw; }
    void** Untyped() { return reinterpret_cast<void**>(&raw); }

private:
    Owner& owner;
    typename Owner::pointer raw = nullptr;
};

template <class Action> class ScopeExit : Noncopyable {
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ~ScopeExit() { action(); }

private:
    Action action;
};

}  // namespace BRV::Utilities
