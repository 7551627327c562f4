/*
 * Shows the strip of promoted apps and, if it is longer than its panel, scrolls it slowly from end
 * to end and back. InitView builds the items from the server's configuration and measures the
 * overflow, which OnAfterFrame then runs through as a wait, a run, a stay and a run the other way.
 * An item's node is named after its index in show_list, which is how a click finds the app to hand
 * to AdCpaDownMgr. Each icon loads itself in a routine that tries the nearest source first.
 */
#include "ads/ad_cpa_mgr.h"

#include "ads/ad_cpa_down_mgr.h"
#include "base/files.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "core/file_tools.h"
#include "core/my_tools.h"
#include "data/app_data.h"
#include "engine/register.h"
#include "engine/time.h"
#include "engine/web_request.h"
#include "resources/paths.h"
#include "resources/resource_manager.h"
#include "ui/auto_find_widget.h"
#include "widgets/label.h"

namespace game::inline Core::inline Cpa {
namespace {

std::shared_ptr<Texture> BundledIcon(std::string_view name) {
    return Common::res->GetSharedSmallIcon("common_icon_adcta", name);
}

}  // namespace

REGISTER_COMPONENT(AdCpaMgr)

void AdCpaMgr::OnCreate() {
    AutoFindWidget& widgets = AutoFindWidget::Get(GetNode());
    widgets.setCallBack({this, &AdCpaMgr::OnClick});
    view_ = widgets.MyGetComponentByName<ScrollView>("@_uisv_adcpa");
    grid_ = widgets.MyGetComponentByName<Grid>("@_grid_adcpa");
    itemTemplate_ = widgets.MyGetComponentByName<Node>("@_obj_itemadcpa");
    backing_ = widgets.MyGetComponentByName<Sprite>("@_sp_di");
    GetNode().GetOrAdd<AdCpaDownMgr>();
}

void AdCpaMgr::OnClick(Node& node) {
    // The node "03" stands for show_list[3]; a name that is no number or lies beyond the list is
    // ignored.
    const auto index = text::TryParse<uint32_t>(node.Name());
    if (!index || *index >= show_list.size()) return;
    AdCpaDownMgr::Instance()->AddDownTaskQueue(show_list[*index], AutoFindWidget::Get(node));
}

void AdCpaMgr::InitView() {
    const HSCResAdCpaMsg& config = AppData::hSCResAdCpaMsg;
    Node& backing = backing_->GetNode();
    backing.SetActive(config.isOpen);
    if (!config.isOpen) return;

    if (const auto& place = config.adposinfo) {
        backing_->SetSize({place->width, place->height});
        backing.SetLocalPosition({backing.LocalPosition().x, place->pos_y, 0});
    }
    // The anchors follow the new size before MeasureRun reads the panel's clip size.
    view_->GetPanel().UpdateAnchors();

    MyTools::DestroyChildren(grid_->GetNode());
    for (const AdCpaInfo& app : config.list) AddItem(app);
    // The items must be laid out and the view put back to its start before the run is measured
    // from there.
    grid_->Reposition();
    view_->ResetPosition();
    MeasureRun();
}

void AdCpaMgr::AddItem(const AdCpaInfo& app) {
    Node& item = AddChild(grid_->GetNode(), *itemTemplate_);
    // Named before the push, so that the name equals the index the app is about to get: "00" for
    // the first. The download queue shares ownership of the entry and can outlive this strip.
    item.SetName(fmt::format("{:02}", show_list.size()));
    show_list.push_back(std::make_shared<AdCpaInfo>(app));

    AutoFindWidget& widgets = AutoFindWidget::Get(item);
    widgets.setCallBack({this, &AdCpaMgr::OnClick});
    widgets.MyGetComponentByName<Picture>("@_tex_icon")->GetNode().GetOrAdd<AdCpaIcon>().SetIcon(app);
    if (const Ref<Label> name = widgets.MyGetComponentByName<Label>("@_lbl_name")) name->SetText(app.appname);
}

void AdCpaMgr::MeasureRun() {
    const Panel& panel = view_->GetPanel();
    const int axis = view_->movement == ScrollView::Movement::Horizontal ? 0 : 1;
    dir_v2 = axis == 0 ? Vec2(-1, 0) : Vec2(0, -1);
    // Content of 900 in a panel of 600 leaves a run of 300. A negative result means that
    // everything fits, and the component switches off.
    total_run_len = WidgetBounds(grid_->GetNode()).Size()[axis] - panel.ClipSize()[axis];
    if (total_run_len < 0) return SetEnabled(false);

    start_offset = panel.ClipOffset();
    start_pos = panel.GetNode().LocalPosition();
    cur_state = State::DELAY;
}

void AdCpaMgr::OnAfterFrame() {
    if (cur_state == State::NONE) return;
    // While the player drags the strip or it springs back, the automatic run pauses and only its
    // position is brought up to date.
    if (!view_->IsDragging() && !view_->IsRunningSpring()) return Step(Time::Delta());
    // The run goes on from wherever the player leaves the strip.
    have_run_len = FromStart(std::abs(glm::dot(view_->GetPanel().ClipOffset() - start_offset, dir_v2)));
}

// Time is added after the test: waiting 1 second in frames of 0.4 ends on the fourth call, with
// 1.2 gathered. The sum is then cleared for the next wait.
bool AdCpaMgr::Waited(float seconds, float elapsed) {
    const bool over = total_time >= seconds;
    total_time = over ? 0 : total_time + elapsed;
    return over;
}

void AdCpaMgr::Step(float elapsed) {
    if (cur_state != State::RUNNING) {
        if (!Waited(cur_state == State::DELAY ? delay : end_stay, elapsed)) return;
        // Only a stay at an end turns the direction round; the first delay leads straight into a
        // forward run.
        if (cur_state == State::END_STAY) {
            IsBack = !IsBack;
            have_run_len = 0;
        }
        cur_state = State::RUNNING;
        return;
    }

    // The clamp makes the comparison below exact: 295 plus 10 in a run of 300 gives 300 itself.
    have_run_len = std::min(have_run_len + speed * elapsed, total_run_len);
    if (have_run_len == total_run_len) cur_state = State::END_STAY;
    const Vec2 shift = dir_v2 * FromStart(have_run_len);
    // The clip offset and the node move by opposite amounts, so the window stays in place on the
    // screen while the content slides.
    view_->GetPanel().SetClipOffset(start_offset + shift);
    view_->GetNode().SetLocalPosition(start_pos - Vec3(shift, 0));
}

void AdCpaIcon::SetIcon(const AdCpaInfo& app) {
    // Both fields are set before the routine starts, since LoadIcon and Show read them.
    info = app;
    icon_ = GetNode().Get<Picture>();
    StartRoutine(LoadIcon());
}

// Hiding the strip drops a load that is under way.
void AdCpaIcon::OnEnable() {
    // On the first enabling there is no icon yet, and SetIcon starts the load instead.
    if (icon_) StartRoutine(LoadIcon());
}

// Files the texture under the app's icon name, so items with the same name share it. Null gives
// false, which sends LoadIcon on to its next source.
bool AdCpaIcon::Show(std::shared_ptr<Texture> texture) {
    if (texture) icon_->SetMainTexture(cache_tex_dics[info.res] = texture);
    return texture != nullptr;
}

Routine AdCpaIcon::LoadIcon() {
    // An unknown name yields an empty cache entry, which counts as a miss.
    if (Show(cache_tex_dics[info.res])) co_return;

    // The name comes from the server.
    if (files::StaysInside(info.res)) {
        const std::string file = AppConst::AdCpaIconDircName + "/" + info.res;
        const std::string saved = AssetBundlePathResolver::instance->GetBundleCacheFile(file, true);
        if (files::IsFile(saved)) {
            WebRequest local("file://" + saved);
            co_await local.Done();
            // A saved file that does not decode falls through to the bundled icon and then to the
            // web.
            if (Show(local.AsAsset<Texture>())) co_return;
        }
        if (Show(BundledIcon(StringTools::RemoveExName(info.res)))) co_return;

        WebRequest remote(AppConst::WebUrl() + AppConst::AdCpaDircName + "/" + file);
        co_await remote.Done();
        if (Show(remote.AsAsset<Texture>())) {
            // Written after the data has proved to be a texture, so that an error page is not kept
            // as an icon.
            OperFileUtils::SaveFileByBytes(Utils::DataPath() + file, remote.Data());
            co_return;
        }
    }
    // Reached when all sources fail, and directly for a name that would leave the icon folder.
    if (Show(BundledIcon("error"))) Debugger::LogError("4.都获取不到用默认Error的Icon==" + info.res);
}

}  // namespace game::inline Core::inline Cpa
