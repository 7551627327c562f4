// The race scene without pages or a server. The fixture stands in for the race page on the event bus.
#pragma once

#include <gmock/gmock.h>

#include "core/event_manager.h"
#include "engine/scenes.h"
#include "race/driver.h"
#include "support/engine_test.h"

namespace test {

using namespace game;

// A test calls Start, or Load and CountDown one by one, and then lets a Driver play. Three
// listeners bring the race's news back into countdownDue, progress and endings, which the loops
// and the checks read.
class Race : public EngineTest, public Tracked {
protected:
    // The first scene boots the resources and the tables, and the later ones find them there.
    explicit Race(std::pair<int, int> screen = {750, 1334}) {
        if (screen != std::pair(config.screenWidth, config.screenHeight)) {
            std::tie(config.screenWidth, config.screenHeight) = screen;
            Restart();
        }
        // The listeners are in place before the scene loads, so that nothing it raises while
        // loading is missed.
        EventManager::AddListener(EventConst::EVENT_BATTLEDAOJISHI, Delegate<>(this, [this] { countdownDue = true; }));
        EventManager::AddListener(EventConst::EVENT_CARMOVEJINDU, Delegate<int>(this, [this](int p) { progress = p; }));
        EventManager::AddListener(EVENT_TYPE::ToGameOverUI, Delegate<>(this, [this] { ++endings; }));
        Scenes::Load("DriftScene");
        StepUntil([] { return static_cast<bool>(CarPlayerMgr::Instance().PlayerCar()); });
    }

    static MatchMgr& Match() { return *MatchMgr::Instance(); }
    static CarPlayerCtrl& Car() { return *CarPlayerMgr::Instance().PlayerCar(); }
    static const MapRoadGrid& GridAt(int place) { return Match().Road().mapInfo.mapGrids.at(place); }

    // Time is counted in frames of frameTime, not by the clock: 90 seconds at 1/30 are about 2700
    // steps. The condition is asked before each step and once more for the result, so it must bear
    // an extra call. If it holds at once, no frame runs.
    bool StepUntil(const std::function<bool()>& done, double seconds = 90) {
        for (double spent = 0; spent < seconds && !done(); spent += frameTime) Step(1, frameTime);
        return done();
    }

    // The number before `stage` goes in as the highest level passed, which makes `stage` the one
    // to play. wornItem is read here, so set it before the call.
    void Load(int stage) {
        AppData::roleInfo = std::make_shared<SCResRoleInfoMessage>();
        AppData::roleInfo->attrList.push_back({static_cast<int32_t>(RoleAttrType::TongGuanMaxLevel), stage - 1});
        AppData::roleInfo->attrList.push_back({static_cast<int32_t>(RoleAttrType::Car_Effect_Id), wornItem});
        Scenes::Load("DriftScene");
        Step();
    }

    // Waits until the race asks for its countdown, then reports the end of it. Clearing
    // countdownDue makes the next call wait for a new request, and clearing endings keeps an
    // earlier finish from stopping the next drive at once. progress keeps its old value until the
    // next event.
    void CountDown() {
        ASSERT_TRUE(StepUntil([&] { return countdownDue; }));
        countdownDue = false;
        endings = 0;
        StepSeconds(0.2);
        EventManager::Brocast(EventConst::EVENT_BATTLEDAOJISHIEND);
    }

    void Start(int stage) {
        Load(stage);
        CountDown();
    }

    // The Driver reads the road when it is made, so the road must be laid by then. The comma runs
    // Steer ahead of each check. An ending stops the loop too, and the result of StepUntil is
    // dropped, so callers look at progress or endings.
    void DriveUntil(const std::function<bool()>& done, float late = 0) {
        Driver driver;
        StepUntil([&] { return driver.Steer(late), done() || endings > 0; });
    }

    void DriveToTheEnd(float late = 0) {
        DriveUntil([] { return false; }, late);
    }

    // Adds a stage with these groups of grids to the tables, and gives its number.
    static int AddStage(const std::vector<std::vector<GridBean>>& groups) {
        // One counter numbers grids, groups and roads alike, and runs on from test to test,
        // because nothing here takes the added rows out again.
        static int nextId = 9'000'000;
        // Puts the ids into the string cells one after another and "x" into those left over. Ids
        // beyond the last cell are dropped without a word.
        const auto fill = [](auto& row, const std::vector<int>& ids) {
            size_t used = 0;
            ForEachField(row, [&]<class Field>(std::string_view, Field& cell) {
                if constexpr (std::same_as<Field, std::string>)
                    cell = used < ids.size() ? std::to_string(ids[used++]) : "x";
            });
        };
        DataManager& tables = DataManager::INSTANCE;
        std::vector<int> groupIds;
        for (const auto& grids : groups) {
            std::vector<int> gridIds;
            for (GridBean grid : grids) {
                grid.id = gridIds.emplace_back(++nextId);
                tables.gridContainer().Add(grid);
            }
            GridgroupBean group;
            group.id = groupIds.emplace_back(++nextId);
            fill(group, gridIds);
            tables.gridgroupContainer().Add(group);
        }
        // Row 1 lends only its other fields, since fill overwrites every string cell.
        RoadBean road = tables.roadContainer().Get(1);
        StageBean stage;
        stage.id = road.id = ++nextId;
        fill(road, groupIds);
        tables.roadContainer().Add(road);
        tables.stageContainer().Add(stage);
        return road.id;
    }

    // Templates, by their rows in the gridres table.
    static constexpr int kPlain = 1, kRamp = 2, kBarrier = 4, kGap = 14;

    static GridBean Forward(int length, int width, int align = 0, int resId = kPlain) {
        GridBean grid;
        grid.resId = resId;
        grid.align = align;
        grid.length = length;
        grid.width = width;
        grid.height = -1;
        return grid;
    }

    static GridBean Left(int length, int width, int align = 1) {
        GridBean grid = Forward(length, width, align);
        grid.dir = 1;
        return grid;
    }

    int wornItem = 0;
    double frameTime = kFrame;
    bool countdownDue = false;
    int progress = -1;
    int endings = 0;
};

}  // namespace test
