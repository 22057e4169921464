#include "foundation/CommonControls.h"

#include "foundation/Module.h"

#include <commctrl.h>

namespace BRV::Utilities {

CommonControlsScope::CommonControlsScope()
{
    // The loader made an activation context from the library's manifest; this asks for that one.
    ACTIVATION_CONTEXT_BASIC_INFORMATION info = {};
    if (QueryActCtxW(QUERY_ACTCTX_FLAG_ACTCTX_IS_HMODULE, g_dllInstance, nullptr, ActivationContextBasicInformation,
                     &info, sizeof info, nullptr)) {
        context.reset(info.hActCtx);
        activated = ActivateActCtx(context.get(), &cookie);
    }
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
}

CommonControlsScope::~CommonControlsScope()
{
    if (activated)
        DeactivateActCtx(0, cookie);
}

}  // namespace BRV::Utilities
