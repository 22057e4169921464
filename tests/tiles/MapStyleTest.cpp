/*
 * Checks how map styles are read from MapStyle.txt, merged with a downloaded copy, completed from
 * imagery metadata and turned into tile addresses. Each style test writes a style file into the
 * test's folder, starts the manager on it and compares style ids, urls and log text with what it
 * expects, while a local HttpServer plays the remote side and counts requests. Settings are shared
 * with the manager, so a test changes them between steps to steer the next one. The last test
 * needs no fixture: it compares the link parser with regular expressions on random text.
 */
#include "support/Imagery.h"
#include "tiles/LinkMarkup.h"
#include "tiles/MapStyleUpdate.h"

#include <random>
#include <regex>

using namespace BRV::Map;

namespace {

// Ends in a line break so that cases can append rows directly. Its url has id 1, which is why
// Style points there by default and why a second row with id 1 is a duplicate.
const std::string kHead = "FileFormatVersion|2\nMapUrl|1|0|http://{subdomain}/{z}/{x}/{y}?{key}{quadkey}|a,b|own\n";

std::string Style(int id, int enabled = 1, int offline = 0, int urlId = 1)
{
    // The lowest and highest level are both 5, so the single Zoom row is all the style needs to be
    // complete.
    return StrUtl::Format("MapStyle|0|%d|style|-1|5|5|%d|%d|1|\n|Zoom|5|%d|1|0|\n", id, enabled, offline, urlId);
}

}  // namespace

class MapStyleTest : public testing::Test {
protected:
    // May be called repeatedly in one test: the file is rewritten and the same manager is filled
    // again.
    bool Start(const std::string& text)
    {
        WriteUtf16(PathOf("MapStyle.txt"), Wide(Tabbed(text)));
        return InitializeMapStyles(styles, settings, PathOf(""));
    }

    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const SharedStyle& style : styles.GetStyles())
            ids.push_back(style->styleId);
        return ids;
    }

    // The reply holds its own copy of the bytes, so it doesn't depend on the file "served" after
    // this call.
    void ServeStyles(const std::string& text)
    {
        WriteUtf16(PathOf("served"), Wide(Tabbed(text)));
        server.SetHandler([body = Read(PathOf("served"))](const HttpRequest&) { return HttpReply{200, body}; });
    }

    // ASSERT_TRUE needs a void function, and its failure ends only this helper; the calling test
    // goes on.
    void StartWithMetadataStyle()
    {
        ASSERT_TRUE(Start("FileFormatVersion|2\nMapUrl|7|3|" + server.Url("/meta?key={key}") + "||own\n" +
                          "MapStyle|3|1|aerial|7|5|6|1|0|1|See <a href=\"http://terms\">terms</a>\n"
                          "|Zoom|5|7|1|0|old\n|Zoom|6|7|1|0|old\n"));
    }

    // Answers 500 until a test sets a handler, so a fetch nobody prepared for fails.
    HttpServer server{[](const HttpRequest&) { return HttpReply{500}; }};
    Settings settings;
    // Must stay below settings, which it is built from. Later changes to settings reach it: a
    // bingKey set after Start shows up in the urls.
    MapStyleManager styles{settings};
};

TEST_F(MapStyleTest, ReadsStylesAndBuildsTileUrls)
{
    ASSERT_TRUE(
        Start(";comment\n\nfileformatversion|1\nMapUrl|1|0|http://{subdomain}/{z}/{x}/{y}?{key}{quadkey}|a,b|own\n"
              "MapUrl|2|3|{quadkey}/{culture}/{key}/{x}||own\n" +
              Narrow(L"MapStyle|0|9|\"地図\"|-1|3|5|1|0|credit\n") +
              "|Zoom|5|-1|0.5|0|\n;comment\n|Zoom|3|1|1|1|low\n|Zoom|4|2|1|0|\n"));
    // The version 1 row has one field fewer than the version 2 rows elsewhere, and its Zoom rows
    // come in the order 5, 3, 4. Only level 3 has its flag set to 1, so it alone is an offline
    // source.
    const SharedStyle style = styles.GetStyle(9);
    EXPECT_EQ(Wide(style->name), L"地図");
    EXPECT_EQ(style, styles.GetOfflineStyle());
    EXPECT_EQ(style->GetLevel(5).opacity, 0.5);
    EXPECT_THAT(style->GetOfflineSourceLevels(), ElementsAre(SourceLevel{1, 3}));

    settings.bingKey = L"configured";
    // Column 3 (011) and row 5 (101) at level 3 give the quadkey 213, each digit being the column
    // bit plus twice the row bit. Each url type fills only its own placeholders, so {quadkey}
    // stays in the first url and {x} in the second.
    const Tile tile = {3, 5, 3, 0};
    for (const wchar_t* subdomain : {L"a", L"b", L"a"})
        EXPECT_EQ(styles.GetUrl(1, tile), L"http://"s + subdomain + L"/3/3/5?own{quadkey}");
    EXPECT_EQ(styles.GetUrl(2, tile), L"213/ja-JP/configured/{x}");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(styles.GetUrl(3, tile), L"");
    EXPECT_EQ(styles.GetStyle(1), nullptr);
}

TEST_F(MapStyleTest, RefusesABadFileWholeAndSaysWhy)
{
    // Promises levels 5 to 7 without any Zoom row. Adding 5 and 8 leaves the range, 5 and 6 misses
    // the top level, and 5 and 7 leaves a gap at 6; each has its own message.
    const std::string range = kHead + "MapStyle|0|1|s|-1|5|7|1|0|1|\n";
    const auto zoom = [](int level) { return StrUtl::Format("|Zoom|%d|1|1|0|\n", level); };
    const std::pair<std::string, const char*> cases[] = {
        {";nothing\n", "FileFormatVersion is wrong."},
        {"FileFormatVersion|2\n", "MapStyleManager::IsEmpty is TRUE."},
        {kHead, "Url or style are nothing."},
        {kHead + "MapUrl|2|0|u|\n", "MapUrl fields are short."},
        {kHead + "MapUrl|2|4|u||\n", "MapUrl fields are wrong."},
        {kHead + "MapUrl|x|0|u||\n", "exception(invalid stoi argument)"},
        {kHead + "MapUrl|1|0|u||\n" + Style(1), "Same urlId exists."},
        {kHead + Style(1) + "MapUrl|2|0|u||\n", "all lines are not read."},
        {kHead + "MapStyle|0|1|s|-1|5|5|0|1|\n" + zoom(5), "MapStyle fields are short."},
        {kHead + "MapStyle|0|1|s|-1|5|19|1|0|1|\n" + zoom(5), "MapStyle fields are wrong."},
        {range + "|Zoom|5|1|1|0\n", "Zoom fields are short."},
        {range + "|Zoom|5|1|nan|0|\n", "Zoom fields are wrong."},
        {range + "|Zoom|5|-1|1|1|\n", "Zoom fields are wrong."},
        {range + Style(2), "levels is nothing."},
        {range + zoom(5) + zoom(5), "zoom levels are duplicate."},
        {range + zoom(5) + zoom(8), "zoom level is out of range."},
        {range + zoom(5) + zoom(6), "zoom level is not enough."},
        {range + zoom(5) + zoom(7), "zoom level is not found."},
        {kHead + Style(1, 1, 0, -1), "top mapUrlId is invalid."},
        {kHead + Style(1, 1, 0, 2), "UrlId is not found."},
        {kHead + Style(1) + Style(1), "Same styleId exists."},
        {kHead + Style(1, 1, 1) + Style(2, 1, 1), "Duplicate Offline style exists."},
    };
    for (const auto& [text, logged] : cases) {
        EXPECT_FALSE(Start(text)) << text;
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
        // A refused file leaves no styles behind, not even those read before the bad row.
        EXPECT_THAT(Ids(), ElementsAre());
    }
}

TEST_F(MapStyleTest, MergesDownloadedFilesAndFallsBackOnTheLocalCopy)
{
    const std::string base = kHead + Style(3) + Style(2);
    settings.mapStyleUrls = {L"", server.WideUrl("/styles/extra.txt")};

    EXPECT_TRUE(Start(base)) << "no server and no copy";
    ASSERT_EQ(server.Count(), 3);
    // Three tries have two pauses between them, so the first and third request lie at least 190 ms
    // apart.
    EXPECT_GE(server.Requests()[2].time - server.Requests()[0].time, 2 * 95ms) << "the pause between two tries";
    EXPECT_THAT(TakeLog(), HasSubstr("[UpdateMapStyleByServer] Download failed."));

    // The downloaded rows win over the local ones: style 2 is switched off although the local file
    // enables it, style 4 is off from the start, and 1 joins 3.
    ServeStyles(kHead + Style(1) + Style(2, 0) + Style(4, 0));
    for (int start = 0; start < 2; ++start) {
        EXPECT_TRUE(Start(base));
        EXPECT_THAT(Ids(), ElementsAre(1, 3));
        EXPECT_EQ(server.Count(), 4) << "a young copy is not fetched again";
    }

    // With no lifetime left the stored copy counts as old, so the next Start asks the server
    // again.
    settings.mapStyleTtl = 0;
    ServeStyles("sign in, please");
    EXPECT_TRUE(Start(base));
    EXPECT_THAT(Ids(), ElementsAre(1, 3)) << "a bad download does not replace a good copy";

    // Each file alone has one offline style and would pass; the clash appears only once they are
    // merged.
    ServeStyles(kHead + Style(1, 1, 1));
    EXPECT_FALSE(Start(kHead + Style(2, 1, 1))) << "two offline styles after merging";
}

TEST_F(MapStyleTest, LearnsAStyleFromTheImageryMetadataOnce)
{
    const std::string longCredit = std::string(200'000, 'x') + " MICROSOFT corporation";
    server.SetHandler(
        ServeImagery(MetadataXml(server, ProviderXml(longCredit, 1, 5) + ProviderXml("East", 5, 9, 100, 180))));
    settings.bingKey = L"configured";
    StartWithMetadataStyle();

    // The first GetStyle fetches the metadata and the second returns the same object, hence a
    // single request. The request carries the configured key although the url row has its own.
    const SharedStyle style = styles.GetStyle(1);
    ASSERT_TRUE(style && style->logo) << TakeLog();
    EXPECT_EQ(styles.GetStyle(1), style);
    EXPECT_EQ(server.Count("/meta?key=configured"), 1);
    EXPECT_EQ(style->attributionLink, L"http://terms");
    EXPECT_TRUE(style->GetLevel(5).GetAttribution({130, 40}, {140, 30}) ==
                MakeLink(L"http://terms", Wide(longCredit)) + L", East");
    // Neither credit applies: the long one ends at level 5, and East begins at longitude 100 while
    // the area stops at 99.
    EXPECT_EQ(style->GetLevel(6).GetAttribution({0, 40}, {99, 30}), L"");
    for (const char* subdomain : {"/t0", "/t1"})
        EXPECT_EQ(styles.GetUrl(7, {1, 0, 1, 7}), server.WideUrl(subdomain + "/1?c=ja-JP&k=configured"s));
}

TEST_F(MapStyleTest, TriesMetadataAgainAfterAFailure)
{
    settings.waitEtcDownload = 0;
    StartWithMetadataStyle();
    const std::string good = MetadataXml(server, ProviderXml("A", 1, 9));
    const auto withLogo = [&](const HttpReply& logo) {
        // Copies the logo and the metadata, because the server keeps the handler after the locals
        // of this test are gone.
        return [=](const HttpRequest& request) { return request.target == "/logo" ? logo : HttpReply{200, good}; };
    };
    // The unclosed tag is not well-formed and fails as metadata, while the closed one parses and
    // gets as far as the logo.
    const std::pair<HttpServer::Handler, const char*> cases[] = {
        {[](const HttpRequest&) { return HttpReply{403}; }, "] download failed."},
        {ServeImagery("<html>"), "metaData is wrong."},
        {ServeImagery("<html/>"), "Downloading logo failed."},
        {withLogo({404}), "Downloading logo failed."},
    };
    for (const auto& [handler, logged] : cases) {
        server.SetHandler(handler);
        EXPECT_EQ(styles.GetStyle(1), nullptr);
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
    }

    // No bytes are a logo that does not decode as much as the wrong bytes are.
    for (const char* logo : {"no image", ""}) {
        // Starting again makes the style need its metadata anew; otherwise the second pass would
        // get the finished style of the first.
        StartWithMetadataStyle();
        server.SetHandler(withLogo({200, logo}));
        const int asked = server.Count("/logo");
        const SharedStyle style = styles.GetStyle(1);
        ASSERT_TRUE(style && !style->NeedsMetaData()) << "it works without the logo: '" << logo << "'";
        EXPECT_FALSE(style->logo->Lock());
        EXPECT_EQ(styles.GetStyle(1), style);
        EXPECT_EQ(server.Count("/logo"), asked + 1) << "nor is it fetched again";
        const std::string log = TakeLog();
        EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
        EXPECT_THAT(log,
                    HasSubstr("Error [BRV::Map::MapStyleManager::DownloadStyleData] DrawTool::CreateImage failed."));
    }
}

TEST(LinkMarkup, AgreesWithItsRegularExpressions)
{
    // They differ when a link holds a second "\">": in <a href="a">b">a</a> the lazy one takes the
    // address a, the greedy one a">b.
    const std::wregex lazy(L"^(.*?)<a href=\"(.+?)\">(.+?)</a>(.*)$"), greedy(L".*<a href=\"(.+)\">.+</a>.*");
    const wchar_t* const tokens[] = {L"<a href=\"", L"\">", L"</a>", L"a", L"b"};
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        // A dot doesn't match a line break, so every fiftieth text matches neither expression and
        // must come back as plain text.
        std::wstring text = round % 50 ? L"" : L"\n";
        for (int count = random() % 14; count > 0; --count)
            text += tokens[random() % std::size(tokens)];

        std::wsmatch match;
        ASSERT_EQ(FindLastLinkAddress(text), std::regex_match(text, match, greedy) ? match.str(1) : L"") << text;

        std::vector<AttributionSegment> expected;
        std::wstring rest = text;
        // Each pass cuts off the text before the first link and the link itself, then goes on with
        // the remainder.
        for (; std::regex_match(rest, match, lazy); rest = match.str(4))
            expected.insert(expected.end(), {{match[1], L""}, {match[3], match[2]}});
        expected.push_back({rest, L""});
        // A link at the very start or end leaves an empty piece beside it, which the parser
        // doesn't return.
        std::erase(expected, AttributionSegment{});
        ASSERT_EQ(ParseAttribution(text), expected) << text;
    }
}
