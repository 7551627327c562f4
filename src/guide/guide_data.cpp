/*
 * Turns the guide document into records that can be looked up, and works out from them which
 * guides a player still has to play. ReadConfig fetches the text and hands it to ReadDocument,
 * which fills the three managers and the global settings. PendingGuides then filters those
 * records; before a document has been read it returns an empty list.
 */
#include "guide/guide_data.h"

#include "core/debugger.h"
#include "core/json_mapper.h"
#include "resources/resource_manager.h"
#include "ui/text_tips.h"

namespace game {

void GuideFrameDataMgr::Read(const std::vector<GuideFrameData>& list) {
    for (GuideFrameData guide : list) {
        // Counted afresh, so a number in the document that disagrees with the list of steps has no
        // effect.
        guide.frameCount = static_cast<int>(guide.frame.size());
        if (guide.id != 0) byType_[guide.gType].Read({guide});
    }
}

std::vector<GuideFrameData> GuideFrameDataMgr::Write() const {
    std::vector<GuideFrameData> list;
    for (const auto& [_, guides] : byType_) std::ranges::copy(guides.Write(), std::back_inserter(list));
    return list;
}

const std::map<int, GuideFrameData>* GuideFrameDataMgr::GetFrameByType(GuideType type) const {
    // The pointer leads into the manager's own map, so it must not be kept past Release.
    return byType_.contains(type) ? &byType_.at(type).All() : nullptr;
}

void GuideDataMgr::ReadConfig(Delegate<> loaded) {
    ResourceManager::Instance().LoadBuddleAsyc(GUIDE_PATH_NAME, [loaded](const std::shared_ptr<Bundle>& bundle) {
        const auto document = bundle ? bundle->Load<TextAsset>(Asset::Stem(GUIDE_PATH_NAME)) : nullptr;
        Instance().ReadDocument(document ? document->Text() : "");
        loaded();
        ResourceManager::Instance().UnLoadAssetBundleByKey(GUIDE_PATH_NAME, true);
    });
}

void GuideDataMgr::ReadDocument(std::string_view text) {
    std::optional<JsonGuideData> document;
    // A format error leaves the document empty and so takes the same early return, before any
    // manager has been touched.
    try {
        document = JsonReader::ReadJsonTxt<JsonGuideData>(text);
    } catch (const text::FormatError& error) {
        Debugger::LogError(error.what());
    }
    if (!document) return Debugger::LogError("the guide document cannot be read");

    GuideNercomerDataMgr.Read(document->nercomerData);
    GuideStoryDataMgr.Read(document->weakData);
    GuideFrameDataMgr.Read(document->frameData);
    Size = document->Size;
    isOneKeyJump = document->isOneKeyJump;
    isCloseAll = document->isCloseAll;
    EffectSize = document->EffectSize;
    isLoad = true;
}

bool GuideDataMgr::IsPlayable(const GuideFrameData& guide) const {
    const auto hasTarget = [&](int id) {
        const GuideNercomerData* step = GuideNercomerDataMgr.GetNercomer(id);
        return step && !step->nodePath.empty();
    };
    // all_of is true for an empty list, so a guide without steps has to be turned away separately.
    if (!guide.frame.empty() && std::ranges::all_of(guide.frame, hasTarget)) return true;
    Debugger::LogError("guide {0} lacks a step or a target, and is left out", guide.id);
    return false;
}

std::vector<int> GuideDataMgr::PendingGuides(int guideComplete, int nextStage) const {
    using GuideId = UI_TEXT_TIPS::GuideId;
    std::vector<int> pending;
    const auto* guides = GuideFrameDataMgr.GetFrameByType(GuideType::NercomerGuide);
    if (isCloseAll || !guides) return pending;

    for (const auto& [id, guide] : *guides) {
        // With nextStage 2, GoRoad is dropped and MergeCar still stands; from 3 on both are
        // dropped.
        const bool outgrown = (id == GuideId::GoRoad && nextStage > 1) || (id == GuideId::MergeCar && nextStage > 2);
        // IsPlayable comes last because it logs: guides that are finished, closed or outgrown
        // raise no error.
        if (id > guideComplete && !guide.isClose && !outgrown && IsPlayable(guide)) pending.push_back(id);
    }
    return pending;
}

}  // namespace game
