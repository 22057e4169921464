#include "foundation/Log.h"
#include "foundation/Module.h"

using namespace BRV::Utilities;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_moduleHandle = GetModuleHandleA(g_productName);
        g_dllInstance = instance;
        Log::folderName = g_productName;
    }
    return TRUE;
}
