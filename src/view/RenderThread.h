// Runs a view's background renders. Requests that come in a burst make one render.
#pragma once

#include "foundation/Namespaces.h"
#include "foundation/Thread.h"

namespace BRV::Map {

class RenderThread : Noncopyable {
public:
    explicit RenderThread(std::function<void()> render);
    ~RenderThread() { Stop(); }

    bool Start() { return thread->Start(); }

    // Waits for a render in progress.
    void Stop();

    void Request();
    void CancelRequest() { renderQueue = false; }

private:
    void RenderThreadProc();

    std::function<void()> render;
    std::atomic<bool> renderQueue = false;  // it holds one request at most
    ManualEvent wakeEvent{false};
    ManualEvent stopEvent{false};
    std::unique_ptr<Thread> thread;
};

}  // namespace BRV::Map
