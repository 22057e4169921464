#include "foundation/Thread.h"

#include "foundation/Log.h"

#include <stdexcept>

// Documented, but in no header.
extern "C" BOOLEAN NTAPI RtlDllShutdownInProgress();

namespace BRV::Utilities {

bool IsProcessEnding()
{
    return RtlDllShutdownInProgress();
}

ManualEvent::ManualEvent(bool initiallySet, const char* name) : handle(CreateEventA(nullptr, TRUE, initiallySet, name))
{
    if (!handle)
        throw std::runtime_error("ManualEvent::ManualEvent failed.");
}

Thread::Thread(std::function<void()> routine) : routine(std::move(routine))
{
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<const char*>(&Run), Out(module));
    handle.reset(CreateThread(nullptr, 0, Run, this, CREATE_SUSPENDED, nullptr));
    if (!handle)
        throw std::runtime_error("Thread::Thread failed.");
}

Thread::~Thread()
{
    if (!started) {
        // Left suspended, the thread would keep its stack until the process ends.
        routine = [] {};
        Start();
    }
    if (started)
        WaitForSingleObject(handle.get(), INFINITE);
}

bool Thread::Start()
{
    started = started || ResumeThread(handle.get()) != static_cast<DWORD>(-1);
    return started;
}

DWORD WINAPI Thread::Run(void* self)
{
    try {
        static_cast<Thread*>(self)->routine();
    } catch (const std::exception& error) {
        Log::WriteCaught("BRV::Utilities::Thread::Run", error);
    }
    return 0;
}

}  // namespace BRV::Utilities
