/*
 * Routes each request for an ad to one of the two networks and keeps the reward templates taken
 * from clicked buttons. InitAd reads the weights and starts the first loads. ShowAdByType then
 * picks the network, taking one turn of the rotation for each reward video, and ShowAdAuto tells
 * the player when a video could not be shown.
 */
#include "ads/ad_main.h"

#include <numeric>

#include "ads/ad_net1_manager.h"
#include "ads/ad_net2_manager.h"
#include "data/app_data.h"
#include "ui/ui_manager.h"
#include "widgets/pointer.h"

namespace game {
namespace {

// A button can carry the reward templates for the video it leads to.
void TakeTriggerIds(const EventListener& button) {
    // An id below 1 leaves the one taken last in force.
    if (button.TriggerId >= 1) AdMain::Instance().TriggerId = button.TriggerId;
    if (button.CDT_TriggerId >= 1) AdMain::Instance().Net2_TriggerId = button.CDT_TriggerId;
}

[[maybe_unused]] const bool listening = (EventListener::OnAnyClick() += TakeTriggerIds, true);

}  // namespace

void AdMain::InitAd() {
    InitWeight();
    AdNet1Manager::Instance().LoadRewardAd();
    AdNet2Manager::Instance().InitAd();
}

void AdMain::InitWeight() {
    ad_weights = AppData::hSCResAdCpaMsg.ad_vedio_percent_ary;
    totleW = std::accumulate(ad_weights.begin(), ad_weights.end(), int64_t{0});
}

AdSDKType AdMain::getSDKType() {
    // Turns count from 1: with weights 3 and 1, turns 1 to 3 go to the first type and turn 4 to
    // the second, and then the count restarts.
    const int turn = ++nowIndex;
    if (nowIndex >= totleW) nowIndex = 0;

    const std::vector<int>& types = AppData::hSCResAdCpaMsg.ad_vedio_type_ary;
    const size_t positions = std::min({static_cast<size_t>(AdSDKType::TotleAd), ad_weights.size(), types.size()});
    int64_t sum = 0;
    for (size_t i = 0; i < positions; ++i) {
        sum += ad_weights[i];
        if (turn <= sum) return static_cast<AdSDKType>(types[i]);
    }
    // Also the answer while no weights are loaded.
    return AdSDKType::Net1;
}

void AdMain::ShowAdByType(AdPlayType adPlayType, AdCallback end_back, int banner_type) {
    AdSDKType network = adPlayType == AdPlayType::Banner ? AdSDKType::Net2 : AdSDKType::Net1;
    if (adPlayType == AdPlayType::RewardVideo) network = getSDKType();

    if (network == AdSDKType::Net1) AdNet1Manager::Instance().ShowAdByType(adPlayType, end_back, banner_type);
    if (network == AdSDKType::Net2) AdNet2Manager::Instance().ShowAdByType(adPlayType, end_back, banner_type);
}

void AdMain::ShowAdAuto(bool isSuccess, const AdCallback&) {
    if (!isSuccess) Common::uiManager->showToast("信号不佳，广告尚未加载完成,请稍后再试");
}

void AdMain::CloseBanner() {
    // Cleared first, so that a top banner still loading finds itself cancelled.
    TopBannerIsOpening = false;
    AdNet1Manager::Instance().CloseBanner();
    Net2Banner::Instance().Close();
}

}  // namespace game
