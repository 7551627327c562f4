/*
 * Hands out road pieces copied from templates and takes them back by hiding them. Whether a piece
 * is active is the only record of its being in use, so showing or hiding one elsewhere changes
 * what the pool gives out. A type that runs short gets another copy, which then stays in the list.
 */
#include "race/road_item_buffer.h"

#include "resources/combin_perfab.h"
#include "resources/resource_manager.h"

namespace game {
namespace {

constexpr std::pair<const char*, int> m_PreLoadDict[] = {
    {"g01", 18}, {"g02", 5},   {"g02_r", 5}, {"g03", 5},   {"g03_r", 5}, {"g04", 5},   {"g04_r", 5},
    {"g05", 5},  {"g05_r", 5}, {"g06", 5},   {"g06_r", 5}, {"g07", 5},   {"g07_r", 5}, {"zhongdian", 1}};

}  // namespace

RoadItemBuffer::RoadItemBuffer(Node& raceRoot) : m_MapRoot(Node::Create("MapRoot", &raceRoot)) {
    m_MapRoot->SetPosition(Vec3(0));
    for (const auto& [type, count] : m_PreLoadDict) {
        for (int i = 0; i < count; ++i) Create(type);
    }
}

RoadItem* RoadItemBuffer::Create(const std::string& type) {
    const Ref<CombinPerfab>& templates = Common::res->combinPerfab();
    const Node* original = templates ? templates->GetPerfabByName(type) : nullptr;
    // While the pool is being filled, a missing template is passed over in silence; it is GetGrid
    // that throws, once a road needs it.
    if (!original) return nullptr;

    Node& piece = original->Copy(m_MapRoot.Get());
    piece.SetActive(false);
    piece.SetName(type);
    RoadItem& item = piece.GetOrAdd<RoadItem>();
    item.type = type;
    m_DataList.emplace_back(item);
    return &item;
}

Node& RoadItemBuffer::GetGrid(const std::string& type) {
    const auto free = std::ranges::find_if(
        m_DataList, [&](const Ref<RoadItem>& item) { return item->type == type && !item->GetNode().IsActiveSelf(); });
    const RoadItem* item = free != m_DataList.end() ? free->Get() : Create(type);
    if (!item) throw std::runtime_error("there is no road template \"" + type + "\"");
    item->GetNode().SetActive(true);
    return item->GetNode();
}

void RoadItemBuffer::FreeAll() {
    // Name, place, scale and material stay as they were, so whoever takes a piece next has to set
    // them again.
    for (const Ref<RoadItem>& item : m_DataList) item->GetNode().SetActive(false);
}

}  // namespace game
