/*
 * Checks the game's tables from both ends: Tables::Read decoding a binary blob, and
 * pack::BuildConfigBlob making that blob from CSV sources. The blob is a fixed run of sections,
 * each a row count followed by its rows, so reader and builder must agree on the order. Damaged
 * blobs must end in WireError or a clean read, and mistakes in the sources must be reported with
 * file and place.
 */
#include "data/tables/tables.h"

#include <gmock/gmock.h>

#include <random>

#include "base/files.h"
#include "base/text.h"
#include "pack/config_blob.h"
#include "support/folders.h"

namespace game {
namespace {

const std::string kTables = test::SourcePath("content/tables");

TEST(Tables, ReadSectionsInBlobOrder) {
    ByteArray blob;
    // Writes sections without rows, alternating the counts 0 and -1, since the reader must take
    // both as empty.
    const auto skip = [&](int sections) {
        while (sections--) blob.writeInt(sections % 2 ? -1 : 0);
    };
    skip(5);
    blob.writeInt(1);
    blob.writeUTF("cn");
    blob.writeUTF("a,b");
    skip(1);
    blob.writeInt(2);
    for (const char* value : {"first", "second"}) {
        // Both rows share one key: the list keeps the two in order, while lookup by key finds the
        // later.
        blob.writeInt(51102);
        blob.writeUTF(value);
    }
    skip(23);
    // Text after the last section must not disturb the read.
    blob.writeUTF("whatever follows");
    // Writing left the position at the end, so it has to go back before reading.
    blob.SetPosition(0);

    const Tables tables = Tables::Read(blob);
    EXPECT_EQ(tables.filterword.GetFilterwordBean("cn").keys, "a,b");
    EXPECT_EQ(tables.global.list().at(0).value, "first");
    EXPECT_EQ(tables.Global(GlobalType::SpeedAddMoney), "second");
    EXPECT_THROW(tables.car.GetCarBean(10001), std::out_of_range);
}

TEST(Tables, TheGamesOwnLoadWholeAndNeverInPart) {
    const Bytes bytes = pack::BuildConfigBlob(kTables);
    ByteArray whole(bytes);
    const Tables tables = Tables::Read(whole);
    EXPECT_EQ(tables.car.list().at(30).id, 10030);
    EXPECT_EQ(tables.carLevel.Get(30).parkingNum, 12);
    EXPECT_EQ(tables.carLevel.Get(1).boxOpenRange, "");

    std::mt19937 random(1);
    for (size_t round = 1; round <= 100; ++round) {
        // The first twenty rounds drop 1 to 20 bytes from the end, where a short read is easiest
        // to overlook; later rounds cut anywhere. The length is always below the full size, so
        // each read must throw.
        ByteArray cut(ByteView(bytes).first(round <= 20 ? bytes.size() - round : random() % bytes.size()));
        EXPECT_THROW(Tables::Read(cut), WireError) << cut.Length();

        Bytes mutated = bytes;
        // The first eight rounds hit the opening bytes, where a section count stands. 0x7F in its
        // top byte claims over two billion rows, which must not lead to a huge allocation.
        mutated[round <= 8 ? round - 1 : random() % bytes.size()] = 0x7F;
        ByteArray data(mutated);
        try {
            Tables::Read(data);
        } catch (const WireError&) {
        }
    }
}

TEST(Tables, AMistakeInTheSourcesIsNamedWithItsPlace) {
    const struct {
        const char *file, *from, *to, *complaint;
    } mistakes[] = {
        {"resource.csv", "id,name", "id,title", "resource.csv:1: column 2 must be \"name\""},
        {"resource.csv", "tips", "tips,more", "resource.csv:1: there is no column \"more\""},
        {"resource.csv", "2,", "two,", "resource.csv:3: id: \"two\" is not a valid number"},
        {"resource.csv", "2,", "0,", "resource.csv:3: the key 0 is used twice"},
        {"resource.csv", "钻石", "a,b", "resource.csv:3: 4 cells for 3 columns"},
        {"resource.csv", "钻石", "\"a", "resource.csv:3: a quote is not closed"},
        {"resource.csv", "2,", "3,", "car.csv: id 10001: there is no ResourceBean with the key 2"},
        {"checkin.csv", "70301:", "70999:", "checkin.csv: id 101: there is no ItemBean with the key 70999"},
        {"car.csv", "10002,2,0:", "10002,2,0:x", "car.csv: id 10002: \"x"},
        {"global.csv", "51102,", "51103,", "global.csv: there is no GlobalBean with the key 51102"},
        {"gridres.csv", "\n1,", "\n9991,", "there is no GridresBean with the key 1"},
    };
    const test::TempFolder folder;
    // Works on copies so that the real sources are never edited.
    for (const std::string& file : files::List(kTables))
        files::Append(folder / file, files::ReadText(kTables + "/" + file));
    for (const auto& [file, from, to, complaint] : mistakes) {
        const std::string original = files::ReadText(folder / file);
        files::Replace(folder / file, text::ReplaceAll(original, from, to));
        EXPECT_THAT([&] { pack::BuildConfigBlob(folder.Path()); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(complaint)));
        // Put back so that the next mistake is the only one in the folder.
        files::Replace(folder / file, original);
    }
}

}  // namespace
}  // namespace game
