#include "tiles/Downloader.h"
#include "tiles/TileFixture.h"

#include <random>

namespace {

const HttpReply kSignInPage = {200, "<html>Sign in</html>"};

// It does not compress, so most of the file is pixels.
std::string MakeNoise(ImageFormat format)
{
    std::vector<DWORD> pixels(64 * 64);
    std::ranges::generate(pixels, std::mt19937());
    const GdiObjectHolder<HBITMAP> bitmap(CreateBitmap(64, 64, 1, 32, pixels.data()));
    return Encode(bitmap.get(), format);
}

}  // namespace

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
    void Serve(const HttpReply& reply)
    {
        server.SetHandler([=](const HttpRequest&) { return reply; });
    }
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

TEST_F(DownloaderTest, StoresImagesAndRemembersMissingTiles)
{
    std::vector<HttpReply> replies = {{400, "no"}, {404, "no"}, {200, ""}};
    for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Png})
        replies.push_back({.body = MakeNoise(format) + "padding", .chunked = true});
    downloader.Initialize(*this);
    for (int x = 0; const HttpReply& reply : replies) {
        Serve(reply);
        Request(++x);
        ASSERT_TRUE(Arrives(x)) << x;
        EXPECT_TRUE(cache->IsValid(At(x))) << x;
        EXPECT_EQ(cache->GetImage(At(x)) != nullptr, reply.chunked) << x;
    }
}

TEST_F(DownloaderTest, Remembers404And400EachForItsOwnTime)
{
    downloader.Initialize(*this);
    for (int x = 0; const int status : {404, 400, 404, 400}) {
        settings.notFoundMaxAge = x < 2 ? 1000 : 0;
        settings.badRequestMaxAge = 1000 - settings.notFoundMaxAge;
        Serve({status});
        Request(++x);
        ASSERT_TRUE(Arrives(x));
        EXPECT_EQ(cache->IsValid(At(x)), x == 1 || x == 4) << x;
    }
}

TEST_F(DownloaderTest, ASuccessAndAChoiceOfStyleEachResetTheFailureCount)
{
    settings.offlineModeThreshold = 3;
    settings.maxTryCount = 1;
    settings.onlineCheckUrl = L"nowhere";
    downloader.Initialize(*this);
    int x = 0;
    const auto download = [&](int status) {
        const int before = server.Count();
        Serve({status});
        Request(++x);
        EXPECT_TRUE(WaitFor([&] { return server.Count() > before; }, 5s));
        downloader.Suspend();
        downloader.Resume();
        return offline.load();
    };
    for (const int status : {500, 500, 200, 500, 500, 404, 500, 500})
        ASSERT_FALSE(download(status)) << x;
    downloader.ResetFailCount();
    EXPECT_FALSE(download(500) || download(500));
    EXPECT_TRUE(download(500));
    downloader.ResetFailCount();
    EXPECT_FALSE(offline) << "the maps are told at once";

    // Prefetching outlives a choice, and its failures count.
    downloader.Suspend();
    for (int i = 0; i < settings.offlineModeThreshold; ++i)
        downloader.RequestPrefetch(At(++x), "map", cache);
    downloader.ResetFailCount();
    downloader.Resume();
    EXPECT_TRUE(WaitFor([&] { return offline.load(); }, 5s));
}

// A choice of style, by this map or another, ends an outage but excuses no failure: while the server is still down the
// offline state comes back, and what waits then is fetched once it has recovered.
TEST_F(DownloaderTest, AnOutageOutlivesAChoiceOfStyleAndLosesNoRequest)
{
    settings.offlineModeThreshold = 2;
    settings.onlineCheckUrl = server.WideUrl("/probe");
    static std::atomic<bool> down;  // the server may still call the handler after the test's own end
    server.SetHandler([&](const HttpRequest& request) {
        return down ? HttpReply{500} : request.target == "/probe" ? HttpReply{200} : ServeTile(request);
    });
    for (const bool isPrefetch : {false, true}) {
        SCOPED_TRACE(isPrefetch ? "prefetched" : "visible");
        down = true;
        const int first = isPrefetch ? 20 : 0;
        for (int x = first; x < first + 10; ++x)
            isPrefetch ? downloader.RequestPrefetch(At(x), "map", cache) : Request(x);
        // As another map's choice would, before any of them is tried.
        downloader.ResetFailCount();
        downloader.Initialize(*this);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(WaitFor([&] { return offline.load(); }, 5s)) << round;
            downloader.ResetFailCount();
        }
        ASSERT_TRUE(WaitFor([&] { return offline.load(); }, 5s)) << "the outage is still on";

        down = false;
        for (int x = first; x < first + 10; ++x)
            EXPECT_TRUE(Arrives(x)) << x;
        EXPECT_FALSE(offline);
        downloader.Finalize();
    }
}

// As a move or a change of style does, while a worker downloads it: the failure still tells of the network, but
// nobody wants the tile any more. Another map's request goes on as before.
TEST_F(DownloaderTest, ARequestWithdrawnInTheWorkersHandsCountsButIsNotTriedAgain)
{
    settings.offlineModeThreshold = 4;
    settings.onlineCheckUrl = server.WideUrl("/probe");
    server.SetHandler([](const HttpRequest&) { return HttpReply{.status = 500, .delay = 100s}; });
    downloader.Initialize(*this);
    Request(1);
    downloader.Request(At(2), "other", cache, false);
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 2; }));
    downloader.Withdraw("MAP");
    Serve({500});
    server.EndDelays();
    ASSERT_TRUE(WaitFor([&] { return offline.load(); }, 5s)) << "one failure of each try, and the withdrawn one";
    EXPECT_EQ(std::pair(server.Count("/5/1/"), server.Count("/5/2/")), std::pair(1, 3));
}

// A map that moves asks again for what is being downloaded, and so may another map of the cache. Those requests wait
// for the outcome: once the tile is stored they are dropped, and if the download fails they are tried.
TEST_F(DownloaderTest, ARequestForATileInTheWorkersHandsWaitsForTheOutcome)
{
    downloader.Initialize(*this);
    for (int x = 1; const int status : {200, 500}) {
        SCOPED_TRACE(status);
        server.SetHandler([=](const HttpRequest& request) {
            return HttpReply{.status = status, .body = ServeTile(request).body, .delay = 100s};
        });
        const std::string asked = StrUtl::Format("/5/%d/", x);
        Request(x);
        ASSERT_TRUE(WaitFor([&] { return server.Count(asked) == 1; }));
        downloader.Withdraw("map");
        Request(x);
        downloader.Request(At(x), "other", cache, false);
        // The other worker takes both before this one.
        Request(x + 50);
        server.SetHandler(ServeTile);
        ASSERT_TRUE(Arrives(x + 50));
        server.EndDelays();
        Drain();
        EXPECT_EQ(server.Count(asked), status == 200 ? 1 : 2);
        EXPECT_TRUE(cache->IsValid(At(x)));
        ++x;
    }
}

TEST_F(DownloaderTest, KeepsThePauseOfEachQueue)
{
    for (const bool isPrefetch : {false, true}) {
        settings.waitDownload = isPrefetch ? 0 : 200;
        settings.waitLowDownload = isPrefetch ? 200 : 0;
        const int first = server.Count();
        for (int x = first; x < first + 5; ++x)
            isPrefetch ? downloader.RequestPrefetch(At(x), "map", cache) : Request(x);
        downloader.Initialize(*this);
        ASSERT_TRUE(WaitFor([&] { return server.Count() == first + 5; }));
        downloader.Finalize();
        EXPECT_GE(server.Requests().back().time - server.Requests()[first].time, 2 * 195ms) << "one worker took three";
    }
}

TEST_F(DownloaderTest, AFailedDownloadIsLoggedCountedAndRetriedAndTouchesNothing)
{
    std::vector<HttpReply> replies = {{500}, kSignInPage, {.body = "cut off", .cutAfter = 2}};
    replies.push_back({.body = "cut after the headers", .cutAfter = 0, .chunked = true});
    for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Png}) {
        const std::string image = MakeNoise(format);
        replies.push_back({.body = image, .cutAfter = image.size() / 2, .chunked = true});
    }

    const std::string stale = MakePng(4, 4, 0);
    settings.offlineModeThreshold = 3;
    settings.onlineCheckUrl = L"nowhere";
    for (int x = 0; const HttpReply& reply : replies) {
        SCOPED_TRACE(++x);
        cache->Add(At(x), {stale, 0}, false);
        Serve(reply);
        offline = false;
        downloader.Initialize(*this);
        Request(x);
        EXPECT_TRUE(WaitFor([&] { return offline.load(); }, 5s));
        downloader.Finalize();

        EXPECT_EQ(server.Count(StrUtl::Format("/5/%d/", x)), 3);
        EXPECT_TRUE(Read(StrUtl::Format("cache\\000001\\05\\%06d\\000001_05_%06d_000000", x, x)) == stale);
        EXPECT_TRUE(cache->HasEntry(At(x)) && !cache->IsValid(At(x)));
        EXPECT_THAT(TakeLog(), HasSubstr(StrUtl::Format("Download Failed Style=000001, X=%d, Y=0, Zoom=5", x)));
    }
}

TEST_F(DownloaderTest, JudgesAProbeOfTheLastFailedAddressAsADownload)
{
    settings.offlineModeThreshold = settings.maxTryCount = 1;
    downloader.Initialize(*this);
    for (const HttpReply& recovered : {HttpReply{404}, {400}, {200, MakePng(4, 4, 0)}}) {
        Serve({503});
        Request(1);
        ASSERT_TRUE(WaitFor([&] { return offline.load(); }));
        Serve(kSignInPage);
        ASSERT_TRUE(WaitFor([&, before = server.Count()] { return server.Count() >= before + 3; }));
        EXPECT_TRUE(offline);
        Serve(recovered);
        ASSERT_TRUE(WaitFor([&] { return !offline; })) << recovered.status;
    }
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

    server.SetHandler(
        [](const HttpRequest& request) { return request.target == "/probe" ? kSignInPage : ServeTile(request); });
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

TEST_F(DownloaderTest, SuspendWaitsForThePassInProgressAndLetsNoOtherStart)
{
    settings.waitNoItem = 0;
    downloader.Initialize(*this);
    Serve({.status = 404, .delay = 200ms});
    Request(0);
    ASSERT_TRUE(WaitFor([&] { return server.Count() == 1; }));
    downloader.Suspend();
    EXPECT_TRUE(cache->HasEntry(At(0)));
    downloader.Resume();

    // What one that is not suspended gets done meanwhile shows that there was time enough.
    Downloader pacemaker(settings, styles);
    pacemaker.Initialize(*this);
    Serve({404});
    for (int x = 1; x < 50; ++x) {
        downloader.Suspend();
        downloader.Suspend();
        downloader.Resume();
        Request(1000 + x);
        pacemaker.Request(At(x), "map", cache, false);
        ASSERT_TRUE(Arrives(x));
        ASSERT_EQ(server.Count(StrUtl::Format("/5/%d/", 1000 + x)), 0);
        downloader.Resume();
        ASSERT_TRUE(Arrives(1000 + x));
    }
}
