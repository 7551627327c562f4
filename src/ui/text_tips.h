// The texts and numbers of the interface. Texts with braces are for fmt::format.
#pragma once

#include <fmt/core.h>

#include <string>

#include "prelude.h"

namespace game {

// Everything in here is static, so the struct serves as a namespace and no object of it is needed.
struct UI_TEXT_TIPS {
    static constexpr const char* UI_TIPS_CRYNOTENOUGH = "水晶不足";
    static constexpr const char* UI_TIPS_NO_USERNAME = "用户名不能为空!";
    static constexpr const char* UI_TIPS_NO_LOCKCAR = "该车还未解锁！";
    static constexpr const char* UI_TIPS_SIGNINDAYS = "第{0}天";
    static constexpr const char* UI_TIPS_GETRES = "获得{0} {1}";
    // The dollar sign is plain text and only {0} is replaced: 500 gives +$500.
    static constexpr const char* UI_TIPS_GOLDADD = "+${0}";
    static constexpr const char* UI_TIPS_GOLDSPEED = "{0}/秒";
    static constexpr const char* UI_TIPS_BUYCARSUCCESS = "车辆购买成功！";
    // The numbers in the braces tie each place to an argument, name first and level second, so the
    // wording may be reordered as long as the numbers are kept.
    static constexpr const char* UI_TIPS_NEWCARNAME = "{0} Lv.{1}";
    static constexpr const char* UI_TIPS_NEWCARLEVEL = "Lv.{0}";
    // Takes a percentage, not a fraction: 15 gives 操控+15%.
    static constexpr const char* UI_TIPS_NEWCARBUFF = "操控+{0}%";
    static constexpr const char* UI_TIPS_UPLEVELSUCCESS = "升级成功";
    // Whatever the name suggests, the text numbers a stage: 5 gives 第5关.
    static constexpr const char* UI_TIPS_MAXLEVEL = "第{0}关";
    static constexpr const char* UI_TIPS_UNLOCK = "未解锁";
    static constexpr const char* UI_TIPS_TASKPRO = "{0}/{1}";
    // Like UI_TIPS_TASKPRO, but with full-width brackets as part of the text.
    static constexpr const char* UI_TIPS_EFFECTTASKPRO = "（{0}/{1}）";
    static constexpr const char* UI_TIPS_TURNTIME = "免费({0}/{1})";
    static constexpr const char* UI_TIPS_TURNBACKTIME = "恢复时间：{0}";
    static constexpr const char* UI_TIPS_TURNOCOUNT = "当前没有免费次数";
    static constexpr const char* UI_TIPS_WEIGHT = "{0}%";
    // Formatting leaves square brackets alone, so both tags stay in the result: 20 gives
    // 额外加成[ffad38]+20%[-].
    static constexpr const char* UI_TIPS_ADDOFFLINE = "额外加成[ffad38]+{0}%[-]";
    // The unit is part of the text, so the argument must be in seconds.
    static constexpr const char* UI_TIPS_ADDSPEEDS = "获取{0}秒加速时间";
    static constexpr const char* UI_TIPS_SPEEDSUCCESS = "加速成功";
    static constexpr const char* UI_TIPS_TASKNUM = "{0} x {1}";
    static constexpr const char* UI_TIPS_TASKTIPS = "{0}倍奖励，免费领取！";
    static constexpr const char* UI_TIPS_TASKTITLE = "免费{0}倍";
    static constexpr const char* UI_TIPS_TURNMULTIPLE = "奖励提升至{0}倍";
    // This one counts in minutes: for 120 seconds the caller has to pass 2.
    static constexpr const char* UI_TIPS_AUTOTIME = "+{0}分钟";
    static constexpr const char* UI_TIPS_MAXCARLEVEL = "你赛车已是最高等级";
    static constexpr const char* UI_TIPS_ADNOTLOAD = "信号不佳，广告尚未加载完成,请稍后再试";
    static constexpr const char* UI_GOLD_NAME = "金币";
    static constexpr const char* UI_CRYSTAL_NAME = "钻石";
    static constexpr const char* UI_GOLD_SP_NAME = "shop07";
    static constexpr const char* UI_CRYSTAL_SP_NAME = "shop09";
    static constexpr const char* UI_GOLD_TEX_NAME = "jbtb";
    static constexpr const char* UI_CRYSTAL_TEX_NAME = "zstb";
    static constexpr const char* UI_TEX_BIG = "d";

    // The progress of the first race at which the guide holds the car.
    static constexpr int UI_GUIDE_ROAD1 = 29, UI_GUIDE_ROAD2 = 56;

    // Plain ints in a nested struct have scoped names and still compare with an int without a
    // cast.
    struct GuideFrames {
        static constexpr int CarRoad1 = 1102, CarRoad2 = 1103, CarBuy = 1201, CarMerge = 1202;
    };
    struct GuideId {
        static constexpr int GoRoad = 11, MergeCar = 12;
    };

    // A Chinese numeral for 0 to 9, else digits.
    static std::string NumberToBig(int num);
    // "01:01:01"
    static std::string SecondToHMS(int seconds);
    // Minutes and seconds; from an hour on, hours and minutes.
    static std::string TimeToMinSecond(int time);
};

}  // namespace game
