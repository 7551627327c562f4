// The game's one copy of the configuration tables.
#pragma once

#include <forward_list>

#include "data/tables/tables.h"

namespace game {

class DataManager {
public:
    static DataManager INSTANCE;

    // Replaces all tables, or throws a WireError and leaves them as they were.
    void initData(ByteArray& data);
    // Until then every table is empty.
    bool IsLoaded() const { return loaded_; }

    // carContainer(), globalContainer() and so on. A container, once taken, stays valid and as it was.
#define X(name, Name) \
    Name##Container& name##Container() { return generations_.front().name; }
    CONFIG_TABLES(X)
#undef X

private:
    DataManager();

    std::forward_list<Tables> generations_;  // newest first
    bool loaded_ = false;
};

}  // namespace game
