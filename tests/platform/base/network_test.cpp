/*
 * Runs the TCP and HTTP clients against a local peer and server. The TCP tests turn callbacks into
 * words in one list and compare it once InFlight reports the work done, so order counts. The HTTP
 * tests tell the server how to answer a path, perform a request, then check the response, the
 * saved file or the request received.
 */
#include <gmock/gmock.h>

#include <future>

#include "base/files.h"
#include "base/http_client.h"
#include "base/in_flight.h"
#include "base/tcp_client.h"
#include "support/folders.h"
#include "support/tcp_peer.h"
#include "support/web_server.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Manner = test::WebServer::Answer::Manner;

class TcpClientThreaded : public testing::Test {
protected:
    std::unique_ptr<TcpClient> Connect(int port) {
        const auto read = [this](ByteView bytes) {
            // A throw out of the read callback provokes the "error" ending. Connect limits a piece
            // to four bytes, so "bad" fits in one, while "hello" comes as "hell" and "o".
            if (AsText(bytes) == "bad") throw std::runtime_error("unreadable");
            heard.emplace_back(AsText(bytes));
        };
        const auto end = [this](TcpClient::Ending ending, const std::string&) {
            // The ending's number picks the word, so the words must stay in the order of
            // TcpClient::Ending.
            heard.push_back(std::array{"never connected", "closed", "error"}[static_cast<int>(ending)]);
        };
        return std::make_unique<TcpClient>(
            "localhost", port, AddressFamily::IPv4, 4,
            TcpClient::Callbacks{[this] { heard.push_back("connected"); }, read, [](const std::string&) {}, end});
    }

    std::vector<std::string> Heard() {
        EXPECT_TRUE(InFlight::Wait(30));
        // Taking the list leaves it empty, so each expectation covers only what came since the
        // last one.
        return std::exchange(heard, {});
    }

    test::TcpPeer peer;
    std::vector<std::string> heard;
};

TEST_F(TcpClientThreaded, ReportsEachWayAConnectionGoes) {
    auto client = Connect(peer.Port());
    peer.Accept();
    peer.Send(AsBytes("hello"));
    peer.HangUp();
    EXPECT_THAT(Heard(), ElementsAre("connected", "hell", "o", "closed"));
    EXPECT_FALSE(client->Connected());

    client = Connect(peer.Port());
    peer.Accept();
    peer.Send(AsBytes("bad"));
    EXPECT_THAT(Heard(), ElementsAre("connected", "error"));

    peer.StopListening();
    // A port no longer listened on, port 0 and one above the 16-bit limit of 65535 must all end
    // through the callback, not by a throw from Connect.
    for (const int port : {peer.Port(), 0, 70000}) {
        client = Connect(port);
        EXPECT_THAT(Heard(), ElementsAre("never connected")) << port;
    }
}

TEST_F(TcpClientThreaded, WritesLargerThanTheSocketBufferNeverInterleave) {
    auto client = Connect(peer.Port());
    peer.Accept();
    ASSERT_THAT(Heard(), ElementsAre("connected"));

    constexpr size_t kSize = 3 << 20;
    for (uint8_t fill = 1; fill <= 4; ++fill) client->Write(Bytes(kSize, fill));
    for (uint8_t fill = 1; fill <= 4; ++fill) EXPECT_TRUE(peer.Receive(kSize) == Bytes(kSize, fill));

    // Destroying the client ends the connection for the peer, but the owner hears no ending for
    // it.
    client.reset();
    EXPECT_THAT(peer.Receive(1), ElementsAre());
    EXPECT_THAT(Heard(), ElementsAre());
}

TEST(HttpClientThreaded, GetsPostsAndFollowsRedirects) {
    test::WebServer server;
    server.Serve("/page", {"你好"});
    server.Serve("/moved", {.status = 302, .location = "/page"});
    setenv("http_proxy", "http://127.0.0.1:1", 1);  // loopback must not go through it
    HttpClient client;

    EXPECT_EQ(AsText(client.Perform({server.Url("/moved")}).body), "你好");
    EXPECT_EQ(client.Perform({server.Url("/page?q=1"), HttpForm{{"a", "x&y=z"}, {"b", ""}}}).error, "");

    const auto posted = server.Requests().back();
    EXPECT_EQ(posted.method + " " + posted.target + " " + posted.body, "POST /page?q=1 a=x%26y%3Dz&b=");
}

TEST(HttpClientThreaded, ADownloadIsWholeOrLeavesNoFile) {
    test::WebServer server;
    const test::TempFolder folder;
    const std::string file = folder / "file";
    const struct {
        test::WebServer::Answer answer;
        const char* error;  // null for success
    } cases[] = {
        {{"12345678"}, nullptr},
        {{"12345678", 200, Manner::Unsized}, nullptr},
        {{"123456789"}, "more than 8 bytes"},
        {{"123", 200, Manner::Endless}, "more than 8 bytes"},
        {{"123", 200, Manner::Cut}, "partial"},
        {{"123", 200, Manner::Stalled}, "stopped answering"},
        {{"gone", 404}, "404"},
        {{.status = 302, .location = "file:///etc/hostname"}, "protocol"},
    };
    for (const auto& [answer, error] : cases) {
        SCOPED_TRACE(error ? error : "success");
        server.Serve("/file", answer);
        uint64_t progress = 0;
        // The limit is inclusive: eight bytes pass and nine fail. Only the stalled answer gets 0.1
        // seconds of patience; with 30, a slow machine does not fail the others.
        const HttpResponse response = HttpClient().Perform({.url = server.Url("/file"),
                                                            .saveTo = file,
                                                            .sizeLimit = 8,
                                                            .stallSeconds = answer.manner == Manner::Stalled ? 0.1 : 30,
                                                            .onProgress = [&](uint64_t bytes) { progress = bytes; }});
        // The cases share one path, so the third also shows that a failed download leaves no file
        // from the success before it.
        EXPECT_EQ(files::IsFile(file), !error);
        EXPECT_THAT(response.error, HasSubstr(error ? error : ""));
        if (error) continue;
        EXPECT_EQ(files::ReadText(file), answer.body);
        EXPECT_EQ(progress, 8u);
    }
    EXPECT_NE(HttpClient().Perform({"file:///etc/hostname"}).error, "");
}

TEST(HttpClientThreaded, AnAbandonedCallStopsAndIsNoLongerInFlight) {
    test::WebServer server;
    server.Serve("/slow", {"x", 200, Manner::Stalled});
    // Declared outside the block because the callback refers to it for as long as the call lives.
    // It can be set only once, so the answer must lead to a single progress report.
    std::promise<void> begun;
    {
        // With so long a patience the stall limit cannot end the call; its destruction at the end
        // of the block does.
        HttpCall call(
            {.url = server.Url("/slow"), .stallSeconds = 1e9, .onProgress = [&](uint64_t) { begun.set_value(); }});
        begun.get_future().wait();
        EXPECT_FALSE(call.Response());
        EXPECT_FALSE(InFlight::Wait(0));
    }
    EXPECT_TRUE(InFlight::Wait(0));
}

}  // namespace
}  // namespace platform
