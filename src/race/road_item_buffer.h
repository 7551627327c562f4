// The pool of road pieces. None is destroyed during a race, so a revive lays the road again at no cost.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "prelude.h"

namespace game {

class RoadItem : public Component {
public:
    std::string type;  // the name of its template
};

class RoadFinishItem : public Component {};

class RoadItemBuffer {
public:
    // Makes "MapRoot" under the race's root, and the usual pieces in advance.
    explicit RoadItemBuffer(Node& raceRoot);

    // A piece that is now shown. Throws when there is no such template.
    Node& GetGrid(const std::string& type);
    void FreeAll();

private:
    // Null when there is no such template.
    RoadItem* Create(const std::string& type);

    std::vector<Ref<RoadItem>> m_DataList;
    Ref<Node> m_MapRoot;
};

}  // namespace game
