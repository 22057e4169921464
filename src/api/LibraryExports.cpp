// The version, start and stop, and the proxy.
#include "api/Frame.h"
#include "api/Records.h"
#include "foundation/Module.h"
#include "foundation/Proxy.h"
#include "geodesy/ParamFile.h"
#include "tiles/MapStyleUpdate.h"

namespace {

constexpr uint32_t kVersion = 1041;
constexpr char g_iniFileName[] = "Lumaro.ini";

// The host starts and stops on one thread, while no other export runs.
bool g_started = false;

// The exchange empties the global before the delete, so the same object is never deleted twice,
// even if Stop runs again after a failure.
bool DeleteItrfObject(const char* name)
{
    return QTX_DeleteItrfObject(g_itrfObject.exchange(nullptr)) || Fail(name, "QTX_DeleteItrfObject failed.");
}

// The steps run in this order and stop at the first that fails. The map styles need the loaded
// settings and the folder, and the downloader was built on both managers' objects, so it starts
// last.
bool Start(const char* name)
{
    // A failure, or an exception, leaves only the settings and the window class behind.
    bool succeeded = false;
    const ScopeExit undo([&] {
        if (!succeeded) {
            DeleteItrfObject(name);
            g_mapStyleManager->Finalize();
        }
    });

    // The ini file is looked for beside the module of g_moduleHandle, not in the current
    // directory.
    const std::string folder = Path::RemoveFileSpec(Path::GetModuleFile(g_moduleHandle));
    g_settings->Load(Path::Combine(folder, g_iniFileName));
    if (!ChildWindow::RegistClass())
        return Fail(name, "ChildWindow::RegistClass failed.");
    g_itrfObject = QTX_CreateItrfObject();
    if (!g_itrfObject)
        return Fail(name, "QTX_CreateItrfObject failed.");
    if (!InitializeMapStyles(*g_mapStyleManager, *g_settings, folder))
        return false;
    succeeded = g_downloader->Initialize(*g_mapManager);
    return succeeded || Fail(name, "Downloader::Initialize failed.");
}

bool Stop(const char* name)
{
    // At process exit only the cache is closed. Returning true lets LMR_Finalize clear g_started
    // as after a full stop.
    if (IsProcessEnding()) {
        g_cacheManager->CloseAtProcessExit();
        return true;
    }
    // The downloader ends first because it refers to the style manager, which is finalized further
    // down.
    g_downloader->Finalize();
    g_cacheManager->Clear();
    g_mapStyleManager->Finalize();
    // The window class is unregistered only once the delete has succeeded. A false result here
    // leaves g_started set.
    return DeleteItrfObject(name) && (ChildWindow::UnregistClass() || Fail(name, "ChildWindow::UnregistClass failed."));
}

}  // namespace

uint32_t LMR_GetVersion()
{
    return kVersion;
}

int LMR_Initialize()
{
    // `name` is captured because __func__ inside the lambda would give the lambda's own function
    // name.
    return Framed(__func__, 0, [name = __func__] {
        Require(!g_started, {"library is initialized already."});
        const bool succeeded = Start(name);
        // Also after a failure: the host pairs every start with a stop.
        g_started = true;
        return succeeded;
    });
}

int LMR_Finalize()
{
    return Framed(__func__, 0, [name = __func__] {
        if (!g_started)
            Log::WriteError(name, "library is finalized already.");
        if (!Stop(name))
            return false;
        g_started = false;
        return true;
    });
}

int LMR_GetProxy(LMR_ProxyInfo* proxy)
{
    return Framed(__func__, 0, [&] {
        RequirePointers(proxy);
        const ProxySettings settings = Proxy::GetInstance().GetSettings();
        proxy->type = static_cast<uint32_t>(settings.type);
        proxy->port = settings.port;
        WriteText(proxy->host, settings.host);
        WriteText(proxy->user, settings.user);
        WriteText(proxy->password, settings.password);
        return 1;
    });
}

int LMR_SetProxy(const LMR_ProxyInfo* proxy)
{
    return Framed(__func__, 0, [&] {
        RequirePointers(proxy);
        // The braces turn the number into a ProxyType without comparing it with the known values,
        // so it is SetProxy's false that leads to the refusal.
        Require(Proxy::GetInstance().SetProxy({ProxyType{proxy->type}, ReadText(proxy->host), proxy->port,
                                               ReadText(proxy->user), ReadText(proxy->password)}),
                kWrongArgument);
        return 1;
    });
}
