// A player for the normal race. It looks at the road and the car, and can only press and release.
#pragma once

#include "data/app_data.h"
#include "data/data_manager.h"
#include "engine/input.h"
#include "race/car_player_mgr.h"
#include "race/match_mgr.h"

namespace test {

class Driver {
public:
    // For the road as it lies now, with the car at its start.
    Driver() {
        bool forward = true;
        for (const game::MapRoadGrid& grid : game::MatchMgr::Instance()->Road().mapInfo.mapGrids) {
            if (!grid.roadTrans || grid.index == 0) continue;
            const float edge = grid.IsForward() ? grid.position.x : grid.position.z;
            if (std::exchange(forward, grid.IsForward()) != forward) legs_.push_back({edge, edge - grid.width});
            if (legs_.empty()) continue;
            legs_.back() = {std::min(legs_.back().near, edge), std::max(legs_.back().far, edge - grid.width)};
        }
    }

    ~Driver() { Touch(false); }

    // Before each frame: turns when the drift would end on the middle of the next leg, or `late` beyond it.
    void Steer(float late = 0) {
        using namespace game;
        const Ref<CarPlayerCtrl>& car = CarPlayerMgr::Instance().PlayerCar();
        if (!car || turns_ == legs_.size() || car->m_eState == CarState::Invalid) return;
        const int along = down_ ? 0 : 2, across = 2 - along;
        const CarBean& row =
            DataManager::INSTANCE.carContainer().Get(AppData::GetCarIdByLevel(AppData::selectCarLevel));
        const float radius = car->CurMoveSpeed * BeanEx::GetControl(row);
        const float endOfDrift = car->position()[along] - radius * (1 + car->MoveDir()[across]);
        if (endOfDrift > (legs_[turns_].near + legs_[turns_].far) / 2 - late) return;
        ++turns_;
        Touch(!down_);
    }

private:
    // What all grids of a straight have in common, across it.
    struct Leg {
        float near, far;
    };

    void Touch(bool down) {
        if (std::exchange(down_, down) != down) platform::Input::PostMouseButton(0, down, {375, 400});
    }

    std::vector<Leg> legs_;  // all but the first
    size_t turns_ = 0;
    bool down_ = false;
};

}  // namespace test
