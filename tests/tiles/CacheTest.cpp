#include "foundation/File.h"
#include "foundation/ReadBuffer.h"
#include "tiles/TileFixture.h"

namespace {

constexpr Tile kTile = {58, 24, 7, 3};
const std::string kIndexPath = PathOf("cache\\000003\\07\\List.dat");
const std::string kTilePath = PathOf("cache\\000003\\07\\000058\\000003_07_000058_000024");

WebResponse Image(int maxAge = -1)
{
    return {MakePng(4, 4, 0), maxAge};
}

std::string Record(const Tile& tile, const std::string& name, Ticks created = 1)
{
    std::string bytes;
    AppendBinary(bytes, tile.x, tile.y, tile.zoom, tile.mapUrlId, created, ~Ticks{0}, DWORD(name.size() + 1));
    return bytes + name;
}

std::string Index(const std::vector<std::string>& records)
{
    std::string bytes;
    AppendBinary(bytes, DWORD(records.size()));
    for (const std::string& record : records)
        bytes += record;
    return bytes;
}

}  // namespace

using CacheTest = TileFixture;

TEST_F(CacheTest, GivesEachTileTheLifetimeOfItsAnswer)
{
    const auto expiring = [](WORD year) { return WebResponse{"x", -1, {year, 1, 0, 1, 0, 0, 0, 0}}; };
    const std::pair<WebResponse, int> cases[] = {
        {Image(3600), 3600}, {Image(), 604800},         {Image(INT_MAX), 2678400},
        {expiring(2000), 0}, {expiring(2999), 2678400},
    };
    for (const auto& [response, seconds] : cases) {
        cache->Add(kTile, response, true);
        Reopen();
        EXPECT_EQ(cache->IsValid(kTile), seconds > 0);
        EXPECT_EQ(Read(kTilePath), response.content);

        const std::string index = Read(kIndexPath);
        Ticks created = 0, expires = 0;
        ReadBuffer(std::string_view(index).substr(20)).Read(created, expires);
        EXPECT_EQ(SecondsBetween(created, expires), seconds);
        EXPECT_EQ(index.substr(0, 20) + index.substr(36), "\1\0\0\0\x3A\0\0\0\x18\0\0\0\7\0\0\0\3\0\0\0\x18\0\0\0"
                                                          "000003_07_000058_000024"s);
    }
}

TEST_F(CacheTest, ServesStaleImagesOnlyOnRequestAndDropsBrokenOnes)
{
    cache->Add(kTile, Image(0), false);
    EXPECT_TRUE(cache->GetImage(kTile));
    EXPECT_FALSE(cache->GetAvailableImage(kTile));

    cache->Add(kTile, Image(), false);
    cache->Add(kTile, {}, false);
    EXPECT_EQ(stored, 2) << "a fresh entry stays unless forced";
    EXPECT_TRUE(cache->GetAvailableImage(kTile));

    cache->Add(kTile, {}, true);
    EXPECT_FALSE(cache->GetAvailableImage(kTile) || cache->GetImage(kTile) || Exists(kTilePath));
    EXPECT_TRUE(cache->IsValid(kTile));

    cache->Add(kTile, {"<html>Sign in</html>"}, true);
    EXPECT_FALSE(cache->GetAvailableImage(kTile) || cache->HasEntry(kTile) || Exists(kTilePath));
    EXPECT_THAT(TakeLog(), HasSubstr("Warning [BRV::Map::Cache::GetAvailableImage] "
                                     "Remove CacheData(Style=000003, X=58, Y=24, Zoom=7)"));
}

TEST_F(CacheTest, KeepsOnlyTheRecentlyUsedImagesDecoded)
{
    settings.maxLoadCacheNum = 2;
    std::weak_ptr<void> images[3];
    for (const int y : {0, 1, 0, 2}) {
        cache->Add({0, y, 7, 3}, Image(), false);
        images[y] = cache->GetImage({0, y, 7, 3});
    }
    EXPECT_FALSE(images[0].expired() || images[2].expired());
    EXPECT_TRUE(images[1].expired());
}

TEST_F(CacheTest, RefusesACorruptIndex)
{
    const std::string good = Record(kTile, "name");
    const auto loads = [&](const std::string& index) {
        cache.reset();
        Write(kIndexPath, index);
        Reopen();
        return cache->HasEntry(kTile);
    };
    EXPECT_TRUE(loads(Index({good, Record({58, 25, 7, 3}, "")}) + "ignored"));

    for (const char* name : {"..\\..\\x", "../x", "..", "C:x", "\\x", "NUL"})
        EXPECT_FALSE(loads(Index({Record(kTile, name)}))) << name;
    for (const std::string& second :
         {good, Record({57, 0, 7, 3}, ""), Record({59, 0, 8, 3}, ""), Record({59, 0, 7, 3}, "").substr(0, 34),
          Record({59, 0, 7, 3}, "").replace(32, 4, "\xF0\xFF\xFF\xFF")})
        EXPECT_FALSE(loads(Index({good, second})));
}

TEST_F(CacheTest, OneBadFolderOrGroupCostsTheOthersNothing)
{
    const Tile later = {0, 0, 8, 3}, newer = {59, 0, 7, 3};
    cache->Add(kTile, Image(), false);
    Write(PathOf("cache\\0-stray\\x"), "x");
    Write(PathOf("cache\\000003\\0-stray\\x"), "x");
    Reopen();
    EXPECT_TRUE(cache->HasEntry(kTile));
    EXPECT_THAT(TakeLog(), HasSubstr("Cache.Load catch exception("));

    cache->Add(newer, Image(), false);
    cache->Add(later, Image(), false);
    const File reader(kIndexPath);
    Reopen();
    EXPECT_THAT(TakeLog(), HasSubstr("CacheGroup.Save catch exception(Create File Failed("));
    EXPECT_TRUE(cache->HasEntry(kTile) && cache->HasEntry(later));
    EXPECT_FALSE(cache->HasEntry(newer));
}

TEST_F(CacheTest, ReducesAndClearsOutsideTheKeepList)
{
    std::vector<std::string> records;
    const auto fileOf = [](size_t number) { return PathOf("cache\\000003\\07\\000000\\" + std::to_string(number)); };
    for (const Ticks created : {5, 5, 9, 1, 5}) {
        Write(fileOf(records.size()), "tile");
        records.push_back(Record({0, int(records.size()), 7, 3}, std::to_string(records.size()), created));
    }
    Write(kIndexPath, Index(records));
    const Tile kept = {0, 0, 9, 3};
    Write(PathOf("cache\\000003\\09\\List.dat"), Index({Record(kept, "")}));

    settings.maxCacheNum = 3;
    Reopen({{3, 9}});
    Reopen({{3, 9}});
    EXPECT_EQ(Read(kIndexPath), Index({records[0], records[2], records[4]}));
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(Exists(fileOf(i)), i % 2 == 0) << i;

    cache->Add(kTile, Image(), false);
    EXPECT_TRUE(cache->Clear());
    EXPECT_FALSE(cache->HasEntry(kTile) || Exists(PathOf("cache\\000003\\07")));
    EXPECT_TRUE(cache->HasEntry(kept));
}

TEST_F(CacheTest, MakesDeletedFoldersAgainAndForgetsWhatWasInThem)
{
    const Tile lost = {1, 1, 7, 3}, removed = {2, 1, 7, 3};
    for (const char* folder : {"cache\\000003\\07", "cache"}) {
        cache->Add(lost, Image(), true);
        cache->Add(removed, Image(), true);
        ASSERT_TRUE(File::DeleteDirectory(PathOf(folder)));
        cache->Remove(removed);
        cache->Add(kTile, Image(), true);
        EXPECT_TRUE(Exists(kTilePath)) << folder;
        EXPECT_FALSE(cache->HasEntry(lost)) << "or it would never be prefetched again";
    }
    EXPECT_EQ(TakeLog(), "") << "a file that is gone already is no failure to delete it";
}
