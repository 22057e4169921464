// example_launcher [PICTURE]: serves numbered tiles on loopback for as long as the example runs. Given the name of a
// picture, it photographs the example once its tiles have arrived, and closes it.
#include "support/Host.h"
#include "support/Picture.h"
#include "support/Tiles.h"

using namespace Support;

namespace {

void WriteStyles(const HttpServer& server)
{
    const std::string placeholder = "@SERVER@";
    std::string utf8 = Read(PathOf("MapStyle.utf8.txt"));
    utf8.replace(utf8.find(placeholder), placeholder.size(), server.Url(""));
    std::wstring text(utf8.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8.size(), text.data(), text.size()));
    WriteUtf16(PathOf("MapStyle.txt"), text);
}

bool Photograph(const std::string& name)
{
    HWND window = nullptr;
    const bool isDrawn = WaitFor([&] {
        window = FindWindowA("LumaroExample", nullptr);
        const HWND map = window ? FindWindowExA(window, nullptr, "Lumaro_Child", nullptr) : nullptr;
        if (!map || !IsWindowVisible(map))
            return false;
        // Missing tiles are white, as are only the few labels; the screen is black until the window is first painted.
        const Picture picture = Picture::OfScreen(map);
        return picture.Count(RGB(255, 255, 255)) + picture.Count(0) < 9000;
    });
    Picture::OfScreen(window).Save(name);
    PostMessageA(window, WM_CLOSE, 0, 0);
    return isDrawn;
}

}  // namespace

int main(int argc, char** argv)
{
    const HostRuntime runtime;
    const HttpServer server(ServeTile);
    WriteStyles(server);

    const HANDLE example = StartProgram("example.exe");
    if (argc > 1 && !Photograph(argv[1]))
        return 1;
    DWORD status = 1;
    WaitForSingleObject(example, argc > 1 ? 30'000 : INFINITE);
    GetExitCodeProcess(example, &status);
    return status != 0;
}
