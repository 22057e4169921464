// The library's locks behind one interface, and the guard that holds one for a scope.
#pragma once

#include "foundation/Handles.h"

#include <stdexcept>

namespace BRV::Utilities {

class WaitLockException : public std::runtime_error {
public:
    enum class Code { TimedOut = 2, Failed = 3 };

    WaitLockException(Code code, const char* message) : runtime_error(message), code(code) {}

    Code GetCode() const { return code; }

private:
    Code code;
};

class ILockObject : Noncopyable {
public:
    virtual void Lock() = 0;
    // Returns only with the lock held; a time-out or a failure throws WaitLockException.
    virtual void TryLock(DWORD milliseconds) = 0;
    virtual void Unlock() = 0;
    virtual ~ILockObject() = default;
};

// Process-local and re-entrant.
class CriticalSection final : public ILockObject {
public:
    CriticalSection();
    ~CriticalSection() override;

    void Lock() override;
    void TryLock(DWORD milliseconds) override;
    void Unlock() override;

private:
    CRITICAL_SECTION section;
};

// Named, shared between processes, and re-entrant. A mutex that its owner abandoned counts as acquired.
class Mutex final : public ILockObject {
public:
    explicit Mutex(const char* name);

    void Lock() override;
    void TryLock(DWORD milliseconds) override;
    void Unlock() override;

private:
    void Wait(DWORD milliseconds, const char* timedOutText, const char* failedText);

    UniqueHandle handle;
};

// Process-local. A second lock by the owner throws std::system_error (resource_deadlock_would_occur) where it would
// otherwise let a callback into the middle of an operation.
class NonRecursiveMutex final : public ILockObject {
public:
    void Lock() override;
    void TryLock(DWORD milliseconds) override;
    void Unlock() override;

private:
    void Claim();

    CriticalSection section;
    bool held = false;
};

class Lock : Noncopyable {
public:
    explicit Lock(ILockObject& object) : object(object) { object.Lock(); }
    Lock(ILockObject& object, DWORD milliseconds) : object(object) { object.TryLock(milliseconds); }
    ~Lock() { Release(); }

    // Lets go before the end of the scope.
    void Release()
    {
        if (!std::exchange(released, true))
            object.Unlock();
    }

private:
    ILockObject& object;
    bool released = false;
};

}  // namespace BRV::Utilities
