/*
 * Checks the text helpers on edge cases: splitting and strict number parsing, code page
 * conversion, tabbed files read by row and column, and lists kept sorted by id. Narrow and wide
 * forms are tested side by side. The last test compares SortKey with CompareNoCase over many pairs
 * of ids.
 */
#include "foundation/IdentifiedData.h"
#include "foundation/StrUtl.h"
#include "foundation/TabbedText.h"
#include "support/Test.h"

#include <clocale>
#include <random>

using namespace BRV::Utilities;

TEST(StrUtl, SplitsAndStrips)
{
    EXPECT_THAT(StrUtl::Split("", true, true), ElementsAre(""));
    // Tabs split first, so the quoted text with a tab inside falls into two fields that keep their
    // lone quotes. Then one enclosing pair and one leading apostrophe are taken off: "'x" gives x,
    // and ''y gives 'y.
    EXPECT_THAT(StrUtl::Split("\"'x\"\t''y\t\"\t\"a\tb\"\t", true, true),
                ElementsAre("x", "'y", "\"", "\"a", "b\"", ""));
    EXPECT_THAT(StrUtl::Split("\"a\"\t'b", false, false), ElementsAre("\"a\"", "'b"));
    EXPECT_THAT(StrUtlW::SplitComma(L"a,\"b\", c"), ElementsAre(L"a", L"b", L" c"));
}

TEST(StrUtl, ParsesStrictlyWhateverTheHostsLocale)
{
    // German writes a decimal comma, so "1,5" below would parse if the host's locale were
    // followed.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "German"));
    EXPECT_EQ(StrUtl::ToInt(" +12"), 12);
    EXPECT_EQ(StrUtlW::ToInt(L"-2147483648"), INT_MIN);
    EXPECT_EQ(StrUtl::ToDouble(" -1.5e2"), -150);
    EXPECT_EQ(StrUtlW::ToDouble(L"-0x1.8p1"), -3);
    EXPECT_EQ(StrUtl::FormatDouble(-139.7671256), "-139.767126");
    EXPECT_EQ(StrUtl::ToDouble(StrUtl::FormatDouble(-DBL_MAX)), -DBL_MAX);

    EXPECT_EQ(Thrown([] { StrUtl::ToInt(""); }), "invalid stoi argument");
    EXPECT_EQ(Thrown([] { StrUtl::ToInt("+-1"); }), "invalid stoi argument");
    EXPECT_EQ(Thrown([] { StrUtl::ToInt("2147483648"); }), "stoi argument out of range");
    // The library's parser stops at the space without complaint, so StrUtl itself must refuse what
    // is left over.
    EXPECT_EQ(Thrown([] { StrUtl::ToInt("1 "); }), "StrUtl::ToInt src is invalid.");
    EXPECT_EQ(Thrown([] { StrUtlW::ToInt(L"1\u0131"); }), "StrUtlW::ToInt src is invalid.");
    EXPECT_EQ(Thrown([] { StrUtl::ToDouble("x"); }), "invalid stod argument");
    EXPECT_EQ(Thrown([] { StrUtl::ToDouble("1e999"); }), "stod argument out of range");
    EXPECT_EQ(Thrown([] { StrUtl::ToDouble("1,5"); }), "StrUtl::ToDouble src is invalid.");
}

TEST(StrUtl, FormatsConvertsAndReplaces)
{
    const std::string longText(5000, 'x');
    EXPECT_EQ(StrUtl::Format("%s%03d", longText.c_str(), 7), longText + "007");
    EXPECT_EQ(StrUtlW::Format(L"%s:%d", L"東京", 80), L"東京:80");
    EXPECT_EQ(Thrown([] { StrUtlW::Format(nullptr); }), "StrUtlW::Format invalid argument");
    // The literal is in two pieces because an "a" right after \x5C would be read as one more
    // hexadecimal digit.
    EXPECT_EQ(StrUtlW::ToMultiByte(L"表a"), "\x95\x5C"
                                            "a");
    EXPECT_EQ(StrUtl::ToWide("\x95\x5C\0b"s), L"表");
    // Inserted text is not searched again, or this would never end.
    EXPECT_EQ(StrUtlW::ReplaceAll(L"aaa", L"a", L"aa"), L"aaaaaa");
    EXPECT_EQ(StrUtlW::ReplaceAll(L"aaa", L"", L"b"), L"aaa");
}

TEST(TabbedText, TakesEveryLineEndAndFindsRecords)
{
    TabbedText text(true, true);
    // The line ends are \r, \r\n, \n and \r, which gives the rows ;note, empty, Version, Sub and
    // last, numbered from 0.
    Write(PathOf("a.txt"), ";note\r\r\nVersion\t'2\n\tSub\tx\rlast");
    ASSERT_TRUE(text.Load(PathOf("a.txt")));
    ASSERT_EQ(text.GetRowCount(), 5);
    EXPECT_EQ(text.FindRecordLine(0), 2);
    EXPECT_EQ(text.GetInt(2, "VERSION"), 2);
    // The leading tab leaves column 0 empty, so Sub is in column 1.
    EXPECT_EQ(text.FindKeyLine(3, "sub", 1), 3);
    EXPECT_EQ(text.FindKeyLine(0, "sub", 1), text.kNoLine) << "only the next record line is looked at";
    EXPECT_FALSE(text.GetInt(-1, "Version"));

    // This load fails and must also clear the five rows of the first.
    Write(PathOf("a.txt"), "");
    EXPECT_FALSE(text.Load(PathOf("a.txt")));
    EXPECT_EQ(text.GetRowCount(), 0);
}

TEST(TabbedText, ReadsUtf16)
{
    Utf16TabbedText text(true, true);
    WriteUtf16(PathOf("a.txt"), L"地図\tb\r\n");
    // One extra byte makes half a UTF-16 character, which is dropped; the empty row comes from the
    // last line end.
    Write(PathOf("a.txt"), Read(PathOf("a.txt")) + "x");
    ASSERT_TRUE(text.Load(PathOf("a.txt")));
    ASSERT_EQ(text.GetRowCount(), 2);
    EXPECT_THAT(text[0], ElementsAre(L"地図", L"b"));
    EXPECT_THAT(text[1], ElementsAre(L""));
}

TEST(IdentifiedData, IsKeptInOrderWithoutRegardToCase)
{
    std::vector<std::shared_ptr<IdentifiedData>> items;
    EXPECT_EQ(FindIndexById(items, "a"), -1);
    for (const char* id : {"f", "B", "d"})
        EXPECT_TRUE(InsertById(items, std::make_shared<IdentifiedData>(id)));
    EXPECT_FALSE(InsertById(items, std::make_shared<IdentifiedData>("b")));
    // A missing id gives the complement of the place where it would go: "a" before B is ~0, and
    // "g" after B, d and f is ~3.
    EXPECT_EQ(FindIndexById(items, "a"), ~0);
    EXPECT_EQ(FindIndexById(items, "D"), 1);
    EXPECT_EQ(FindIndexById(items, "g"), ~3);
}

// Stored ids are ordered and found by their sort keys, so the keys must order every pair as the locale's comparison
// does: for letter case, widths, kana, symbols and the empty id, and for ids made of them.
TEST(IdentifiedData, SortKeysOrderAsTheLocaleCompares)
{
    const std::vector<std::wstring> pieces = {
        L"",     L"a",    L"A",  L"b",  L"Z",  L"ab", L"aB", L"a b", L"a-b", L"a_b", L"a'b", L"-",
        L"_",    L"~",    L"!",  L"#",  L"0",  L"1",  L"9",  L"10",  L"01",  L"ａ",  L"Ａ",  L"１",
        L"ｱ",    L"ｶﾞ",   L"ア", L"あ", L"カ", L"ガ", L"が", L"ー",  L"－",  L"ヴ",  L"ゝ",  L"々",
        L"地点", L"地図", L"表", L"①",  L"Ⅰ",  L"α",  L"Α",  L"ж",   L"Ж",   L"　",  L"\t"};
    std::vector<std::string> ids;
    for (const std::wstring& piece : pieces)
        ids.push_back(StrUtlW::ToMultiByte(piece));
    // A fixed seed makes the same ids on each run.
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    for (int i = 0; i < 300; ++i)
        ids.push_back(StrUtlW::ToMultiByte(pieces[pick(random)] + pieces[pick(random)] + pieces[pick(random)]));

    const auto sign = [](auto order) { return order < 0 ? -1 : order > 0 ? 1 : 0; };
    int mismatches = 0;
    for (const std::string& a : ids) {
        for (const std::string& b : ids) {
            // Counts every mismatch but reports only the first ten; the pairs include both orders
            // and each id with itself.
            if (sign(StrUtl::CompareNoCase(a, b)) != sign(SortKey(a) <=> SortKey(b)) && ++mismatches <= 10)
                ADD_FAILURE() << "\"" << a << "\" and \"" << b << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0);
}
