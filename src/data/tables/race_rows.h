// Table rows from which stages are built.
#pragma once

#include "net/bean.h"

namespace game {

// A piece of road. A size of -1 means that of its template.
struct GridBean : Record<GridBean> {
    int32_t id = 0;
    int32_t resId = 0;
    int32_t dir = 0;    // 0 forward, 1 right, 2 automatic
    int32_t align = 0;  // 0 left, 1 right
    int32_t length = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t block = 0;
    int32_t liftHeight = 0;
    FIELDS(GridBean, id, resId, dir, align, length, width, height, block, liftHeight)
};

// A run of road. Its blocks name grids.
struct GridgroupBean : Record<GridgroupBean> {
    int32_t id = 0;
    std::string block1, block2, block3, block4, block5, block6, block7, block8, block9, block10, block11, block12,
        block13, block14, block15, block16, block17, block18, block19, block20, block21, block22, block23, block24,
        block25;
    FIELDS(GridgroupBean, id, block1, block2, block3, block4, block5, block6, block7, block8, block9, block10, block11,
           block12, block13, block14, block15, block16, block17, block18, block19, block20, block21, block22, block23,
           block24, block25)
};

// The template of a piece of road, and its standard size.
struct GridresBean : Record<GridresBean> {
    int32_t id = 0;
    std::string name;
    int32_t length = 0;
    int32_t width = 0;
    FIELDS(GridresBean, id, name, length, width)
};

// A stage. Its blocks name grid groups.
struct RoadBean : Record<RoadBean> {
    int32_t id = 0;
    int32_t rewardMoney = 0;
    int32_t sceneColor = 0;
    int32_t speedMax = 0;  // ten-thousandths
    std::string block1, block2, block3, block4, block5, block6, block7, block8, block9, block10, block11, block12,
        block13, block14, block15, block16, block17, block18, block19, block20, block21, block22, block23, block24,
        block25, block26, block27, block28, block29, block30;
    FIELDS(RoadBean, id, rewardMoney, sceneColor, speedMax, block1, block2, block3, block4, block5, block6, block7,
           block8, block9, block10, block11, block12, block13, block14, block15, block16, block17, block18, block19,
           block20, block21, block22, block23, block24, block25, block26, block27, block28, block29, block30)
};

struct ScenecolorBean : Record<ScenecolorBean> {
    int32_t id = 0;
    std::string name;
    std::string texture;
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t groundr = 0;
    int32_t groundg = 0;
    int32_t groundb = 0;
    FIELDS(ScenecolorBean, id, name, texture, r, g, b, groundr, groundg, groundb)
};

struct StageBean : Record<StageBean> {
    int32_t id = 0;
    int32_t longth = 0;
    std::string order;
    std::string bg;
    std::string roadBg;
    std::string roadStar;
    int32_t stageDifficuty = 0;
    int32_t rewardMoney = 0;  // times the car's outputMoney
    FIELDS(StageBean, id, longth, order, bg, roadBg, roadStar, stageDifficuty, rewardMoney)
};

}  // namespace game
