#include "foundation/WebClient.h"
#include "foundation/Proxy.h"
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

TEST_F(WebClientTest, LogsNoSecrets)
{
    EXPECT_EQ(Get({403}, server.WideUrl("/a?key=secret").insert(7, L"user:secret@")).status, 403);
    EXPECT_THAT(TakeLog(), HasSubstr("HttpStatus is not OK(403, " + server.Url("/a") + ")."));
    for (const wchar_t* url :
         {L"http://127.0.0.1:se?cret@127.0.0.1:1/a", L"http://127.0.0.1:se/cret@127.0.0.1:1/a",
          L"http://127.0.0.1:1/secret@127.0.0.1:1/a", L"http://user:x@127.0.0.1:1/secret@127.0.0.1:1/a",
          L"http://127.0.0.1:1/a?key=x@secret"}) {
        Get({403}, url);
        EXPECT_THAT(TakeLog(), testing::AllOf(HasSubstr("http://"), Not(HasSubstr("cret")), Not(HasSubstr(":se"))))
            << url;
    }
}

TEST_F(WebClientTest, AnswersAProxyChallengeOnce)
{
    server.SetHandler([](const HttpRequest& request) -> HttpReply {
        if (request.Has("Proxy-Authorization: Basic bWU6cHc="))
            return {200, "through"};
        return {407, "", {"Proxy-Authenticate: Basic realm=\"test\""}};
    });
    const auto get = [&](const char* password) {
        Proxy::GetInstance().SetProxy({ProxyType::Named, "127.0.0.1", DWORD(server.Port()), "me", password});
        return WebClient(L"Lumaro", 20000).Get(L"http://127.0.0.2:1/tile", {}, response).status;
    };
    EXPECT_EQ(get("wrong"), 407);
    EXPECT_FALSE(server.Requests().at(0).Has("Proxy-Authorization"));
    EXPECT_EQ(get("pw"), 200);
    EXPECT_EQ(response.content, "through");
}
