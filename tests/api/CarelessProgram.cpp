// careless_host HOW: shows a map and then, with its threads busy, "exit"s, or "free"s the library and exits, or leaves
// the map to a "plugin" and exits. With "unload" it stops properly and checks that the library really goes. It ends
// with 42 when all went well.
#include "Lumaro.h"
#include "support/Host.h"
#include "support/Tiles.h"

#define CALL_IN(module, name) reinterpret_cast<decltype(&name)>(reinterpret_cast<void*>(GetProcAddress(module, #name)))
#define CALL(name) CALL_IN(library, name)

void AdoptMap(HMAP map);

using namespace Support;

int main(int, char** argv)
{
    const std::string how = argv[1];
    const HostRuntime runtime;
    const HMODULE library = LoadLibraryA("Lumaro.dll");
    const HWND parent = CreateWindowA("Static", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    CALL(LMR_Initialize)();
    const HMAP map = CALL(LMR_CreateMap)("map", how.c_str(), LMR_DATUM_ITRF, parent, WM_APP);
    CALL(LMR_DrawMap)(map);

    // The tile at the centre, which is asked for first.
    if (!WaitFor([&] { return Exists(how + "\\000001\\05\\000028\\000001_05_000028_000012"); }))
        return 1;
    // Waits for the tile lock, so that the tile is in the index too.
    CALL(LMR_DrawMap)(map);

    if (how == "unload") {
        CALL(LMR_ReleaseMap)(map);
        CALL(LMR_Finalize)();
    }
    if (how == "plugin")
        CALL_IN(LoadLibraryA("careless_plugin.dll"), AdoptMap)(map);
    if (how != "exit")
        FreeLibrary(library);
    InvalidateRect(parent, nullptr, TRUE);
    PumpMessages();
    return (GetModuleHandleA("Lumaro") == nullptr) == (how == "unload") ? 42 : 2;
}
