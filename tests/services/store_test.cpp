#include <gmock/gmock.h>
#include <sqlite3.h>

#include "services/store.h"
#include "support/folders.h"

namespace services {
namespace {

// A role is one JSON object, so one stored by an earlier build lacks the fields added since.
TEST(Store, AFieldThatAnOlderRoleLacksReadsAsItsDefault) {
    const test::TempFolder home;
    const std::string path = home / "game.db";
    Store(path).LatestRoleId();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database,
                           R"(INSERT INTO roles VALUES (7, '1200', '30', '{"name": "车手7", "crystals": 15,
                              "signInGroup": 1, "signInDays": 3, "signedInAt": 1700049600, "topLevel": 4}'))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    const std::optional<Role> role = Store(path).Load(7);
    ASSERT_TRUE(role);
    EXPECT_EQ(role->name, "车手7");
    EXPECT_EQ(role->gold.getStringValue(), "1200");
    EXPECT_EQ(role->offlineGold.getStringValue(), "30");
    EXPECT_EQ(role->crystals, 15);
    EXPECT_EQ(role->signInDays, 3);
    EXPECT_EQ(role->signedInAt, 1'700'049'600);
    EXPECT_EQ(role->videoSignedInAt, 0);
    EXPECT_EQ(role->topLevel, 4);
    EXPECT_EQ(role->freeSpins, 0);
}

}  // namespace
}  // namespace services
