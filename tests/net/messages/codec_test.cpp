// Client and services share one codec, so only bytes written out by hand can show that it is the right one.
#include <gtest/gtest.h>

#include <random>

#include "base/digest.h"
#include "base/text.h"
#include "net/messages/buff/buff.h"
#include "net/messages/car/car.h"
#include "net/messages/catalogue.h"
#include "net/messages/invite/invite.h"
#include "net/messages/login/login.h"
#include "net/messages/prompt/prompt.h"
#include "net/messages/rank/rank.h"
#include "net/messages/reward/reward.h"
#include "net/messages/role/role.h"
#include "net/messages/stage/stage.h"
#include "net/messages/task/task.h"
#include "net/messages/turntable/turntable.h"

namespace game {
namespace {

// Spaces in `hex` only group the digits by field, so an expected frame can be laid out the way its
// record is declared.
ByteArray Buffer(std::string_view hex) { return ByteArray(FromHex(text::ReplaceAll(hex, " ", "")).value()); }
std::string Hex(const ByteArray& data) { return ToHex(data.GetBuffer()); }

// Checks a record in both directions without needing an equality operator: its bytes must match
// `hex`, and a default-made copy that reads `hex` must write the same bytes again. A field that is
// written but not read back shows up in the last comparison.
template <class T>
void ExpectBytes(const T& record, std::string_view hex) {
    ByteArray expected = Buffer(hex);
    EXPECT_EQ(Hex(record.write()), Hex(expected));
    T copy;
    copy.read(expected);
    // Reading must end exactly at the end. Bytes left over mean a field was skipped or too narrow.
    // `Overran` is asked separately because a number read past the end does not throw, it yields
    // FF bytes.
    EXPECT_EQ(expected.BytesAvailable(), 0) << hex;
    EXPECT_FALSE(expected.Overran()) << hex;
    EXPECT_EQ(Hex(copy.write()), Hex(expected));
}

TEST(ByteArray, WordsAreBigEndian) {
    ByteArray data;
    data.writeByte(200);
    data.writeShort(-2);
    data.writeInt(100103);
    data.writeLong(1);
    // The length in front of a string is four bytes wide and counts UTF-8 bytes, not characters:
    // this one character gives 00000003 and then e4b8ad.
    data.writeUTF("中");
    data.writeUTF("");
    data.writeBoolean(true);
    data.writeBoolean(false);
    data.writeFloat(1.5f);
    data.writeDouble(-2);
    // In the order written: 200 is c8, -2 is fffe, 100103 is 00018707, then the eight-byte 1, the
    // two strings, true as 03 and false as 02, and the IEEE forms of 1.5 and -2.
    EXPECT_EQ(Hex(data), Hex(Buffer("c8 fffe 00018707 0000000000000001 00000003e4b8ad 00000000 03 02"
                                    "3fc00000 c000000000000000")));
    // Reads and writes share one position, which the writes have left at the end.
    data.SetPosition(0);
    EXPECT_EQ(data.readByte(), 200);
    EXPECT_EQ(data.readShort(), -2);
    EXPECT_EQ(data.readInt(), 100103);
    EXPECT_EQ(data.readLong(), 1);
    EXPECT_EQ(data.readUTF(), "中");
    EXPECT_EQ(data.readUTF(), "");
    EXPECT_TRUE(data.readBoolean());
    EXPECT_FALSE(data.readBoolean());
    EXPECT_EQ(data.readFloat(), 1.5f);
    EXPECT_EQ(data.readDouble(), -2);
}

TEST(ByteArray, MissingBytesOfNumbersReadAsFF) {
    ByteArray data = Buffer("12");
    // The one byte present becomes the high byte and the missing low byte reads as FF. The reads
    // after it find nothing at all, so -1 and 255 are all FF bytes, and the position stays at the
    // length, 1.
    EXPECT_EQ(data.readShort(), 0x12FF);
    EXPECT_EQ(data.readInt(), -1);
    EXPECT_EQ(data.readByte(), 255);
    EXPECT_EQ(data.Position(), 1);
    // A disposed buffer is different from an exhausted one: it throws on reading and on writing.
    data.dispose();
    EXPECT_THROW(data.readByte(), WireError);
    EXPECT_THROW(data.writeByte(1), WireError);
}

TEST(ByteArray, BadStringsFail) {
    // In turn: no length at all, a length of -1, a huge length with one byte behind it, two bytes
    // promised and one present, and a correct length whose bytes are not UTF-8, since 28 cannot
    // follow c3.
    for (const char* hex : {"", "ffffffff 61", "7fffffff 61", "00000002 61", "00000002 c328"}) {
        EXPECT_THROW(Buffer(hex).readUTF(), WireError) << hex;
    }
}

TEST(ByteArray, CopiesRunsOfBytes) {
    ByteArray source = Buffer("01 02 03");
    source.readByte();
    ByteArray target;
    // The offset 1 counts from the start of `source`, not from its position, and 99 is cut down to
    // the two bytes that are there, 02 03.
    target.writeBytes(source, 1, 99);
    // Here 3 is the place in `target` and a length of 0 means all that remains, again 02 03. The
    // gap at index 2 is filled with 00, and the position of `target` stays at 2.
    source.readBytes(target, 3, 0);
    EXPECT_EQ(Hex(target), "0203000203");
    EXPECT_EQ(target.Position(), 2);

    ByteArray counted = Buffer("00000002 aabb 7fffffff");
    // This form reads a four-byte count first. The second count is larger than what is left, so it
    // must throw instead of returning a short run.
    EXPECT_EQ(Hex(Bean::readBytes(counted)), "aabb");
    EXPECT_THROW(Bean::readBytes(counted), WireError);
}

TEST(Bean, ListCountsAreShorts) {
    SCResAdPushOrderInfoMessage message;
    // The count 8000 is -32768 as a short and reads as an empty list that takes up no further
    // bytes, so the next list starts right after it.
    ByteArray negative = Buffer("8000 0001 07");
    message.read(negative);
    EXPECT_TRUE(message.headOrderIds.empty());
    EXPECT_EQ(message.loopOrderIds, Bytes{7});

    message.loopOrderIds.resize(32767);
    // The 4 is two counts of two bytes each, the first for the empty `headOrderIds`. 32767 is the
    // largest count a short holds; one more has to throw, because it would wrap to a negative
    // count.
    EXPECT_EQ(message.write().Length(), 4 + 32767);
    message.loopOrderIds.resize(32768);
    EXPECT_THROW(message.write(), WireError);
}

TEST(Bean, ReadsARecordByItsName) {
    ByteArray data = Buffer("00002711 0003");
    // The class is chosen by the name at run time. The cast to a reference throws if the record is
    // of another class, so the test cannot pass on the wrong one.
    EXPECT_EQ(dynamic_cast<BuyStatInfo&>(*Bean::readBean(data, "BuyStatInfo")).buyCnt, 3);
    EXPECT_THROW(Bean::readBean(data, "Nothing"), WireError);
}

TEST(Messages, HaveTheirAgreedBytes) {
    using std::vector;
    // The id needs more than 32 bits, so both halves of the long show in the bytes: 00000001
    // 00000002.
    const CarInfo car(0x100000002, 10005, 12, 0);
    // An amount of money is three bytes, the type in one and the value in a short: 1 and 999 give
    // 01 03e7.
    const vector gold{MoneyInfo(1, 999), MoneyInfo(2, 5)};
    ExpectBytes(CGReqUserLoginMessage("u", 8, 1, 1, "0_0", 1),
                "0000000175 00000008 00000001 00000001 00000003305f30 01");
    ExpectBytes(GCResRoleListMessage(vector{RoleInfo(1, "a", 2, 3)}),
                "0001 0000000000000001 0000000161 00000002 00000003");
    ExpectBytes(GCResHeartMessage(1, 2, 3, 4), "00000001 0002 00000003 04");
    ExpectBytes(SCResPromptMessage(1, "a", vector<std::string>{"b"}), "01 0000000161 0001 0000000162");
    // Widths differ between the three lists: the value of a `RoleExtendAttrItem` takes eight
    // bytes, the values of the other two take four.
    ExpectBytes(SCResRoleInfoMessage(1, "a", vector{RoleAttrItem(5102, 3)}, vector{RoleResItem(2, 9)},
                                     vector{RoleExtendAttrItem(4, 5)}, "b", "c", "d"),
                "0000000000000001 0000000161 0001 000013ee 00000003 0001 00000002 00000009"
                "0001 00000004 0000000000000005 0000000162 0000000163 0000000164");
    ExpectBytes(CSReqNewbieGuideStepDoneMessage(7), "0007");
    ExpectBytes(SCResBuffAddMessage(1, BuffInfo(2, 3)), "0000000000000001 00000002 00000003");
    ExpectBytes(CSReqStageRewardFetchMessage(12, FetchType::Video, 100, 10005), "0000000c 02 64 00002715");
    ExpectBytes(CSReqCarBuyMessage(10001, PayType::Crystal, 3), "00002711 02 03");
    ExpectBytes(SCResCarMoveMergeMessage(car, 7), "0000000100000002 00002715 0c 00 0000000000000007");
    ExpectBytes(SCResRoleMoneyChangeMessage(1, gold, 2, 3),
                "0000000000000001 0002 0103e7 020005 0002 0000000000000003");
    // An empty list still writes its count 0000. Without it the byte lists that follow would be
    // read from the wrong place.
    ExpectBytes(SCResCarInfoListMessage(vector{car}, gold, vector{MoneyInfo(1, 4)}, vector{BuyStatInfo(10001, 2)},
                                        vector<BuyStatInfo>{}, vector<MoneyInfo>{}, Bytes{5}, Bytes{6, 7}),
                "0001 0000000100000002 00002715 0c 00 0002 0103e7 020005 0001 010004 0001 00002711 0002"
                "0000 0000 0001 05 0002 0607");
    ExpectBytes(SCResVideoRewardTriggerMessage(1, vector{ResInfo(2, 3)}, vector{ItemInfo(4, 5)}, gold, 6),
                "00000001 0001 00000002 00000003 0001 00000004 00000005 0002 0103e7 020005 06");
    // `TaskType` takes four bytes, while `FetchType` and `PayType` above take one.
    ExpectBytes(SCResTaskInfoMessage(vector{TaskInfo(1, TaskType::Effect, 2, 1)}),
                "0001 00000001 00000003 00000002 01");
    // This message and the next two carry the same values 1 and 2, so that only the widths of
    // their fields tell them apart.
    ExpectBytes(CSReqTaskRewardFetchMessage(1, 2), "00000001 00000002");
    ExpectBytes(CSReqCheckinMessage(1, 2), "00000001 02");
    ExpectBytes(CSReqSpecialEffectMessage(1, 2), "01 00000002");
    ExpectBytes(PlayerInfo(1, 2, 3, 4, "", "", 5, 6, 7, vector<MoneyInfo>{}),
                "0000000000000001 00000002 0003 04 00000000 00000000 00000005 0006 0007 0000");
    ExpectBytes(InviteeInfo(1, 2, "小明", "", 3, 4), "0000000000000001 0002 00000006e5b08fe6988e 00000000 03 00000004");
    ExpectBytes(TurntableRewardInfo(1, 2, 3, vector{ResRewardInfo(4, 5)}, vector<ItemRewardInfo>{}),
                "00000001 00000002 00000003 0001 00000004 00000005 0000");
    ExpectBytes(SCResRoleInfoEndMessage(), "");
}

TEST(Messages, FramesCarryLengthCheckWordAndId) {
    // The length 0x10 counts what follows it: the check word, the id, the word passed in last and
    // the payload, four bytes each. A reply carries only the id and the payload, hence 8.
    EXPECT_EQ(Hex(frame::OfRequest(CGReqHeartMessage(5), 3, 0x70000000, 0x65000001)),
              Hex(Buffer("00000010 70000013 00018707 65000001 00000005")));
    EXPECT_EQ(Hex(frame::OfReply(SCResLuckyTurnRewardMessage(6))), Hex(Buffer("00000008 00022b7e 00000006")));
}

TEST(Messages, EveryIdMakesItsOwnClassAndSurvivesAnyPayload) {
    // The fixed seed gives the same payloads on each run, so a failure can be repeated.
    std::mt19937 random(1);
    // The counts pin how many ids each factory knows. A message added or dropped has to change
    // them here too.
    for (const auto& [create, expectedCount] : {std::pair(&CreateIncomingMessage, 89), {&CreateRequest, 68}}) {
        int count = 0;
        for (int32_t id = 100000; id < 143000; ++id) {
            if (!create(id)) continue;
            ++count;
            EXPECT_EQ(create(id)->getId(), id);
            for (int round = 0; round < 100; ++round) {
                // Mostly zeros, so that the reading gets past counts and lengths.
                Bytes payload(random() % 80);
                // One byte in five is filled, and the shift by 24 to 31 leaves between eight bits
                // and one, so small counts come up often.
                for (uint8_t& byte : payload) byte = random() % 5 ? 0 : random() >> (24 + random() % 8);
                ByteArray data(payload);
                try {
                    // Only `WireError` is an acceptable way to refuse a payload. Another exception
                    // leaves the loop and fails the test.
                    create(id)->read(data);
                } catch (const WireError&) {
                }
            }
        }
        EXPECT_EQ(count, expectedCount);
    }
    EXPECT_EQ(ToString(MessageType::CSReqItemCostMessage), "CSReqItemCostMessage");
    // An id without a name is printed as its number.
    EXPECT_EQ(ToString(MessageType{105204}), "105204");
}

}  // namespace
}  // namespace game
