#include "api/Library.h"

#include "foundation/Module.h"

namespace BRV::Map {

// Each comes after what it uses, and so is destroyed before it. FreeLibrary gets this far only when no Thread exists,
// that is, with the library stopped and every map released.
ProcessWide<Settings> g_settings;
ProcessWide<MapStyleManager> g_mapStyleManager(*g_settings);
ProcessWide<CacheManager> g_cacheManager(*g_settings);
ProcessWide<Downloader> g_downloader(*g_settings, *g_mapStyleManager);
ProcessWide<MapManager> g_mapManager(*g_settings, *g_mapStyleManager, *g_cacheManager, *g_downloader);

}  // namespace BRV::Map

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* processIsEnding)
{
    using namespace BRV::Map;
    if (reason == DLL_PROCESS_ATTACH) {
        g_moduleHandle = GetModuleHandleA(g_productName);
        g_dllInstance = instance;
        Log::folderName = g_productName;
    } else if (reason == DLL_PROCESS_DETACH && processIsEnding) {
        // For a host that ends without LMR_Finalize: tiles that no index names are lost.
        g_cacheManager->CloseAtProcessExit();
    }
    return TRUE;
}
