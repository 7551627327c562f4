/*
 * Checks the digest, coding, text and regular expression helpers with fixed inputs and expected
 * results. The tests share no state, so their order does not matter. Refusals count as much as
 * results: bad input must give nothing or throw.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include "base/digest.h"
#include "base/files.h"
#include "base/regex.h"
#include "support/folders.h"

namespace platform {
namespace {

using testing::ElementsAre;

TEST(Digest, MatchesThePublishedVectors) {
    const std::pair<const char*, const char*> rfc1321[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const auto& [message, digest] : rfc1321) EXPECT_EQ(Md5Hex(message), digest);
    EXPECT_EQ(ToHex(Sha1(AsBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, OfAFileCoversEveryPiece) {
    const test::TempFolder folder;
    files::Replace(folder / "million", std::string(1'000'000, 'a'));
    EXPECT_EQ(Md5HexOfFile(folder / "million"), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_THROW(Md5HexOfFile(folder / "missing"), FileError);
}

TEST(Digest, Base64AndHexRefuseWhatTheyDidNotWrite) {
    // One byte over a group of three needs two padding signs, two bytes need one, and six bytes
    // none.
    for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), coded);
        EXPECT_EQ(FromBase64(coded), ToBytes(plain));
    }
    // In turn: a length that is no multiple of four, a lone digit of only six bits, a digit after
    // padding, padding before the end, and a character outside the alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm8=Zm8=", "Zm!v"}) EXPECT_FALSE(FromBase64(bad)) << bad;
    EXPECT_EQ(FromHex("00fF"), (Bytes{0, 255}));
    for (const char* bad : {"0", "0g", "-1"}) EXPECT_FALSE(FromHex(bad)) << bad;
}

TEST(Text, SplitsTrimsAndEscapes) {
    EXPECT_THAT(text::Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(text::SplitAny("a\r\nb\n", "\r\n", text::Empties::Drop), ElementsAre("a", "b"));
    // Matches are taken from the left without overlap, so "aaa" gives one replacement and leaves
    // an a.
    EXPECT_EQ(text::ReplaceAll("aaa-aa", "aa", "车"), "车a-车");
    EXPECT_EQ(text::Trim(" \t "), "");
    EXPECT_EQ(text::PercentEncode("a b&车~"), "a%20b%26%E8%BD%A6~");
    // A plus sign becomes a space and hex digits may have either case; a malformed or cut-off
    // escape is kept as it stands.
    EXPECT_EQ(text::PercentDecode("a+b%e8%BD%A6%zz%2"), "a b车%zz%2");
}

TEST(Text, ParsesWholeNumbersOnly) {
    EXPECT_EQ(text::Parse<int>(" +12\r"), 12);
    EXPECT_EQ(text::Parse<float>("-1.5e2"), -150.0f);
    for (const char* bad : {"", "1x", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(text::TryParse<int>(bad)) << bad;
    EXPECT_THROW(text::Parse<double>("nan"), text::FormatError);
}

TEST(Text, FillsPatternsKnownOnlyAtRunTime) {
    EXPECT_EQ(text::Format("{1}{{{0}}}{1}", 7, "级"), "级{7}级");
    // The minus sign is not counted in the two digits, and a negative width aligns to the left.
    EXPECT_EQ(text::Format("{0:D2}:{1:00}|{0,3}|{0,-3}|", 5, -7), "05:-07|  5|5  |");
    for (const char* bad : {"{1}", "{0", "}", "{}"}) EXPECT_THROW(text::Format(bad, 1), text::FormatError) << bad;
}

TEST(Regex, WorksOnCharactersAndLooksBehind) {
    // A group that took no part gives an empty string, so later groups keep their numbers; the
    // text looked behind at is not in the match.
    EXPECT_THAT(Regex(R"((?<=id=)(x)?(\d+))").Find("9 id=42")->groups, ElementsAre("42", "", "42"));
    EXPECT_EQ(Regex(R"([\u4e00-\u9fa5])").Replace("a车\xFF库", "**"), "a**\xFF**");
    // The pattern can match nothing: once before 车, then x itself, then once more at the end,
    // which gives three dashes.
    EXPECT_EQ(Regex("x*").Replace("车x", "-"), "-车--");
    EXPECT_THAT(Regex(", *").Split("a,  b,"), ElementsAre("a", "b", ""));
    EXPECT_THROW(Regex("("), RegexError);
}

}  // namespace
}  // namespace platform
