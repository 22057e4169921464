#include "foundation/Locks.h"

#include <chrono>
#include <system_error>

namespace BRV::Utilities {

CriticalSection::CriticalSection()
{
    constexpr DWORD kSpinCount = 4000;
    if (!InitializeCriticalSectionEx(&section, kSpinCount, CRITICAL_SECTION_NO_DEBUG_INFO))
        throw std::runtime_error("CriticalSection::CriticalSection failed.");
}

CriticalSection::~CriticalSection()
{
    DeleteCriticalSection(&section);
}

void CriticalSection::Lock()
{
    EnterCriticalSection(&section);
}

void CriticalSection::TryLock(DWORD milliseconds)
{
    using namespace std::chrono;
    const auto start = steady_clock::now();
    while (!TryEnterCriticalSection(&section)) {
        if (duration_cast<std::chrono::milliseconds>(steady_clock::now() - start).count() > milliseconds)
            throw WaitLockException(WaitLockException::Code::TimedOut, "CriticalSection::TryLock is time out.");
        SwitchToThread();
    }
}

void CriticalSection::Unlock()
{
    LeaveCriticalSection(&section);
}

Mutex::Mutex(const char* name) : handle(CreateMutexA(nullptr, FALSE, name))
{
    if (!handle)
        throw std::runtime_error("Mutex::Mutex failed.");
}

void Mutex::Lock()
{
    Wait(INFINITE, "Mutex::Lock is time out.", "Mutex::Lock failed.");
}

void Mutex::TryLock(DWORD milliseconds)
{
    Wait(milliseconds, "Mutex::TryLock is time out.", "Mutex::TryLock failed.");
}

void Mutex::Unlock()
{
    ReleaseMutex(handle.get());
}

void Mutex::Wait(DWORD milliseconds, const char* timedOutText, const char* failedText)
{
    const DWORD result = WaitForSingleObject(handle.get(), milliseconds);
    if (result == WAIT_TIMEOUT)
        throw WaitLockException(WaitLockException::Code::TimedOut, timedOutText);
    if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED)
        throw WaitLockException(WaitLockException::Code::Failed, failedText);
}

void NonRecursiveMutex::Lock()
{
    section.Lock();
    Claim();
}

void NonRecursiveMutex::TryLock(DWORD milliseconds)
{
    section.TryLock(milliseconds);
    Claim();
}

void NonRecursiveMutex::Unlock()
{
    held = false;
    section.Unlock();
}

void NonRecursiveMutex::Claim()
{
    // Only the owner gets into the section while the flag is set.
    if (std::exchange(held, true)) {
        section.Unlock();
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur),
                                "resource deadlock would occur");
    }
}

}  // namespace BRV::Utilities
