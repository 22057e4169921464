// Makes version 6 of the common controls available on this thread for a scope, whatever the host's manifest says.
#pragma once

#include "foundation/Handles.h"

namespace BRV::Utilities {

class CommonControlsScope : Noncopyable {
public:
    CommonControlsScope();
    ~CommonControlsScope();

private:
    Unique<HANDLE, ReleaseActCtx> context;
    ULONG_PTR cookie = 0;
    bool activated = false;
};

}  // namespace BRV::Utilities
