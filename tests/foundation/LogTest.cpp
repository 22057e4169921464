/*
 * Writes through Log and compares the text that TakeLog returns, then checks that path functions
 * treat double-byte characters as whole.
 */
#include "foundation/Log.h"
#include "foundation/QtxSystem.h"
#include "support/Test.h"

#include <filesystem>
#include <regex>

using namespace BRV::Utilities;

TEST(Log, WritesStampedLinesOfTheEnabledLevelsToTheDaysFile)
{
    Log::folderName = "Lumaro";
    Log::Write("M", LogLevel::Debug, "hidden");
    // A number outside the enabled levels is dropped too, and "%s" below stays plain text.
    Log::Write("M", LogLevel{5}, "hidden");
    Log::Write("M", LogLevel::Warning, "100%s");
    Log::WriteExceptionW(L"W", L"地図", std::runtime_error("why"));

    const std::string log = TakeLog();
    EXPECT_TRUE(Exists(AppDataFolder() + "\\" + log.substr(0, 8) + ".log"));
    EXPECT_EQ(std::regex_replace(log, std::regex(R"(\d{8} \d\d:\d\d:\d\d\.\d{3} )"), "@"),
              "@Warning [M] 100%s\r\n@Error [W] " + Narrow(L"地図") + " exception(why)\r\n");
}

TEST(Log, KeepsTheLinesOfManyThreadsWholeAndOutlivesItsFolder)
{
    Log::WriteError("M", "first");
    // The line "first" goes with the folder, so exactly ten lines are left to match.
    std::filesystem::remove_all(Wide(PathOf("appdata\\Brenvaldt")));
    {
        // Leaving the scope joins the threads, so the log is complete before it is read.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 10; ++i)
            threads.emplace_back([] { Log::WriteError("M", "line"); });
    }
    EXPECT_TRUE(std::regex_match(TakeLog(), std::regex(R"(([\d :.]{22}Error \[M\] line\r\n){10})")));
}

TEST(QtxSystem, HandlesPathsWithDoubleByteCharacters)
{
    // Its second byte in code page 932 is a backslash, so a search byte by byte would split inside
    // it.
    const std::string trailIsBackslash = Narrow(L"表");
    EXPECT_EQ(QTX_JoinPath("C:\\" + trailIsBackslash, "x"), "C:\\" + trailIsBackslash + "\\x");
    EXPECT_EQ(QTX_JoinPath("C:\\log\\", "x"), "C:\\log\\x");
    EXPECT_EQ(QTX_SplitPath("C:\\a\\" + trailIsBackslash + "b").directory, "C:\\a");
    EXPECT_EQ(QTX_SplitPath("C:b").directory, "C:");
    EXPECT_EQ(QTX_SplitPath("b").name, "b");
    EXPECT_FALSE(QTX_CreateDirectoryTree("Q:\\no\\such\\drive"));
}
