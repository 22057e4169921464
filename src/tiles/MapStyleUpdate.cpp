/*
 * Builds the registry in a fixed order: MapStyle.txt, then one file for each configured URL, then
 * the removal of disabled styles and the check of the result. For each URL, UpdateMapStyleByServer
 * merges a fresh download, or returns false so that UpdateMapStyleByDownloaded merges the local
 * copy. A named mutex guards the copies between processes, and is not held during a download.
 */
#include "tiles/MapStyleUpdate.h"

#include "foundation/File.h"
#include "foundation/Module.h"
#include "foundation/Path.h"
#include "foundation/QtxSystem.h"
#include "tiles/Fetch.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace BRV::Map {
namespace {

constexpr char g_mapStyleFileName[] = "MapStyle.txt";
constexpr char g_mapStyleLockName[] = "Lumaro_DownloadedMapStyleLock";
constexpr char kUpdateFailed[] = "MapStyleManager::Update failed.";

// Runs `action` under the lock on the local copies. They are only a convenience, so any trouble just gives false.
bool WithLocalCopies(auto action)
{
    try {
        Mutex mutex(g_mapStyleLockName);
        const Lock guard(mutex, INFINITE);
        return action();
    } catch (const std::exception&) {
        return false;
    }
}

// False when the local copy is to be applied instead.
bool UpdateMapStyleByServer(MapStyleManager& styles, const Settings& settings, const std::wstring& url,
                            const std::string& localPath)
{
    constexpr char kMethod[] = "UpdateMapStyleByServer";
    if (url.empty())
        return true;
    // With a mapStyleTtl of 3600, a copy written 600 seconds ago is used and one from 7200 seconds
    // ago is fetched anew. If reading its age throws, WithLocalCopies gives false and the download
    // goes ahead.
    if (WithLocalCopies(
            [&] { return SecondsBetween(File(localPath).GetLastWriteTime(), Now()) < settings.mapStyleTtl; }))
        return false;

    const auto body = FetchWithRetries(settings, url, L"text/plain");
    if (!body)
        return Fail(kMethod, "Download failed.");
    const FileDeleter download(File::SaveTempFile(*body));
    if (download.GetPath().empty())
        return Fail(kMethod, "Temp File can't save.");
    if (!styles.Update(download.GetPath()))
        return Fail(kMethod, kUpdateFailed);

    // Only a body that Update accepted becomes the local copy, so a bad download can't displace a
    // good one. The styles are merged already, so the result of the save does not matter here.
    WithLocalCopies([&] { return File::SaveAtomically(*body, localPath); });
    return true;
}

void UpdateMapStyleByDownloaded(MapStyleManager& styles, const std::string& localPath)
{
    WithLocalCopies([&] { return styles.Update(localPath) || Fail("UpdateMapStyleByDownloaded", kUpdateFailed); });
}

}  // namespace

bool InitializeMapStyles(MapStyleManager& styles, const Settings& settings, const std::string& libraryFolder)
{
    constexpr char kMethod[] = "InitializeMapStyles";
    if (!styles.Initialize(Path::Combine(libraryFolder, g_mapStyleFileName)))
        return Fail(kMethod, "MapStyleManager::Initialize failed.");

    if (const auto folder = QTX_GetAppDataFolder(CSIDL_LOCAL_APPDATA, g_productName)) {
        for (const std::wstring& url : settings.mapStyleUrls) {
            const std::string localPath =
                StrUtlW::ToMultiByte(Path::CombineW(StrUtl::ToWide(*folder), PathFindFileNameW(url.c_str())));
            if (!UpdateMapStyleByServer(styles, settings, url, localPath))
                UpdateMapStyleByDownloaded(styles, localPath);
        }
    }

    // Must follow the last Update, because a file switches off a style by replacing it with a
    // disabled one.
    styles.RemoveUnusableStyles();
    if (!styles.IsValid())
        return Fail(kMethod, "MapStyleManager::IsValid failed.");
    // IsValid accepts two empty lists, so an empty registry needs its own test.
    if (styles.GetStyles().empty())
        return Fail(kMethod, "MapStyleManager::IsEmpty is TRUE.");
    return true;
}

}  // namespace BRV::Map
