// The page manager: opens, stacks, masks, caches and closes pages, and owns the toast, the busy indicator and the
// input lock. Pages are known by their template paths, such as "Shop/Prefabs/ShopView".
#pragma once

#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "core/common.h"
#include "ui/page_model.h"

namespace platform {
class Camera;
class Panel;
class WidgetRoot;
}  // namespace platform

namespace game {

class UIManager : public Base {
public:
    using Page = std::shared_ptr<PageModel>;

    static constexpr int MAX_Cache_Count = 3;
    static constexpr int Check_Max_Count = 3;

    static inline Ref<UIManager> Instance;

    Ref<WidgetRoot> uiRoot;
    Ref<Node> Normal_Trans, Fixed_Trans, PopUp_Trans, Sys_Trans;
    Ref<Camera> uiCamera;
    FIELDS(UIManager, uiRoot, Normal_Trans, Fixed_Trans, PopUp_Trans, Sys_Trans, uiCamera)

    // Loads the mask, the busy indicator and the toast.
    void LoadCommonPrefabRes(Delegate<> done);
    // These load templates before they are asked for, so that the pages open a few frames sooner. A template that
    // nothing takes goes after ten seconds.
    void FetchCommonPrefab();
    void FetchAhead(std::string_view name);
    void FetchTemplate(const std::string& path);

    // A page that is open already is brought back by closing those opened after it.
    void OpenUI(const std::string& path, UIFormType type, UIFormShowMode showMode, UIFormLucenyType lucency,
                UIFormShowType showType = UIFormShowType::AutoShow,
                UI3dCameraShowType cameraType = UI3dCameraShowType::None);
    // Through the controller registered under the view name. The argument's type must be the very one it expects.
    void OpenUIByName(std::string_view name);
    void OpenUIByName(std::string_view name, const std::any& argument);

    // The page opened last.
    void CloseUI();
    // That page, by its show mode, even if others have opened over it.
    void ClosePage(const std::string& path);
    // That page, telling no other.
    void CloseUIByName(const std::string& path);
    // Closes every page opened after that one, but those that stay open.
    void QuickBackToPageUI(const std::string& path);
    // Those that still wait for their data to show; for when a request was refused.
    void CloseWaitingPages();

    void ShowLoadingPageView(const std::string& path);
    void CloseLoadingPageView();

    // For the page being shown.
    void HideOtherPage();
    // Under that page, or under the newest that wants it.
    void SetMaskWindow(Page model = {});
    int CurMaxDepth = 0;

    // While the count is above 0, only the guide and the system dialogs take touches.
    void lockEvent(int amount);
    void unlockEvent(int amount);
    int64_t UILockCount = 0;
    // Rises each time the count comes down to 0: a lock taken before then is no longer held.
    int64_t FreedTimes() const { return freedTimes_; }

    // The busy indicator's lock, one to a request. A refusal closes it without saying for which request, and may come
    // for one that never showed it: that gives back a lock of another request at most, never the guide's or a page's.
    void showProcess();
    void closeProcess();
    void showToast(std::string_view text);

    // The view names of the open pages, oldest first, and of those in the cache.
    std::vector<std::string> OpenViews() const;
    std::vector<std::string> CachedViews() const;
    bool HasStackedPage() const { return !CurShowReverse_List.empty(); }
    // From the call that opens the page until its entry has played out: while its template loads, and while it pops in.
    bool IsOpening(std::string_view view) const;
    // Under a shown popup, whatever its show mode: one above the node's own page, or any when the node lies on no
    // popup. The pages at `except` cover nothing.
    bool IsUnderPopup(const Node& node, std::initializer_list<std::string_view> except) const;
    // Empty while no toast shows.
    std::string ToastText() const;

private:
    void OnCreate() override { Instance = this; }
    void OnDestroy() override;

    Page Find(const std::string& path) const;
    bool IsOpen(const Page& page) const;
    bool IsLastOpen(const Page& page) const;
    std::vector<Page> ShownPages() const;

    void OnPageLoaded(const Page& page, Node* root, const UIType& uiType);
    void File(const Page& page, const UIType& uiType);
    void PushUIFormToStack(const Page& page);
    void PopUIFormFromStack(const Page& page);
    void CloseAndShowOthers(const Page& page);
    void ClosePlainly(const Page& page, bool restoreMask);
    void ClearDownToCurrentPage();
    void RemovePageModel(const Page& model, bool IsSetMask, bool IsSetDepth);
    void CheckPageGC();

    void TakeCommonParts(Node& common);

    OrderedMap<std::string, Page> AllPages_Dics, CurFixedPages_Dics, CurShowPages_Dics;
    std::vector<Page> CurShowReverse_List;  // the stack, bottom first
    std::vector<std::string> Open_UI_Name_List;
    Page cur_PageModel, loading_PageModel;
    int check_index = 0;

    int64_t busyLocks_ = 0;  // of UILockCount, those the busy indicator holds
    int64_t freedTimes_ = 0;
    Ref<Panel> dialog_gray_panel;
    Ref<Node> progessDialog, clone_toast_go, toast_go;
    // The toast that the last page manager took with it, for this one to show again.
    static inline std::string interruptedToast_;
};

}  // namespace game
