/*
 * Runs the real socket client against a TCP peer on the loopback address. Tests write raw bytes at
 * the peer, step the engine by one frame and compare what came out, or read the client's bytes and
 * compare them in hex. A frame is a four-byte big-endian length, then that many bytes, which begin
 * with the message id in replies.
 */
#include "net/client/net_fixture.h"
#include "net/messages/prompt/prompt.h"
#include "support/tcp_peer.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SocketThreaded : public NetTest {
protected:
    SocketThreaded() {
        Common::dataParser->RemoveNetListener();  // what follows a lost connection needs pages
        for (int code : {201, 202, 203, 206}) Hear(code);
        // Prompt texts go into the same list as the events, so tests can check the order between
        // the two.
        Common::dataParser->AddNetEvent(MessageType::SCResPromptMessage, [this](Message& msg) {
            heard.push_back(msg.As<SCResPromptMessage>().content);
        });
        AppConst::SocketAddress = "127.0.0.1";
        AppConst::SocketPort = server.Port();
    }

    void Connect() {
        Common::networkManager->SendConnect();
        server.Accept();
        ASSERT_THAT(Frame(), ElementsAre("201"));
    }

    std::vector<std::string> Frame() {
        Step();
        return Heard();
    }

    static Bytes Prompt(const std::string& content) {
        SCResPromptMessage prompt;
        prompt.content = content;
        return frame::OfReply(prompt).ToArray();
    }

    // Being a member of the derived class, it is ready before the constructor body asks for its
    // port.
    test::TcpPeer server;
};

TEST_F(SocketThreaded, FramesSplitAndJoinedAtAnyByteArriveWholeAndInOrder) {
    Connect();
    Bytes stream;
    // The two hex frames must pass without a trace and without upsetting the frames after them.
    for (const Bytes& frame : {Prompt("one"), Hex("00000000"), Prompt(""), Hex("00000004 00019AF4"), Prompt("三")}) {
        stream.insert(stream.end(), frame.begin(), frame.end());  // with an empty payload and an unknown id between
    }
    // Cuts the stream into three pieces at two places; equal cuts give an empty piece.
    for (size_t first = 0; first <= stream.size(); ++first) {
        for (size_t second = first; second <= stream.size(); second += 3) {
            for (const auto& [from, to] : {std::pair{size_t{0}, first}, {first, second}, {second, stream.size()}}) {
                server.Send(ByteView(stream).subspan(from, to - from));
                // Each piece has to be read before the next is sent, or TCP could join them again.
                ASSERT_TRUE(InFlight::Wait(30));
            }
            ASSERT_THAT(Frame(), ElementsAre("one", "", "三")) << first << " " << second;
        }
    }

    const std::string manyReads(100'000, 'x');
    server.Send(Prompt(manyReads));
    EXPECT_TRUE(Frame() == std::vector{manyReads});
}

TEST_F(SocketThreaded, TheSendCounterRunsOnAcrossConnectionsButNotWhileOffline) {
    Connect();
    AppData::UpdateServerTimeNow(0x60000000);
    Common::networkManager->SendMessage(CSReqGetDiamondLimitMessage());
    // The length 0x0C counts the 12 bytes after it, hence 16 in all.
    EXPECT_EQ(server.Receive(16), Hex("0000000C 11223348 00018B01 60000001"));

    Application::reachability = Reachability::NotReachable;
    DataParser::IsShowDisconnectNetWork_Dialog = true;
    Common::networkManager->SendMessage(CGReqHeartMessage(1));
    Application::reachability = Reachability::MobileData;

    Connect();
    Common::networkManager->SendMessage(CGReqHeartMessage(0x0A0B));
    // The check word is that of the second message sent. Had the offline heartbeat moved the
    // counter, it would differ.
    EXPECT_EQ(server.Receive(20), Hex("00000010 11223355 00018707 60000001 00000A0B"));
}

TEST_F(SocketThreaded, EachWayOfLosingTheConnectionHasItsEvent) {
    Common::networkManager->SendMessage(CGReqHeartMessage(1));
    EXPECT_THAT(Frame(), ElementsAre("202"));

    // The first length is negative as a signed number; the second is one above the limit of
    // 0x01000000.
    for (const char* badLength : {"FFFFFFFF 00", "01000001 00"}) {
        Connect();
        server.Send(Hex(badLength));
        EXPECT_THAT(Frame(), ElementsAre("202")) << badLength;
    }

    Connect();
    server.Send(Prompt("last words"));
    server.Send(Hex("01000000 00"));  // the longest frame allowed is waited for
    server.HangUp();
    EXPECT_THAT(Frame(), ElementsAre("last words", "203"));

    server.StopListening();
    Common::networkManager->SendConnect();
    EXPECT_THAT(Frame(), ElementsAre("206"));
}

TEST_F(SocketThreaded, NothingOfAClosedConnectionReachesItsSuccessor) {
    Connect();
    server.Send(Prompt("stale"));
    server.Send(Hex("00000020 0001"));
    server.HangUp();
    // Lets the old bytes arrive on our side without a frame to deliver them, so the next
    // connection starts with leftovers to discard.
    ASSERT_TRUE(InFlight::Wait(30));

    Connect();
    server.Send(Prompt("fresh"));
    EXPECT_THAT(Frame(), ElementsAre("fresh"));
}

TEST_F(SocketThreaded, AnUnreadableMessageIsDroppedAndTheNextOneArrives) {
    Connect();
    Bytes cutOff = Prompt("abcdef");
    cutOff.resize(cutOff.size() - 4);
    // Lowers the length by the four bytes removed. The frame is then whole, but the text inside
    // ends too early.
    cutOff[3] -= 4;
    server.Send(cutOff);
    server.Send(Prompt("next"));
    expectedExceptions = 1;
    EXPECT_THAT(Frame(), ElementsAre("next"));
    EXPECT_THAT(Frame(), IsEmpty());
}

}  // namespace
}  // namespace game
