#include "ui/page_rules.h"

#include "base/text.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "resources/resource_manager.h"

namespace game {

const CarBean& CarOfLevel(int level) {
    return DataManager::INSTANCE.carContainer().GetCarBean(AppData::GetCarIdByLevel(level));
}

std::shared_ptr<Texture> CarIcon(int level) {
    return Common::res->GetSharedSmallIcon("common_icon_car", fmt::format("{:02}", level));
}

std::string GlobalText(GlobalType key) {
    const GlobalBean* row = AppData::GetGlobalConfigByKey(key);
    return row ? row->value : "";
}

int GlobalNumber(GlobalType key) { return text::TryParse<int>(GlobalText(key)).value_or(0); }

bool IsToday(RoleAttrType time) {
    return AppData::CheckTimeIsSameDay(AppData::GetRoleAttrCount(time), AppData::ServerTimeNow());
}

int CountToday(RoleAttrType count, RoleAttrType time) { return IsToday(time) ? AppData::GetRoleAttrCount(count) : 0; }

std::optional<CellPair> SplitPair(std::string_view cell, char separator) {
    const std::vector<std::string> parts = text::Split(cell, separator);
    if (parts.size() < 2) return std::nullopt;
    return CellPair{text::TryParse<int>(parts[0]).value_or(0), parts[1]};
}

std::vector<std::string> TiersAfter(std::string_view list, int used) {
    const std::vector<std::string> entries = text::Split(list, ',');
    std::vector<std::string> values;
    for (const std::string& entry : entries) {
        const auto tier = SplitPair(entry);
        if (tier && (tier->key > used || &entry == &entries.back())) values.push_back(tier->value);
    }
    return values;
}

}  // namespace game
