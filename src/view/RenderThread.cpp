#include "view/RenderThread.h"

namespace BRV::Map {
namespace {

// Lets more tiles arrive, and leaves the map's mutex free for the host between two renders.
constexpr DWORD kGatherTime = 50;

}  // namespace

RenderThread::RenderThread(std::function<void()> render)
    : render(std::move(render)), thread(std::make_unique<Thread>([this] { RenderThreadProc(); }))
{
}

void RenderThread::Stop()
{
    stopEvent.Set();
    wakeEvent.Set();
    thread.reset();
}

void RenderThread::Request()
{
    if (!renderQueue.exchange(true))
        wakeEvent.Set();
}

void RenderThread::RenderThreadProc()
{
    while (wakeEvent.Wait(INFINITE) && wakeEvent.Reset() && !stopEvent.Wait(kGatherTime)) {
        try {
            if (renderQueue.exchange(false))
                render();
        } catch (const std::exception&) {
            // The window keeps its last picture, and the host's next draw reports the cause.
        }
    }
}

}  // namespace BRV::Map
