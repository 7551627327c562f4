// The 31 configuration tables, and the blob that holds them back to back.
#pragma once

#include <map>
#include <stdexcept>

#include "data/tables/economy_rows.h"
#include "data/tables/feature_rows.h"
#include "data/tables/ids.h"
#include "data/tables/race_rows.h"

// In blob order: nothing in the blob tells one table from the next.
#define CONFIG_TABLES(X)                          \
    X(buff, Buff)                                 \
    X(car, Car)                                   \
    X(carLevel, CarLevel)                         \
    X(checkin, Checkin)                           \
    X(city, City)                                 \
    X(filterword, Filterword)                     \
    X(formula, Formula)                           \
    X(global, Global)                             \
    X(grid, Grid)                                 \
    X(gridgroup, Gridgroup)                       \
    X(gridres, Gridres)                           \
    X(inviteAssist, InviteAssist)                 \
    X(inviteReward, InviteReward)                 \
    X(inviteType, InviteType)                     \
    X(item, Item)                                 \
    X(lucyturntable, Lucyturntable)               \
    X(moneyUnit, MoneyUnit)                       \
    X(newlucyturntable, Newlucyturntable)         \
    X(onlineGift, OnlineGift)                     \
    X(onlineGiftReward, OnlineGiftReward)         \
    X(province, Province)                         \
    X(quest, Quest)                               \
    X(resource, Resource)                         \
    X(road, Road)                                 \
    X(roleAttribute, RoleAttribute)               \
    X(scenecolor, Scenecolor)                     \
    X(shopGoods, ShopGoods)                       \
    X(stage, Stage)                               \
    X(turntableDailyReward, TurntableDailyReward) \
    X(turntableReward, TurntableReward)           \
    X(videoReward, VideoReward)

namespace game {

// The rows of one table, in blob order and by their first field. Of rows with one key, dict() holds the last.
template <class RowType>
class Container {
public:
    using Row = RowType;
    using Key = std::conditional_t<std::same_as<Row, FilterwordBean>, std::string, int32_t>;

    // The list may be sorted in place; dict() is not affected.
    std::vector<Row>& list() { return _list; }
    const std::vector<Row>& list() const { return _list; }
    const std::map<Key, Row>& dict() const { return _dict; }

    // Null for an absent key.
    const Row* Find(const Key& key) const {
        const auto found = _dict.find(key);
        return found == _dict.end() ? nullptr : &found->second;
    }
    // Throws std::out_of_range, naming table and key, for an absent one.
    const Row& Get(const Key& key) const;

    void Add(const Row& row);
    // One section of the blob: a count, then the rows.
    void Read(ByteArray& blob);
    void Write(ByteArray& blob) const;

private:
    std::vector<Row> _list;
    std::map<Key, Row> _dict;
};

#define X(name, Name)                                                                \
    struct Name##Container : Container<Name##Bean> {                                 \
        const Name##Bean& Get##Name##Bean(const Key& key) const { return Get(key); } \
    };
CONFIG_TABLES(X)
#undef X

struct Tables {
#define X(name, Name) Name##Container name;
    CONFIG_TABLES(X)
#undef X

    // Throws a WireError that names the table in which the blob is cut off or unreadable.
    static Tables Read(ByteArray& blob);
    ByteArray Write() const;

    // The text of a tuning value, which must be there.
    const std::string& Global(GlobalType key) const { return global.Get(static_cast<int32_t>(key)).value; }
};

}  // namespace game
