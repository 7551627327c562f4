#include "resources/app_view.h"

#include "base/text.h"
#include "core/constants.h"
#include "resources/game_manager.h"
#include "ui/animators.h"
#include "ui/auto_find_widget.h"

namespace game {
namespace {

constexpr const char* kSure = "Button_sure";
constexpr const char* kCancel = "Button_cancle";

// Side by side, or the sure button alone in the middle.
void ArrangeButtons(Node& panel, bool withCancel) {
    Node& cancel = *panel.Find(kCancel);
    cancel.SetActive(withCancel);
    cancel.SetLocalPosition({-100, -148, 0});
    panel.Find(kSure)->SetLocalPosition({withCancel ? 100 : 0, -148, 0});
}

}  // namespace

void AppView::OnCreate() {
    facade()->RegisterResponder(*this);
    InitView();
}

void AppView::OnDestroy() { facade()->RemoveResponder(*this); }

void AppView::InitView() {
    AutoFindWidget& widgets = AutoFindWidget::Get(GetNode());
    download_obj = widgets.MyGetComponentByName<Node>("download");
    shifangFile_obj = widgets.MyGetComponentByName<Node>("shifangFile");
    checkRes_obj = widgets.MyGetComponentByName<Node>("checkRes");
    update_lbl = widgets.MyGetComponentByName<Label>("update_lbl");
    bar_percent_lbl = widgets.MyGetComponentByName<Label>("bar_percent_lbl");
    filename_lbl = widgets.MyGetComponentByName<Label>("filename_lbl");
    tishi_lbl = widgets.MyGetComponentByName<Label>("tishi_lbl");
    checkRes_lbl = widgets.MyGetComponentByName<Label>("checkRes_lbl");
    kb_lbl = widgets.MyGetComponentByName<Label>("kb_lbl");
    slider = widgets.MyGetComponentByName<Slider>("slider");

    // The page's table is already bound to its controller, and would not bind again; that of the panel is new.
    AutoFindWidget::Get(*download_obj).setCallBack({this, &AppView::ButtonOnClick});
    for (const Ref<Node>& panel : {download_obj, shifangFile_obj, checkRes_obj}) panel->SetActive(false);

    // The progress texts are made of few characters, known ahead. Their glyphs are drawn while the page opens, so
    // that the frames that first show the bytes, the share and the speed of a download have none to draw.
    constexpr std::string_view kSizeFigures = "0123456789.BKM";  // as ParseSize writes them
    tishi_lbl->PrepareGlyphs(fmt::format("当前下载：{}/", kSizeFigures));
    bar_percent_lbl->PrepareGlyphs("0123456789.%");
    kb_lbl->PrepareGlyphs(fmt::format("{}/s", kSizeFigures));
}

INoticeResponder::NoticeList AppView::NotificationList() const {
    return std::vector<std::string>{NotiConst::UPDATE_MESSAGE,
                                    NotiConst::UPDATE_EXTRACT,
                                    NotiConst::UPDATE_DOWNLOAD,
                                    NotiConst::UPDATE_START,
                                    NotiConst::UPDATE_DOWNLOADOK_ONEFILE,
                                    NotiConst::UPDATE_PROGRESS,
                                    NotiConst::CHECK_RES,
                                    NotiConst::EXTRACT_START,
                                    NotiConst::EXTRACT_DOING,
                                    NotiConst::EXTRACT_END};
}

void AppView::NotifyHandler(const INotification& note) {
    const std::string& name = note.Type();
    if (name == NotiConst::UPDATE_PROGRESS || name == NotiConst::UPDATE_DOWNLOADOK_ONEFILE) {
        const std::scoped_lock lock(m_lockObj);
        events.emplace_back(name, note.Body());
    } else if (name == NotiConst::CHECK_RES) {
        ShowStatus(note.BodyAs<std::string>());
    } else if (name == NotiConst::EXTRACT_START) {
        ResetRun(note.BodyAs<std::vector<int>>());
        tishi_lbl->SetText("首次加载耗时较长，请耐心等待，加载不消耗流量哦!");
        shifangFile_obj->SetActive(true);
    } else if (name == NotiConst::EXTRACT_DOING) {
        filename_lbl->SetText(note.BodyAs<VerInfo>().path);
        CountFile(note.BodyAs<VerInfo>().size);
    } else if (name == NotiConst::EXTRACT_END) {
        HideProgress();
    } else if (name == NotiConst::UPDATE_START) {
        AnnounceUpdate(note.BodyAs<std::vector<int>>());
    } else if (name == NotiConst::UPDATE_MESSAGE) {
        filename_lbl->SetText(note.BodyAs<VerInfo>().path);
    }
}

void AppView::ShowStatus(const std::string& stage) {
    constexpr std::pair<std::string_view, std::string_view> kStages[] = {{"check_start", "检测资源中"},
                                                                         {"update_conf", "检测更新中"},
                                                                         {"load_conf", "初始化配置中"},
                                                                         {"load_lua", "初始化资源中"}};

    if (stage == "check_ok") checkRes_obj->SetActive(false);
    for (const auto& [name, status] : kStages) {
        if (name != stage) continue;
        checkRes_lbl->SetText(fmt::format("{}.", status));
        checkRes_lbl->GetNode().Get<ProcessLabelMove>()->Content = status;
        checkRes_obj->SetActive(true);
    }
}

// `totals` are bytes and files.
void AppView::ResetRun(const std::vector<int>& totals) {
    Total_Ext_FileSize = totals.at(0);
    Ext_FileCount = totals.at(1);
    Have_Ext_FileSize = Have_Ext_FileCount = 0;
    filename_lbl->SetText("");
    kb_lbl->SetText("");
    bar_percent_lbl->SetText("0%");
    slider->SetValue(0);
}

// A third number, 1, marks the download of a new app, to which the player has agreed already.
void AppView::AnnounceUpdate(const std::vector<int>& totals) {
    ResetRun(totals);
    checkRes_obj->SetActive(false);
    const bool isDownapk = totals.size() >= 3 && totals[2] == 1;
    if (isDownapk || !NeedUpdateDialog(Total_Ext_FileSize)) return BeginUpdate();

    ArrangeButtons(*download_obj, true);
    download_obj->SetActive(true);
    tishi_lbl->SetText("");
    update_lbl->SetText(text::Format("检测到更新资源，本次更新文件的大小为{0}，确认要更新吗？",
                                     VersionFileManager::ParseSize(Total_Ext_FileSize)));
}

void AppView::BeginUpdate() {
    shifangFile_obj->SetActive(true);
    download_obj->SetActive(false);
    facade()->SendNotification(NotiConst::UPDATE_DOWNLOAD_FLAG);
    ShowBytes("0");
}

void AppView::ButtonOnClick(Node& go) {
    if (go.Name() == kSure) return BeginUpdate();
    if (go.Name() != kCancel) return;
    download_obj->SetActive(false);
    Common::gameManager->DeclineUpdate();
}

// A fast download reports progress thousands of times a frame. Every finished file counts; of the progress reports
// only the latest shows, its speed in any case and its bytes unless a finished file came after it: the page ends
// the frame as it would have had each report been applied in turn.
void AppView::OnFrame() {
    std::vector<Notification> reports;
    {
        const std::scoped_lock lock(m_lockObj);
        reports.swap(events);
    }
    const Notification* latest = nullptr;
    bool finished = false, receivedSince = false;
    for (const Notification& report : reports) {
        receivedSince = report.Type() == NotiConst::UPDATE_PROGRESS;
        if (receivedSince) {
            latest = &report;
            continue;
        }
        ++Have_Ext_FileCount;
        Have_Ext_FileSize += report.BodyAs<VerInfo>().size;
        finished = true;
    }
    if (finished) {
        ShowProgress(Have_Ext_FileSize);
        ShowBytes(VersionFileManager::ParseSize(Have_Ext_FileSize));
        if (Have_Ext_FileCount == Ext_FileCount) HideProgress();
    }
    if (latest) ShowReceived(*latest, receivedSince);
}

// `bytesToo`: the bytes of the file under way, as well as the speed.
void AppView::ShowReceived(const Notification& progress, bool bytesToo) {
    const std::vector<std::string> parts = text::Split(progress.BodyAs<std::string>(), '|');
    kb_lbl->SetText(parts.at(0));
    if (!bytesToo) return;
    const int64_t done = Have_Ext_FileSize + text::Parse<int64_t>(parts.at(1));
    ShowProgress(done);
    ShowBytes(VersionFileManager::ParseSize(done));
}

void AppView::CountFile(int size) {
    ++Have_Ext_FileCount;
    ShowProgress(Have_Ext_FileSize += size);
}

void AppView::ShowProgress(int64_t done) {
    const float share = Total_Ext_FileSize > 0 ? static_cast<float>(done) / static_cast<float>(Total_Ext_FileSize) : 1;
    slider->SetValue(share);
    bar_percent_lbl->SetText(fmt::format("{:.1f}%", share * 100));
}

void AppView::ShowBytes(std::string_view done) {
    tishi_lbl->SetText(text::Format("当前下载：{0}/{1}", done, VersionFileManager::ParseSize(Total_Ext_FileSize)));
}

void AppView::ShowDialog(const StartDialog& dialog) {
    Node& panel = AddChild(*download_obj->Parent(), *download_obj);
    AutoFindWidget& widgets = AutoFindWidget::Get(panel);
    widgets.setCallBack([dialog, panel = Ref(panel)](Node& go) {
        const auto button = go.Name() == kSure ? dialog.sure : go.Name() == kCancel ? dialog.cancel : std::nullopt;
        if (!button || !panel) return;
        if (!button->keepsDialog) panel->DestroyNow();
        button->action();
    });
    facade()->SendNotification(NotiConst::CHECK_RES, "check_ok");

    const auto fill = [&](std::string_view label, const std::optional<std::string>& text) {
        if (text) widgets.MyGetComponentByName<Label>(label)->SetText(*text);
    };
    fill("@_lbl_title", dialog.title);
    fill("update_lbl", dialog.content);
    fill("downloadtishi_lbl", dialog.note);
    fill("update_size_lbl", dialog.size);
    fill("sure_name_lbl", dialog.sure.text);
    ArrangeButtons(panel, dialog.cancel.has_value());
    if (dialog.cancel) panel.Find(kCancel)->GetInChildren<Label>(Search::All)->SetText(dialog.cancel->text);
}

}  // namespace game
