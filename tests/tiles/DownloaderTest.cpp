#include "tiles/Downloader.h"
#include "tiles/TileFixture.h"

class DownloaderTest : public TileFixture {
protected:
    DownloaderTest()
    {
        WriteUtf16(PathOf("styles"), Wide(Tabbed("FileFormatVersion|2\nMapUrl|1|0|" + server.Url("/{z}/{x}/{y}.png") +
                                                 "||\nMapStyle|0|1|s|-1|5|5|1|0|1|\n|Zoom|5|1|1|0|\n")));
        styles.Initialize(PathOf("styles"));
        settings.waitNoItem = settings.waitLowDownload = settings.waitOnlineCheck = 5;
    }

    static Tile At(int x) { return {x, 0, 5, 1}; }
    void Request(int x, bool force = false) { downloader.Request(At(x), "map", cache, force); }
    bool Arrives(int x)
    {
        return WaitFor([&] { return cache->HasEntry(At(x)); });
    }

    // Returns when all that is queued has been dealt with: prefetching comes last.
    void Drain()
    {
        downloader.RequestPrefetch(At(++marker), "map", cache);
        ASSERT_TRUE(Arrives(marker));
        downloader.Suspend();
        downloader.Resume();
    }

    int marker = 100;
    HttpServer server{ServeTile};
    MapStyleManager styles{settings};
    Downloader downloader{settings, styles};
};

TEST_F(DownloaderTest, QueuesEachRequestOnceAndWithdrawsByOwner)
{
    TileQueue queue;
    for (const DownloadItem& item : std::vector<DownloadItem>{{At(1), "a", cache},
                                                              {At(1), "A", cache},
                                                              {At(1), "b", cache},
                                                              {At(1), "a", cache, true},
                                                              {At(2), "a", cache}})
        queue.Push(item);
    queue.RemoveByOwner("B");
    queue.Push({At(1), "b", cache});

    std::string order;
    while (const auto item = queue.Pop())
        order += StrUtl::Format("%s%d%s ", item->ownerId.c_str(), item->tile.x, item->force ? "!" : "");
    EXPECT_EQ(order, "a1 a1! a2 b1 ");
}

TEST_F(DownloaderTest, FetchesOnlyWhatIsNeeded)
{
    cache->Add(At(1), {"fresh"}, false);
    cache->Add(At(2), {"fresh"}, false);
    cache->Add(At(3), {"stale", 0}, false);
    cache->Add(At(4), {"stale", 0}, false);
    Request(1);
    Request(2, true);
    Request(3);
    downloader.RequestPrefetch(At(4), "map", cache);
    ASSERT_TRUE(downloader.Initialize(*this));
    Drain();
    EXPECT_THAT(
        (std::array{server.Count("/5/1/"), server.Count("/5/2/"), server.Count("/5/3/"), server.Count("/5/4/")}),
        ElementsAre(0, 1, 1, 0));
    EXPECT_TRUE(cache->GetAvailableImage(At(3)));
}

TEST_F(DownloaderTest, RemembersMissingTilesAndRetriesFailedOnes)
{
    server.SetHandler([](const HttpRequest& request) -> HttpReply {
        for (const int status : {400, 404, 500}) {
            if (request.target.starts_with("/5/" + std::to_string(status)))
                return {status};
        }
        return request.target.starts_with("/5/7/") ? HttpReply{.body = "cut off", .cutAfter = 2} : ServeTile(request);
    });
    settings.offlineModeThreshold = 100;
    cache->Add(At(7), {MakePng(4, 4, 0), 0}, false);
    downloader.Initialize(*this);
    for (const int x : {400, 404, 500, 7})
        Request(x);
    ASSERT_TRUE(WaitFor([&] { return server.Count("/5/500/") + server.Count("/5/7/") == 6; }));
    Drain();

    EXPECT_EQ(server.Count("/5/500/"), 3);
    EXPECT_TRUE(cache->IsValid(At(400)) && cache->IsValid(At(404)));
    EXPECT_FALSE(cache->HasEntry(At(500)));
    EXPECT_TRUE(cache->GetImage(At(7))) << "a cut-off answer does not replace the old tile";
    EXPECT_THAT(TakeLog(), HasSubstr("Download Failed Style=000001, X=500, Y=0, Zoom=5"));
}

TEST_F(DownloaderTest, ProbesWhileOfflineUntilItGetsA200)
{
    settings.onlineCheckUrl = server.WideUrl("/probe");
    server.SetHandler([](const HttpRequest& request) { return HttpReply{request.target == "/probe" ? 404 : 500}; });
    downloader.Initialize(*this);
    for (int x = 0; x < 10; ++x)
        Request(x);
    ASSERT_TRUE(WaitFor([&] { return server.Count("/probe") >= 5; }));
    EXPECT_TRUE(offline);
    EXPECT_LE(server.Count("/5/"), 8) << "the threshold, and what the workers had in hand";

    server.SetHandler([](const HttpRequest&) { return HttpReply{200, "x"}; });
    EXPECT_TRUE(Arrives(9));
    EXPECT_TRUE(WaitFor([&] { return !offline; }));
}

TEST_F(DownloaderTest, DownloadsNothingWhenForcedOffline)
{
    settings.forceOfflineMode = 1;
    Request(1);
    downloader.Initialize(*this);
    EXPECT_TRUE(WaitFor([&] { return offline.load(); }));
    downloader.Finalize();
    EXPECT_EQ(server.Count(), 0);
}

TEST_F(DownloaderTest, RunsNoPassWhileSuspended)
{
    settings.waitNoItem = 0;
    downloader.Initialize(*this);
    for (int x = 0; x < 50; ++x) {
        Request(x);
        downloader.Suspend();
        downloader.Suspend();
        downloader.Resume();
        const int before = server.Count();
        Request(1000 + x);
        // A disk write gives a worker that slipped through the time to show.
        cache->Add(At(2000), {"x"}, true);
        ASSERT_EQ(server.Count(), before);
        downloader.Resume();
    }
    EXPECT_TRUE(Arrives(1049));
}
