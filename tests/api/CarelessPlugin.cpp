// A host that is itself a DLL and cleans up in a static destructor, which runs after the other threads have been
// killed.
#include "Lumaro.h"

#include <fstream>

namespace {

struct Owner {
    ~Owner()
    {
        std::ofstream report("plugin.txt");
        report << "released " << LMR_ReleaseMap(map);
        report << ", finalized " << LMR_Finalize();
    }

    HMAP map = nullptr;
} g_owner;

}  // namespace

extern "C" __declspec(dllexport) void AdoptMap(HMAP map)
{
    g_owner.map = map;
}
