#include "api/MapFixture.h"
#include "api/Modal.h"

#include <winspool.h>

#include <regex>

namespace {

// A PostScript printer that prints into a file, and is the default one while it exists.
class FilePrinter {
public:
    explicit FilePrinter(std::string port)
    {
        std::string ppd = PathOf("printer.ppd");
        Write(ppd, "*PPD-Adobe: \"4.3\"\n*NickName: \"Test\"\n*LanguageLevel: \"2\"\n*ColorDevice: True\n"
                   "*DefaultResolution: 300dpi\n*DefaultPageSize: A4\n"
                   "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                   "*ImageableArea A4/A4: \"18 18 577 824\"\n*PaperDimension A4/A4: \"595 842\"\n"
                   "*DefaultFont: Courier\n*Font Courier: Standard \"(001.004)\" Standard ROM\n");
        char driver[] = "wineps.drv", processor[] = "WinPrint", type[] = "RAW";
        DRIVER_INFO_3A driverInfo = {3, name, nullptr, driver, ppd.data(), driver, nullptr, nullptr, nullptr, type};
        AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driverInfo),
                            APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY);

        // One that a crashed run has left behind.
        if (OpenPrinterA(name, &printer, nullptr))
            Remove();
        PRINTER_INFO_2A info = {};
        info.pPrinterName = info.pDriverName = name;
        info.pPortName = port.data();
        info.pPrintProcessor = processor;
        info.pDatatype = type;
        printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
        EXPECT_TRUE(printer && SetDefaultPrinterA(name)) << GetLastError();
    }

    ~FilePrinter() { Remove(); }

private:
    void Remove()
    {
        DeletePrinter(printer);
        ClosePrinter(printer);
    }

    char name[16] = "LumaroTest";
    HANDLE printer = nullptr;
};

}  // namespace

class PrintTest : public MapFixture {
protected:
    PrintTest()
    {
        Start({{.attribution = "Test tiles"}, {.id = 2, .printable = false}});
        LMR_AddLayer(map, "L", "", 0, 1, 1, 1);
        AddMarker("m", {100, 100}, Narrow(L"東京駅"));
        DrawWhole();
    }

    int Print(const std::function<void(const Modal&)>& work) const
    {
        return Modal::Run([&] { return LMR_Print(map, "A map"); }, work);
    }
};

TEST_F(PrintTest, FitsThePictureIntoTheHostsRectangle)
{
    const auto print = [&](RECT area, int expected) {
        return Picture(1400, 1400, [&](HDC dc) {
            SetMapMode(dc, MM_LOMETRIC);
            EXPECT_EQ(LMR_PrintDC(map, dc, &area), expected);
            EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);
        });
    };
    const Picture wide = print({1300, 1300, 20, 20}, 1);
    EXPECT_EQ(wide.Count(kWhite), 1400 * 1400 - 1280 * 960 + wide.Count(kWhite, {20, 180, 1300, 1140}));
    EXPECT_EQ(std::pair(wide.At(20, 180), wide.At(220, 380)), std::pair(host->Look().At(0, 0), kRed));
    EXPECT_EQ(print({0, 0, 1000, 480}, 1).At(280, 100), kRed);

    LMR_SetLayerShowLabel(map, "L", 0);
    MoveWindow(host->window, 0, 0, 0, 0, TRUE);
    EXPECT_EQ(print({0, 0, 640, 480}, 1).At(100, 100), kRed) << "a minimised map keeps its picture";

    print({10, 10, 10, 500}, 0);
    print({10, 10, 500, 10}, 0);
    LMR_SetMapStyle(map, 2);
    print({0, 0, 640, 480}, 0);
    EXPECT_EQ(LMR_Print(map, "no dialog"), 0);
}

TEST_F(PrintTest, PrintsOnePageThroughThePrintDialog)
{
    const FilePrinter printer(PathOf("page.ps"));
    EXPECT_EQ(Print([](const Modal& dialog) { dialog.Push(IDCANCEL); }), 0);
    EXPECT_FALSE(Exists("page.ps"));

    EXPECT_EQ(Print([](const Modal& dialog) { dialog.Push(IDOK); }), 1) << TakeLog();
    EXPECT_TRUE(WaitFor([] { return Read("page.ps").find("%%EOF") != std::string::npos; }));
    const std::string page = Read("page.ps");
    EXPECT_TRUE(page.find("%%Title: A map") != page.npos && page.find("%%Pages: 1") != page.npos &&
                page.size() > 10'000);
    // The sheet's printable area is 2329 x 3358 dots, and a margin of 20 mm reaches 161 dots into it.
    std::smatch image;
    const std::string head = page.substr(0, page.find("image\n"));
    ASSERT_TRUE(std::regex_search(head, image, std::regex(R"((\d+) (\d+) translate\s+(\d+) (\d+) scale)"))) << head;
    for (int i = 1; const int expected : {161, (3358 - 1505) / 2, 2329 - 2 * 161, 1505})
        EXPECT_NEAR(std::stoi(image[i++]), expected, 2);

    EXPECT_EQ(Print([&](const Modal& dialog) { host->Release(), dialog.Push(IDOK); }), 0);
}
