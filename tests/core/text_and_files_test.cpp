/*
 * Pins the small helpers for text lines, files, version numbers, templates and paths, together
 * with the exact messages that faulty settings produce. The file tests work inside a TempFolder
 * and build on their own earlier steps, so their order matters. The settings test starts from one
 * good document and spoils a single member at a time, which ties a message to its cause.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/json.h"
#include "base/text.h"
#include "core/file_tools.h"
#include "core/settings.h"
#include "support/folders.h"

namespace game {
namespace {

using testing::ElementsAre;

TEST(Lines, AListEndsAtItsFirstEmptyLine) {
    const std::pair<const char*, Strings> cases[] = {
        {"a\r\nb\rc", {"a", "b", "c"}}, {"a\n\nb", {"a"}}, {"a\nb\n", {"a", "b"}}, {"", {}}};
    for (const auto& [text, lines] : cases) EXPECT_EQ(OperTxtUtils::getTxtListByStr(text), lines) << text;

    std::string all;
    // Unlike getTxtListByStr, this walk passes the empty line on, with its zero-based index 1, and
    // carries on to "b".
    OperTxtUtils::ReadAllStrByPerLine("a\n\nb",
                                      [&](const auto& line, int i) { all += fmt::format("({}{})", line, i); });
    EXPECT_EQ(all, "(a0)(1)(b2)");
}

TEST(FileTools, CreateAppendReplaceAndList) {
    const test::TempFolder folder;
    const std::string path = folder / "new/list.TXT";
    // The first flag chooses between appending and replacing: "y" joins "x" after a line break,
    // while "z" below wipes both. The missing folder "new" is created on the way.
    OperTxtUtils::createORwriteConfigFile("x", path, true, true);
    OperTxtUtils::createORwriteConfigFile("y", path, true, true);
    EXPECT_EQ(files::ReadText(path), "x\ny");
    OperTxtUtils::createORwriteConfigFile("z", path, false, true);
    EXPECT_EQ(files::ReadText(path), "z");

    FileManager::CopyFile(path, folder / "copy.ab");
    // The search goes into subfolders and ignores case, so "txt" finds new/list.TXT. A folder that
    // does not exist gives a null result instead of an empty list.
    EXPECT_THAT(*FileManager::GetAllFiles(folder.Path(), "txt"), ElementsAre(path));
    EXPECT_THAT(*FileManager::GetSubFilesExcept(folder.Path(), "txt"), ElementsAre(folder / "copy.ab"));
    EXPECT_FALSE(FileManager::GetAllFiles(folder / "missing", ""));

    FileManager::MoveFolder(folder / "new", folder / "deep/moved");
    // The folder move has just put list.TXT there, and MoveFile refuses to overwrite it.
    EXPECT_THROW(FileManager::MoveFile(folder / "copy.ab", folder / "deep/moved/list.TXT"), FileError);
}

TEST(StringTools, VersionsCompareAsNumbers) {
    // Compared as text, "1.0.10" would sort before "1.0.9"; compared by number, 10 is greater than
    // 9.
    EXPECT_TRUE(StringTools::isNeedUpdata("1.0.10", "1.0.9"));
    EXPECT_TRUE(StringTools::isNeedUpdata("0", ""));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.1", "1.1.0"));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.9", "2"));
    EXPECT_THROW(StringTools::isNeedUpdata("1.x", "1.0"), text::FormatError);
}

TEST(StringTools, TheTwinsDifferOnWhatIsMissing) {
    // StringTools blanks a placeholder that has no argument here, yet leaves the text whole when
    // "{5}" stands alone; StrTools keeps the placeholder.
    EXPECT_EQ(StringTools::Format("{0}-{1}", {"a"}), "a-");
    EXPECT_EQ(StrTools::Format("{0}-{1}", {"a"}), "a-{1}");
    EXPECT_EQ(StringTools::Format("{5}", {"a"}), "{5}");
    EXPECT_EQ(StringTools::GetFirstMatch("abc", "x"), std::nullopt);
    EXPECT_EQ(StrTools::GetFirstMatch("abc", "x"), "");
    // Positions count characters, not UTF-8 bytes, and the last argument is an end that is not
    // included: from 1 up to 3 gives two characters.
    EXPECT_EQ(StringTools::Sub("一二三四", StringTools::IndexOf("一二三四", "二"), 3), "二三");
    EXPECT_EQ(FilePathHelper::GetExName("c:\\a.b\\car.tar.gz"), "gz");
    // The dot belongs to a folder, so the file has no extension.
    EXPECT_EQ(FilePathHelper::GetExName("a.b/car"), std::nullopt);
}

TEST(Settings, AFaultIsNamedInOneLine) {
    const JsonValue good = JsonValue::Parse(R"({"webApiUrl": "https://127.0.0.1:1/api/v1/", "checkConstant": -5,
        "resourceUrl": "http://127.0.0.1:2/", "signSecret": "0123456789abcdef0123456789abcdef"})");
    EXPECT_EQ(Settings::Parse(good.Dump()).checkConstant, -5);

    // A null member counts as missing, and 2147483648 is one more than the largest signed 32-bit
    // integer. The two addresses each break one part of their rule: the scheme in one, the ending
    // in the other.
    const std::tuple<const char*, JsonValue, const char*> cases[] = {
        {"checkConstant", {}, "\"checkConstant\" is missing"},
        {"checkConstant", 2147483648, "\"checkConstant\" must be a signed 32-bit integer"},
        {"signSecret", "secret", "\"signSecret\" must be 32 hex digits"},
        {"caFile", 1, "\"caFile\" must be a string"},
        {"resourceUrl", "file:///", "\"resourceUrl\" must be an http or https address that ends in \"/\""},
        {"webApiUrl", "https://a/", "\"webApiUrl\" must be an http or https address that ends in \"/api/v1/\""}};
    for (const auto& [name, value, message] : cases) {
        // A fresh copy keeps one case's fault out of the next; Parse would otherwise meet several
        // faults at once.
        JsonValue bad = good;
        bad.Member(name) = value;
        EXPECT_THAT([&] { Settings::Parse(bad.Dump()); },
                    testing::ThrowsMessage<SettingsError>(testing::StrEq(message)));
    }
    EXPECT_THROW(Settings::Parse("[]"), SettingsError);
    EXPECT_THROW(Settings::Load("/nowhere/settings.json"), SettingsError);
}

}  // namespace
}  // namespace game
