/*
 * Checks the text lists that say which version of each file is in use, the data folder they
 * describe, and the two forms of the dependency file. The folder tests write real files and lists,
 * call the code, and compare what is then on the disk. An update goes through three stages: its
 * files are staged under Temp/files, CommitUpdate makes it binding, and SettleUpdate afterwards
 * completes it, or leaves the old state if no commit came. Broken text must end in a FormatError
 * throughout.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <random>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "core/utils.h"
#include "resources/data_folder.h"
#include "resources/dependency_file.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

// Components compare as numbers, so 1.2.9 comes before 1.2.10, and ToString keeps as many of them
// as were read. Parse takes two to four: "1" and "1.2.3.4.5" are refused, and so is a component
// too large for its type.
TEST(Versions, CompareByComponentWithMissingOnesLowest) {
    const char* rising[] = {"0.0", "1.0", "1.0.0", "1.0.0.0", "1.2.9", "1.2.10"};
    // A default Version must be lower even than "0.0", or the first round fails.
    Version previous;
    for (const char* text : rising) {
        EXPECT_LT(previous, Version::Parse(text));
        EXPECT_EQ((previous = Version::Parse(text)).ToString(), text);
    }
    for (const char* bad : {"", "1", "1.", "1.-1", "1.x", "1.2.3.4.5", "1.99999999999"}) {
        EXPECT_THROW(Version::Parse(bad), text::FormatError) << bad;
    }
    // The lenient form fills up short texts from the front of 1.0.0 and drops a "v": "v5" becomes
    // 1.0.5 and "2.3" becomes 1.2.3.
    for (const auto& [lenient, full] :
         {std::pair{"", "1.0.0"}, {"v5", "1.0.5"}, {"2.3", "1.2.3"}, {"1.2.3.4", "1.2.3.4"}}) {
        EXPECT_EQ(VersionFileManager::ParseVersion(lenient).ToString(), full);
    }
}

TEST(VersionLists, ReadUpToAnEmptyLineAndKeepTheLastEntryOfAFileName) {
    const VersionFile list("1.0.5\r\na/x|AA|1\ny|BB|2|1.0.1|more\nb/x|CC|3\n\nz|DD|4", "M|7|9.9|1.1|1.2|p.apk,0\nrest");
    // filelist keeps both entries for x, while the saved text below has only the later one, b/x.
    // An entry without a version of its own takes that of the list, 1.0.5, and fields after the
    // version are lost.
    EXPECT_EQ(list.filelist.size(), 3u);
    EXPECT_EQ(list.All_Save_Str(), "1.0.5\nb/x|CC|3|1.0.5\ny|BB|2|1.0.1\n");
    EXPECT_EQ(list.appstore_min_version, Version(1, 2));
    EXPECT_EQ(list.ios_Appid, "p.apk,0");
    // The lookup goes by file name without the folder, and the size plays no part: c/x with size 0
    // matches b/x with size 3.
    EXPECT_TRUE(list.IsMd5Right(VerInfo("c/x|CC|0")));
    EXPECT_TRUE(list.IsMd5Right(VerInfo("x|cc|3"))) << "a server may write its digests in lower case";
    EXPECT_FALSE(list.IsMd5Right(VerInfo("x|AA|3"))) << "the later entry of the name replaced the earlier";
    // In turn: an empty first line, no version line, a missing size, a size that is no number, and
    // a version field that is there but empty.
    for (const char* bad : {"\n1.0", "x|AA|1", "1.0\nx|AA", "1.0\nx|AA|big", "1.0\nx|AA|1|"}) {
        EXPECT_THROW(VersionFile{bad}, text::FormatError) << bad;
    }
}

// Units change at 1024 and whole kilobytes are cut, not rounded: 1,048,575 bytes are one short of
// a megabyte and give 1023KB. Megabytes show two decimals unless they come out even.
TEST(VersionLists, SizesReadWellAndNeverWrap) {
    for (const auto& [size, text] : {std::pair{-1, "-1B"},
                                     {1023, "1023B"},
                                     {1024, "1KB"},
                                     {1'048'575, "1023KB"},
                                     {1'572'864, "1.50M"},
                                     {5'242'880, "5M"}}) {
        EXPECT_EQ(VersionFileManager::ParseSize(size), text);
    }
    // The sizes add up to 2,147,483,651, more than an int holds, so the total stops at the largest
    // int.
    EXPECT_EQ(VersionFileManager::GetFileTotalSize({VerInfo("a|A|2147483647"), VerInfo("b|B|9"), VerInfo("c|C|-5")}),
              INT32_MAX);
}

class DataFolder : public test::EngineTest {
protected:
    // Drops the shared manager, so that the lists one test sets are not there for the next.
    ~DataFolder() override { VersionFileManager::SetInstance(nullptr); }

    VersionFileManager& lists = VersionFileManager::Instance();
    const std::string folder = Utils::DataPath();
};

TEST_F(DataFolder, AFileIsUsedUnlessThePackageHasANewerOne) {
    lists.packageVersion = std::make_shared<VersionFile>("1.0.5\nx|AA|1");
    EXPECT_FALSE(lists.CheckIsLoadFormCache(folder + "y"));
    // The files are empty because this check goes by their presence and by the lists, not by their
    // content.
    for (const char* name : {"x", "y"}) files::Replace(folder + name, "");
    EXPECT_TRUE(lists.CheckIsLoadFormCache(folder + "y"));
    // In turn: x is missing from the cached list; its version equals the package's, so another
    // digest does no harm; it is older but has the same digest; it is older and differs. In the
    // last case the entry's own 1.0.4 counts, not the 1.0.9 of the list.
    for (const auto& [cached, usable] : {std::pair{"1.0.9", false},
                                         {"1.0.5\nx|BB|1", true},
                                         {"1.0.4\nx|AA|1", true},
                                         {"1.0.9\nx|BB|1|1.0.4", false}}) {
        lists.cacheVersion = std::make_shared<VersionFile>(cached);
        EXPECT_EQ(lists.CheckIsLoadFormCache(folder + "x"), usable) << cached;
    }
}

TEST_F(DataFolder, AFileMatchesItsEntryBySizeAndDigestInEitherCaseOrByTheRuleAsked) {
    files::Replace(folder + "x", "12345678");
    files::Replace(folder + "empty", "");
    const std::string upper = "25D55AD283AA400AF464C76D713C07AD";  // of "12345678"
    using enum DigestRule;
    // A missing file must not pass for an empty one: the same digest and size 0 fit "empty" but
    // not "missing". Exactly takes the digest in upper case only, and Within finds it inside a
    // longer field, but not with its first digit cut off.
    for (const auto& [file, entry, rule, matches] :
         {std::tuple{"x", "x|" + upper + "|8", AnyCase, true},
          {"x", "x|" + text::Lower(upper) + "|8", AnyCase, true},
          {"x", "x|" + upper + "|9", AnyCase, false},
          {"x", "x|35D55AD283AA400AF464C76D713C07AD|8", AnyCase, false},
          {"missing", "missing|D41D8CD98F00B204E9800998ECF8427E|0", AnyCase, false},
          {"empty", "empty|D41D8CD98F00B204E9800998ECF8427E|-1", AnyCase, false},
          {"empty", "empty|D41D8CD98F00B204E9800998ECF8427E|0", AnyCase, true},
          {"x", "x|" + upper + "|8", Exactly, true},
          {"x", "x|" + text::Lower(upper) + "|8", Exactly, false},
          {"x", "x|tester;" + text::Lower(upper) + "|8", Within, true},
          {"x", "x|tester;" + upper.substr(1) + "|8", Within, false}}) {
        const VerInfo listed(entry);
        EXPECT_EQ(data_folder::Matches(folder + file, listed.size, listed.md5, rule), matches) << entry;
    }
}

TEST_F(DataFolder, AppendedEntriesAreReadBackWhateverCameBefore) {
    lists.packageVersion = std::make_shared<VersionFile>("1.0.5\na|AA|1\nb|BB|2\nc|CC|3");
    for (const char* name : {"a", "unlisted", "in/b", "c"}) lists.addOneCacheVerInfoAndSaveTxt(name);
    // "unlisted" adds nothing, as the package list has no entry for it. "in/b" is found by its
    // file name and written as the list has it, b. Each entry carries the package's version, and a
    // list begun from nothing is headed 0.0.
    EXPECT_EQ(files::ReadText(folder + "files.txt"), "0.0\na|AA|1|1.0.5\nb|BB|2|1.0.5\nc|CC|3|1.0.5");
    EXPECT_EQ(data_folder::ReadCacheList()->filelist.size(), 3u);
}

TEST_F(DataFolder, AnAppendNeverWritesIntoTheListInPlace) {
    // A kill in the middle of the write must find the old list whole: the new one is written beside it.
    lists.packageVersion = std::make_shared<VersionFile>("1.0.5\na|AA|1\nb|BB|2");
    files::Replace(folder + "files.txt", "1.0.5\na|AA|1|1.0.5");
    // The link is a second name for the same file on the disk. A write in place would show through
    // it, while a new file moved over files.txt leaves the link with the old text.
    std::filesystem::create_hard_link(folder + "files.txt", home / "as it was");
    lists.addOneCacheVerInfoAndSaveTxt("b");
    EXPECT_EQ(files::ReadText(home / "as it was"), "1.0.5\na|AA|1|1.0.5");
    EXPECT_EQ(files::ReadText(folder + "files.txt"), "1.0.5\na|AA|1|1.0.5\nb|BB|2|1.0.5");
}

TEST_F(DataFolder, AnInterruptedUpdateIsUndoneBeforeItsCommitAndCompletedAfterIt) {
    const VersionFile update("2.0\na|AA|3\nin/b|BB|3");
    const auto stage = [&] {
        for (const VerInfo& file : update.filelist) files::Replace(data_folder::StagedPath(file), "new");
    };
    // Settles first, then gives the text of both files and the version of the cached list in one
    // string, so that a mix of old and new shows at once.
    const auto content = [&](const std::vector<std::string>& present) {
        data_folder::SettleUpdate();
        EXPECT_EQ(files::List(folder), present);
        return files::ReadText(folder + "a") + files::ReadText(folder + "in/b") +
               data_folder::ReadCacheList()->version.ToString();
    };
    for (const char* name : {"a", "in/b"}) files::Replace(folder + name, "old");
    files::Replace(folder + "files.txt", "1.0\n");

    // Killed before the commit, here between the word on the files it takes back and its list: the staged files
    // wait for the next update, and nothing else of it is kept or done.
    stage();
    files::Replace(folder + "Temp/removed.txt", "a\n");
    EXPECT_EQ(content({"Temp/files/a", "Temp/files/in/b", "a", "files.txt", "in/b"}), "oldold1.0");

    // After the commit, here after one file moved. The list also names a file whose folder went with it.
    stage();
    data_folder::CommitUpdate(VersionFile(update.source_str + "\ngone/c|CC|3"));
    // Moves the first file by hand, as an update stopped halfway would have. SettleUpdate has only
    // in/b left to move and must accept that the staged a is gone.
    files::Move(data_folder::StagedPath(update.filelist[0]), folder + "a");
    EXPECT_EQ(content({"a", "files.txt", "in/b"}), "newnew2.0");
}

TEST_F(DataFolder, AFileThatAnUpdateTakesBackGoesWithItsCommitAndNotBefore) {
    // "in/a" came with an earlier update and is taken back; "b" arrives.
    const VersionFile update("2.0\nb|BB|3");
    const std::vector takenBack{VerInfo("in/a|AA|3")};
    const auto begin = [&] {
        files::Replace(folder + "in/a", "upd");
        files::Replace(folder + "files.txt", "1.0\nin/a|AA|3\n");
        files::Replace(data_folder::StagedPath(update.filelist[0]), "new");
    };
    // Lists every file with its content, so a leftover under Temp or a file not taken back changes
    // the string.
    const auto settled = [&] {
        data_folder::SettleUpdate();
        std::string seen;
        for (const std::string& file : files::List(folder)) seen += file + ":" + files::ReadText(folder + file) + " ";
        return seen;
    };
    begin();
    // Without a commit, in/a and the old list stay as they were, and the staged b just waits.
    EXPECT_EQ(settled(), "Temp/files/b:new files.txt:1.0\nin/a|AA|3\n in/a:upd ");

    // Killed right after the commit, after the taken-back file went, and after the new one moved as well.
    const Action interrupted[] = {[] {}, [&] { files::Remove(folder + "in/a"); },
                                  [&] {
                                      files::Remove(folder + "in/a");
                                      files::Move(data_folder::StagedPath(update.filelist[0]), folder + "b");
                                  }};
    // Wherever the update stopped, settling must end in the same state. In the last case both file
    // steps are already done, so neither a missing in/a nor a missing staged b may count as an
    // error.
    for (const Action& done : interrupted) {
        begin();
        data_folder::CommitUpdate(update, takenBack);
        done();
        EXPECT_EQ(settled(), "b:new files.txt:2.0\nb|BB|3|2.0\n ");
    }
}

// "a" needs "b" twice over; its short name is "s".
const Bytes kBinary = FromHex(
                          "41424442"
                          "02000000"
                          "0161"
                          "0162"
                          "0164"
                          "00000000"
                          "0173"
                          "00"
                          "02000000"
                          "02000000"
                          "01000000"
                          "01000000"
                          "0164"
                          "01000000"
                          "0173"
                          "00"
                          "01000000"
                          "00000000")
                          .value();
// Line ends are mixed, and a lone \r counts as one too. Both records have the short name "s", and
// the lookup must still give "a". The record named "ignored" comes after the end of the list and
// is not read.
const Bytes kText = ToBytes("ABDT\r\nd\na\rs\r\n\n2\n2\nb\nb\n---\nd\nb\ns\n\n1\n0\n\n\nd\nignored\ns\n\n1\n0\n");

TEST(DependencyFile, BothFormsGiveTheSameRecords) {
    for (const Bytes& file : {kBinary, kText}) {
        // For picks the reader by the first bytes of the file. The records' links to each other,
        // such as dependList, are checked only after Read and Analyze, in that order.
        const auto reader = AssetBundleDataReader::For(file);
        reader->Read(file);
        reader->Analyze();
        EXPECT_EQ(reader->infoMap.size(), 2u);
        const AssetBundleData* a = reader->GetAssetBundleInfoByShortName("s");
        EXPECT_EQ(a->compositeType, AssetBundleExportType::Root);
        EXPECT_EQ(a->dependList.at(1), reader->GetAssetBundleInfo("b"));
        // The list begins with the file itself and keeps repeats, so "b" is there twice.
        EXPECT_THAT(reader->GetAllDepList("a"), ElementsAre("a", "b", "b"));
    }
    EXPECT_FALSE(AssetBundleDataReader::For(AsBytes("ABDB")));
    // The literal is split because a hex escape takes in every hex digit that follows: joined,
    // "\xBF" would swallow the "AB" of the next word.
    EXPECT_FALSE(
        AssetBundleDataReader::For(AsBytes("\xEF\xBB\xBF"
                                           "ABDT\r\n")));
}

TEST(DependencyFile, DamageIsAnErrorAndNeverACrash) {
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 random(3);
    int errors = 0;
    for (int round = 0; round < 4000; ++round) {
        Bytes file = round % 2 ? kBinary : kText;
        // The first four bytes stay whole, or For would find no reader. Every third round writes a
        // '9', which in the text form can turn a count into a wrong but readable one; the others
        // write a random byte.
        file[4 + random() % (file.size() - 4)] = round % 3 ? random() % 256 : '9';
        // Every fifth round also cuts the file short, leaving at least five bytes.
        if (round % 5 == 0) file.resize(5 + random() % (file.size() - 5));
        const auto reader = AssetBundleDataReader::For(file);
        try {
            reader->Read(file);
            // Damage can also turn a dependency of "a" into "a" itself, so the walk over the
            // dependencies must end on a circle as well.
            reader->GetAllDepList("a");
        } catch (const text::FormatError&) {
            ++errors;
        }
    }
    // Some damage still leaves a readable file, so not every round throws. The lower bound makes
    // sure that the checks are really reached.
    EXPECT_GT(errors, 1000);
}

}  // namespace
}  // namespace game
