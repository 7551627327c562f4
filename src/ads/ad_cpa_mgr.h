// The cross-promotion strip: icons of other apps, scrolling back and forth by themselves.
#pragma once

#include <map>
#include <memory>

#include "net/web_replies.h"
#include "widgets/layout.h"
#include "widgets/scroll_view.h"
#include "widgets/sprite.h"

namespace game::inline Core::inline Cpa {

class AdCpaMgr : public Component {
public:
    enum class State { NONE, DELAY, END_STAY, RUNNING };

    // An item's name is its index.
    void OnClick(Node& node);

    float speed = 10;    // design units a second
    float delay = 1;     // seconds before the first run
    float end_stay = 1;  // and at either end
    FIELDS(AdCpaMgr, speed, delay, end_stay)

private:
    void OnCreate() override;
    void OnFirstFrame() override { InitView(); }
    void OnAfterFrame() override;

    void InitView();
    void AddItem(const AdCpaInfo& app);
    void MeasureRun();
    void Step(float elapsed);
    bool Waited(float seconds, float elapsed);
    // From the distance run to the distance from the start, and back.
    float FromStart(float distance) const { return IsBack ? total_run_len - distance : distance; }

    Ref<ScrollView> view_;
    Ref<Grid> grid_;
    Ref<Node> itemTemplate_;
    Ref<Sprite> backing_;
    std::vector<std::shared_ptr<const AdCpaInfo>> show_list;

    Vec2 start_offset;
    Vec3 start_pos;
    Vec2 dir_v2;
    float have_run_len = 0;
    float total_run_len = 0;
    float total_time = 0;  // in the current wait
    State cur_state = State::NONE;
    bool IsBack = false;
};

// Fills its node's picture with an app's icon: from memory, the data folder, the icon bundle or the resource server.
class AdCpaIcon : public Component {
public:
    void SetIcon(const AdCpaInfo& app);

private:
    void OnEnable() override;
    Routine LoadIcon();
    bool Show(std::shared_ptr<Texture> texture);

    static inline std::map<std::string, std::shared_ptr<Texture>> cache_tex_dics;

    AdCpaInfo info;
    Ref<Picture> icon_;
};

}  // namespace game::inline Core::inline Cpa
