// The face of the start-up: a status line, a progress bar, and its questions to the player.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/common.h"
#include "core/facade.h"
#include "widgets/controls.h"
#include "widgets/label.h"

namespace game {

// A label without a text here keeps the template's.
struct StartDialog {
    struct Button {
        std::string text;
        Delegate<> action{};
        bool keepsDialog = false;
    };

    std::string title;
    std::string content;
    std::optional<std::string> note{};
    std::optional<std::string> size{};
    Button sure;
    std::optional<Button> cancel{};
};

// Added to the page "InitView".
class AppView : public Base, public INoticeResponder {
public:
    // A larger hot update needs the player's consent.
    static constexpr int UpdateDialogSize = 5 << 20;
    static bool NeedUpdateDialog(int resSize) { return resSize > UpdateDialogSize; }

    NoticeList NotificationList() const override;
    // The download worker's reports arrive on its thread, and are only queued here.
    void NotifyHandler(const INotification& note) override;

    // On a copy of the confirmation panel.
    void ShowDialog(const StartDialog& dialog);
    void HideProgress() { shifangFile_obj_->SetActive(false); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void InitView();
    void ShowStatus(const std::string& stage);
    void ResetRun(const std::vector<int>& totals);
    void AnnounceUpdate(const std::vector<int>& totals);
    void BeginUpdate();
    void ButtonOnClick(Node& go);
    void Apply(const Notification& report);
    void CountFile(int size);
    void ShowProgress(int64_t done);
    void ShowBytes(std::string_view done);

    std::mutex eventsLock_;
    std::vector<Notification> events_;

    Ref<Node> download_obj_, shifangFile_obj_, checkRes_obj_;
    Ref<Label> update_lbl_, bar_percent_lbl_, filename_lbl_, tishi_lbl_, checkRes_lbl_, kb_lbl_;
    Ref<Slider> slider_;

    // Of the extraction or download under way.
    int ext_FileCount_ = 0;
    int have_Ext_FileCount_ = 0;
    int total_Ext_FileSize_ = 0;
    int64_t have_Ext_FileSize_ = 0;
};

}  // namespace game
