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
    void HideProgress() { shifangFile_obj->SetActive(false); }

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
    void ShowReceived(const Notification& progress, bool bytesToo);
    void CountFile(int size);
    void ShowProgress(int64_t done);
    void ShowBytes(std::string_view done);

    std::mutex m_lockObj;
    std::vector<Notification> events;

    Ref<Node> download_obj, shifangFile_obj, checkRes_obj;
    Ref<Label> update_lbl, bar_percent_lbl, filename_lbl, tishi_lbl, checkRes_lbl, kb_lbl;
    Ref<Slider> slider;

    // Of the extraction or download under way.
    int Ext_FileCount = 0;
    int Have_Ext_FileCount = 0;
    int Total_Ext_FileSize = 0;
    int64_t Have_Ext_FileSize = 0;
};

}  // namespace game
