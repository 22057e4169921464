#include "foundation/WebClient.h"
#include "foundation/Proxy.h"
#include "foundation/Settings.h"
#include "support/Test.h"

using namespace BRV::Utilities;

class WebClientTest : public testing::Test {
protected:
    WebResult Get(const HttpReply& reply, const std::wstring& url = {}, DWORD timeout = 20000)
    {
        server.SetHandler([=](const HttpRequest&) { return reply; });
        response = {"untouched"};
        return WebClient(L"Lumaro", timeout)
            .Get(url.empty() ? server.WideUrl("/a?k=1") : url, {{}, {L"image/*"}}, response);
    }

    HttpServer server{nullptr};
    WebResponse response;
};

TEST_F(WebClientTest, ReturnsTheWholeBodyAndItsExpiry)
{
    const std::string body(2'500'000, 'x');
    EXPECT_TRUE(Get({200, body, {"Expires: Tue, 05 Mar 2030 10:20:30 GMT"}}).ok);
    EXPECT_TRUE(response.content == body);
    EXPECT_EQ(response.expires.wYear * 100 + response.expires.wMinute, 203020);

    const HttpRequest request = server.Requests().at(0);
    EXPECT_EQ(request.target, "/a?k=1");
    EXPECT_TRUE(request.Has("User-Agent: Lumaro") && request.Has("Accept: image/*")) << request.head;

    EXPECT_TRUE(Get({200, "x", {"Expires: 0"}}).ok);
    EXPECT_EQ(response.expires.wYear, 0);
}

TEST_F(WebClientTest, ReadsMaxAge)
{
    const std::pair<std::string, int> cases[] = {
        {"public, max-age = 3600", 3600},
        {"max-age=x, max-age=0", 0},
        {"no-cache", -1},
        {"Max-Age=5", -1},
        {"max-age=", -1},
        {"max-age=99999999999", -1},
        {"max-age" + std::string(3000, ' ') + "=7", 7},
    };
    for (const auto& [header, expected] : cases) {
        EXPECT_TRUE(Get({200, "x", {"Cache-Control: " + header}}).ok);
        EXPECT_EQ(response.maxAge, expected) << header;
    }
    EXPECT_THAT(TakeLog(), HasSubstr("max-age=99999999999). exception(stoi argument out of range)"));
}

TEST_F(WebClientTest, FailsWithoutAWholeAnswer)
{
    const std::pair<HttpReply, const char*> cases[] = {
        {{.body = "0123456789", .cutAfter = 4}, "ReadContent] InternetReadFile failed("},
        {{.body = "late", .delay = 100s}, "Error [BRV::Utilities::WebClient::"},
    };
    for (const auto& [reply, logged] : cases) {
        const WebResult result = Get(reply, {}, 500);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, -1);
        EXPECT_EQ(response.content, "untouched");
        EXPECT_THAT(TakeLog(), HasSubstr(logged));
    }
    EXPECT_EQ(Get({}, L"nonsense").status, -1);
    EXPECT_THAT(TakeLog(), HasSubstr("InternetCrackUrl failed("));
}

TEST_F(WebClientTest, LogsAddressesWithoutTheirUserNamePasswordOrQuery)
{
    // As the proxy, the server sees each address as WinINet splits it, and no name is looked up.
    Proxy::GetInstance().SetProxy({ProxyType::Named, "127.0.0.1", DWORD(server.Port()), "", ""});
    const std::string longHost(300, 'h');
    const struct {
        std::wstring url;
        std::string logged;
        std::string sent;  // empty when nothing is
    } cases[] = {
        {L"http://user:secret@127.0.0.9:1/a?key=secret", "http://127.0.0.9:1/a", "http://127.0.0.9:1/a?key=secret"},
        {L"http://127.0.0.9:1/tiles/3/4/5@2x.png?key=k", "http://127.0.0.9:1/tiles/3/4/5@2x.png",
         "http://127.0.0.9:1/tiles/3/4/5@2x.png?key=k"},
        {L"http://127.0.0.9:1/a/b?mail=x@y", "http://127.0.0.9:1/a/b", "http://127.0.0.9:1/a/b?mail=x@y"},
        {L"http://u:x@127.0.0.9:1/p@q", "http://127.0.0.9:1/p@q", "http://127.0.0.9:1/p@q"},
        {L"http://u:p@127.0.0.9:1#x@y", "http://127.0.0.9:1#x@y", "http://127.0.0.9:1/#x@y"},
        // WinINet takes "pa" for the password and sends "ss" as part of the host.
        {L"http://user:pa@ss@127.0.0.9:1/x", "http://127.0.0.9:1/x", "http://ss@127.0.0.9:1/x"},
        // A backslash does not end the authority, so these passwords are "se\cret" and "1\a".
        {L"http://u:se\\cret@127.0.0.9:1/a", "http://127.0.0.9:1/a", "http://127.0.0.9:1/a"},
        {L"http://127.0.0.8:1\\a@127.0.0.9:1/y", "http://127.0.0.9:1/y", "http://127.0.0.9:1/y"},
        // A slash, a question mark or a hash does, so "se" is a port that does not read as one.
        {L"http://127.0.0.9:se/cret@127.0.0.8:1/a", "http://127.0.0.9:se/cret@127.0.0.8:1/a",
         "http://127.0.0.9:80/cret@127.0.0.8:1/a"},
        {L"http://127.0.0.9:se?cret@127.0.0.8:1/a", "http://127.0.0.9:se", "http://127.0.0.9:80/?cret@127.0.0.8:1/a"},
        {L"http://127.0.0.9:se#cret@127.0.0.8:1/a", "http://127.0.0.9:se#cret@127.0.0.8:1/a",
         "http://127.0.0.9:80/#cret@127.0.0.8:1/a"},
        {L"http://u:secret@" + Wide(longHost) + L"/a", "http://" + longHost + "/a", ""},
        // Without a scheme WinINet splits nothing, and the authority begins after "//" or at the start.
        {L"//user:secret@127.0.0.9:1/a", "//127.0.0.9:1/a", ""},
        {L"user:secret@127.0.0.9:1/a?key=secret", "127.0.0.9:1/a", ""},
        {L"//u:secret@127.0.0.9:1/a://b@c", "//127.0.0.9:1/a://b@c", ""},
    };
    for (const auto& [url, logged, sent] : cases) {
        const int before = server.Count();
        Get({403}, url);
        EXPECT_THAT(TakeLog(), HasSubstr(", " + logged + ").")) << Narrow(url);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size() - before, sent.empty() ? 0 : 1) << Narrow(url);
        if (!sent.empty()) {
            EXPECT_EQ(requests.back().target, sent);
            EXPECT_FALSE(requests.back().Has("Authorization")) << requests.back().head;
        }
    }
}

TEST_F(WebClientTest, NeverSpeaksToAnHttpsAddressInTheClear)
{
    EXPECT_FALSE(Get({200, "plain"}, server.WideUrl("/a?key=secret").insert(4, L"s")).ok);
    ASSERT_GT(server.Count(), 0);
    for (const HttpRequest& request : server.Requests())
        EXPECT_THAT(request.head, testing::StartsWith(HttpRequest::kTlsHandshake));
}

TEST_F(WebClientTest, GoesThroughTheConfiguredProxyAndAnswersItsChallengeOnce)
{
    server.SetHandler([](const HttpRequest& request) -> HttpReply {
        if (request.Has("Proxy-Authorization: Basic bWU6cHc="))
            return {200, "through"};
        return {407, "", {"Proxy-Authenticate: Basic realm=\"test\""}};
    });
    const auto get = [&] { return WebClient(L"Lumaro", 20000).Get(L"http://127.0.0.2:1/tile", {}, response).status; };
    const auto setProxy = [&](ProxyType type, const char* password) {
        Proxy::GetInstance().SetProxy({type, "127.0.0.1", DWORD(server.Port()), "me", password});
    };
    const auto setSystemProxy = [&](DWORD enabled) {
        constexpr char kKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
        const std::string address = "127.0.0.1:" + std::to_string(server.Port());
        RegSetKeyValueA(HKEY_CURRENT_USER, kKey, "ProxyEnable", REG_DWORD, &enabled, sizeof enabled);
        RegSetKeyValueA(HKEY_CURRENT_USER, kKey, "ProxyServer", REG_SZ, address.c_str(), address.size() + 1);
    };

    setSystemProxy(TRUE);
    Write(PathOf("Lumaro.ini"), "[Proxy]\nUser=me\nPassword=pw\n");
    BRV::Map::Settings().Load(PathOf("Lumaro.ini"));
    EXPECT_EQ(get(), 200) << "the system's proxy, with the ini file's password";
    EXPECT_FALSE(server.Requests().at(0).Has("Proxy-Authorization"));
    setProxy(ProxyType::Direct, "pw");
    EXPECT_EQ(get(), -1);

    setSystemProxy(FALSE);
    for (const char* wrong : {"wrong", ""})
        EXPECT_EQ((setProxy(ProxyType::Named, wrong), get()), 407) << wrong;
    setProxy(ProxyType::Named, "pw");
    EXPECT_EQ(get(), 200);
    EXPECT_EQ(response.content, "through");
}
