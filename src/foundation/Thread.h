// Threads, and the event and counter with which they are steered.
#pragma once

#include "foundation/Handles.h"

#include <atomic>
#include <functional>

namespace BRV::Utilities {

// True from the moment that the system has killed the other threads, perhaps with locks held, and so through the static
// destructors of every DLL. Nothing may be waited for then.
bool IsProcessEnding();

class ManualEvent {
public:
    explicit ManualEvent(bool initiallySet, const char* name = nullptr);

    bool Set() { return SetEvent(handle.get()); }
    bool Reset() { return ResetEvent(handle.get()); }
    // True when the event is set within the time.
    bool Wait(DWORD milliseconds) const { return WaitForSingleObject(handle.get(), milliseconds) == WAIT_OBJECT_0; }
    bool IsSet() const { return Wait(0); }

private:
    UniqueHandle handle;
};

// Counts its owner in for the length of a scope.
class EntryCounter : Noncopyable {
public:
    explicit EntryCounter(std::atomic<int>& counter) : counter(counter) { ++counter; }
    ~EntryCounter() { --counter; }

private:
    std::atomic<int>& counter;
};

// Created suspended and joined on destruction, so the owner first tells the routine to end.
//
// While a Thread exists it holds a reference to this module. A host that calls FreeLibrary too early therefore neither
// unmaps code that is running nor makes us join a thread under the loader lock.
class Thread : Noncopyable {
public:
    explicit Thread(std::function<void()> routine);
    ~Thread();

    bool Start();

private:
    static DWORD WINAPI Run(void* self);

    std::function<void()> routine;
    Unique<HMODULE, FreeLibrary> module;
    UniqueHandle handle;
    bool started = false;
};

}  // namespace BRV::Utilities
