// The page manager's pages. The mask's loading, the lock, the busy indicator and the toast are in ui_overlays.cpp.

#include "ui/ui_manager.h"

#include <ranges>

#include "core/debugger.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "resources/resource_manager.h"
#include "ui/base_ctrl.h"
#include "ui/page_behaviour.h"
#include "widgets/panel.h"

namespace game {
namespace {

using Page = UIManager::Page;

constexpr float kLucentMaskAlpha = 0.01f;

UIFormShowMode ShowMode(const Page& page) { return page->uiType.UIForms_ShowMode; }

void Focus(const Page& page) {
    if (page && page->IsAlive) page->mPage->PageOnFocus();
}

void Unfocus(const Page& page) {
    if (page && page->IsAlive) page->mPage->PageOnLoseFocus();
}

// Gives null for an empty list, so callers test the result. Of pages with the same creation time,
// the first in the list wins.
Page Newest(const std::vector<Page>& pages) {
    return pages.empty() ? nullptr : std::ranges::max(pages, {}, &PageModel::mCreateTime);
}

// A missing path gives null and adds no entry to the table.
Page At(const OrderedMap<std::string, Page>& table, const std::string& path) {
    const Page* found = table.Find(path);
    return found ? *found : nullptr;
}

// "Shop/Prefabs/ShopView" gives "ShopView". A path without a slash comes back whole, since npos +
// 1 is 0.
std::string ViewName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

REGISTER_COMPONENT(UIManager)

Page UIManager::Find(const std::string& path) const { return At(AllPages_Dics, path); }

// Covers the shown-page table and the stack only. Fixed and loading pages are in neither, so for
// them this is false even while they show.
bool UIManager::IsOpen(const Page& page) const {
    return CurShowPages_Dics.contains(page->View_Path) || std::ranges::count(CurShowReverse_List, page) > 0;
}

// The answer changes once RemovePageModel has taken the path off the list, so the closing methods
// ask before they call it.
bool UIManager::IsLastOpen(const Page& page) const {
    return !Open_UI_Name_List.empty() && Open_UI_Name_List.back() == page->View_Path;
}

// The shown-page table, then the stack. A copy, since pages open and close others in their steps.
std::vector<Page> UIManager::ShownPages() const {
    std::vector<Page> pages;
    for (const auto& [_, page] : CurShowPages_Dics) pages.push_back(page);
    pages.insert(pages.end(), CurShowReverse_List.begin(), CurShowReverse_List.end());
    return pages;
}

std::vector<std::string> UIManager::OpenViews() const {
    std::vector<Page> open;
    for (const auto& [_, page] : AllPages_Dics) {
        // A page whose template is still loading has no mPage and is left out. IsAlive brings in
        // the fixed and loading pages, which IsOpen does not know.
        if (page->mPage && (page->IsAlive || IsOpen(page))) open.push_back(page);
    }
    std::ranges::sort(open, {}, &PageModel::mCreateTime);
    std::vector<std::string> names;
    for (const Page& page : open) names.push_back(ViewName(page->View_Path));
    return names;
}

bool UIManager::IsOpening(std::string_view view) const {
    for (const auto& [path, page] : AllPages_Dics) {
        // An entry without mPage is one whose template is still loading, because OpenUI files the
        // entry before it asks for the template.
        if (ViewName(path) == view && (!page->mPage || page->mPage->IsOpening())) return true;
    }
    return false;
}

// Popups draw above every other kind of page, whenever that opened; among popups, the later one lies on top. A popup
// that a later page has hidden covers nothing.
bool UIManager::IsUnderPopup(const Node& node, std::initializer_list<std::string_view> except) const {
    const PageBehaviour* own = node.GetInParents<PageBehaviour>();
    Page ownPage;
    for (const auto& [_, page] : AllPages_Dics) {
        // Without the test of `own`, a node that lies on no page would match an entry whose
        // template is still loading, as both pointers are null.
        if (own && page->mPage.Get() == own) ownPage = page;
    }
    const bool ownIsPopup = ownPage && ownPage->uiType.UIForms_Type == UIFormType::PopUp;
    return std::ranges::any_of(ShownPages(), [&](const Page& popup) {
        // For a node on a normal page created at 5, a popup created at 3 covers it. For a node on
        // a popup created at 5, only popups created after 5 do. `except` is compared with whole
        // template paths, not with view names.
        return popup != ownPage && popup->IsAlive && popup->uiType.UIForms_Type == UIFormType::PopUp &&
               std::ranges::count(except, popup->View_Path) == 0 &&
               (!ownIsPopup || popup->mCreateTime > ownPage->mCreateTime);
    });
}

std::vector<std::string> UIManager::CachedViews() const {
    std::vector<std::string> names;
    for (const auto& [path, _] : AllPages_Dics) names.push_back(ViewName(path));
    return names;
}

void UIManager::OpenUIByName(std::string_view name) {
    if (IPageCtrl* ctrl = PageCtrlManager::Instance().GetPageCtrl(name)) ctrl->OpenUI();
}

void UIManager::OpenUIByName(std::string_view name, const std::any& argument) {
    if (IPageCtrl* ctrl = PageCtrlManager::Instance().GetPageCtrl(name)) ctrl->OpenUIWith(argument);
}

void UIManager::FetchAhead(std::string_view name) {
    if (IPageCtrl* ctrl = PageCtrlManager::Instance().GetPageCtrl(name)) ctrl->FetchAhead();
}

// A path that has an entry is skipped, because the template of that page has been loaded already
// or is on its way.
void UIManager::FetchTemplate(const std::string& path) {
    const auto leaveInBundle = [](Node*) {};
    if (IsRunning() && !Find(path)) ResManager()->GetUIRes(path, leaveInBundle, false);
}

// There are three cases. A path whose template is still loading is refused with a log entry, a
// known page is brought back or filed again, and an unknown one gets an entry and a load that ends
// in OnPageLoaded.
void UIManager::OpenUI(const std::string& path, UIFormType type, UIFormShowMode showMode, UIFormLucenyType lucency,
                       UIFormShowType showType, UI3dCameraShowType cameraType) {
    // Pages that go down with the manager must not call up their successors.
    if (!IsRunning()) return;

    const UIType uiType{type, showMode, lucency, showType, cameraType};
    if (const Page page = Find(path)) {
        if (!page->mPage) return Debugger::LogError("是否连续加载同一个界面==" + path);
        page->mPage->HurryClosing();
        // An open page keeps the type it was opened with, and the arguments of this call are
        // dropped. One that is only cached is filed anew with the new type.
        return IsOpen(page) ? QuickBackToPageUI(path) : File(page, uiType);
    }

    // The entry goes in before the load starts, so that a second call for the same path finds it
    // and does not load the template twice.
    const Page page = AllPages_Dics[path] = std::make_shared<PageModel>(PageModel{path});
    // A second tap while the template loads could open a page over this one, such as a popup over the race.
    lockEvent(1);
    // The manager may be gone when the template arrives. Then nobody would take the root, so it is
    // destroyed here.
    ResManager()->GetUIRes(path, [self = Ref(this), page, uiType](Node* root) {
        if (self) return self->OnPageLoaded(page, root, uiType);
        if (root) root->DestroyNow();
    });
}

void UIManager::OnPageLoaded(const Page& page, Node* root, const UIType& uiType) {
    // Pairs with the lockEvent(1) in OpenUI. It comes before any return, since a failed load that
    // kept the lock would leave the pages without touches.
    unlockEvent(1);
    if (root) page->mPage = root->GetOrAdd<PageBehaviour>();
    if (!root || !page->mPage->HasCtrl()) {
        // With the entry gone, a later OpenUI tries the load again instead of taking it for one
        // still running. `page` stays valid, as the load's callback holds its own pointer.
        AllPages_Dics.erase(page->View_Path);
        if (root) root->DestroyNow();
        return;
    }
    root->SetActive(false);
    File(page, uiType);
}

// Enters the page in the tables that fit its type, then starts showing it. Fixed and loading pages
// stay off Open_UI_Name_List, so CloseUI and QuickBackToPageUI never pick them.
void UIManager::File(const Page& page, const UIType& uiType) {
    page->uiType = uiType;
    // Renewed each time, so that a page reopened from the cache counts as the newest for the mask,
    // the focus and the popups.
    page->mCreateTime = Time::RealNow();
    // Takes a cached page out of CheckPageGC's reach while it is in use.
    page->SetIsCanDestory(false);
    const std::string& path = page->View_Path;

    if (uiType.UIForms_Type == UIFormType::Fixed) {
        if (CurFixedPages_Dics.contains(path)) return;
        CurFixedPages_Dics[path] = page;
    } else if (uiType.UIForms_Type == UIFormType::Loading) {
        loading_PageModel = page;
    } else {
        cur_PageModel = page;
        // Keeps each path on the list once, at the place of its latest opening.
        std::erase(Open_UI_Name_List, path);
        Open_UI_Name_List.push_back(path);
        if (ShowMode(page) == UIFormShowMode::ReverseChange) {
            // The path must be on Open_UI_Name_List by now, because PushUIFormToStack looks for
            // the page beneath at the last place but one.
            PushUIFormToStack(page);
        } else {
            CurShowPages_Dics[path] = page;
        }
    }
    page->mPage->OnPreShow(page);
}

void UIManager::PushUIFormToStack(const Page& page) {
    if (!CurShowReverse_List.empty()) {
        // The temporary Page keeps the model alive even if the handler changes the stack.
        // PopUIFormFromStack does the same.
        Unfocus(Page(CurShowReverse_List.back()));
    } else if (Open_UI_Name_List.size() >= 2) {
        Unfocus(At(CurShowPages_Dics, Open_UI_Name_List.end()[-2]));
    }
    CurShowReverse_List.push_back(page);
}

// A DestoryOther page takes the others out of the tables and leaves them to CheckPageGC. With any
// other mode they stay listed, and just the newest of them loses the focus.
void UIManager::HideOtherPage() {
    const bool close = cur_PageModel && ShowMode(cur_PageModel) == UIFormShowMode::DestoryOther;
    std::vector<Page> others = ShownPages();
    std::erase(others, cur_PageModel);
    for (const Page& page : others) page->mPage->OnHide(close, false);

    if (close) {
        ClearDownToCurrentPage();
        CheckPageGC();
    } else if (const Page newest = Newest(others)) {
        newest->mPage->PageOnLoseFocus();
    }
}

// Iterates over the copy from ShownPages, so that it can erase from the tables on the way. The
// pages stay in AllPages_Dics as cached ones.
void UIManager::ClearDownToCurrentPage() {
    for (const Page& page : ShownPages()) {
        if (page == cur_PageModel) {
            CurMaxDepth = 0;
            continue;
        }
        page->SetIsCanDestory(true);
        std::erase(Open_UI_Name_List, page->View_Path);
        std::erase(CurShowReverse_List, page);
        CurShowPages_Dics.erase(page->View_Path);
    }
}

void UIManager::QuickBackToPageUI(const std::string& path) {
    const auto found = std::ranges::find(Open_UI_Name_List, path);
    if (found == Open_UI_Name_List.end()) return Debugger::LogError("当前快速回退的页面没在显示队列==" + path);
    cur_PageModel = Find(path);
    // A copy, because each ClosePage erases from Open_UI_Name_List and would invalidate `found`.
    const std::vector<std::string> later(found + 1, Open_UI_Name_List.end());
    // Newest first: with A, B, C, D open, going back to B closes D and then C.
    for (const std::string& each : later | std::views::reverse) {
        if (const Page page = Find(each); !page || !page->mPage || !page->mPage->StaysOpen()) ClosePage(each);
    }
}

void UIManager::CloseUI() {
    // The copy outlives the list's own string, which RemovePageModel erases while ClosePage still
    // holds a reference to its argument.
    if (!Open_UI_Name_List.empty()) ClosePage(std::string(Open_UI_Name_List.back()));
}

void UIManager::ClosePage(const std::string& path) {
    const Page page = Find(path);
    if (!page || !IsOpen(page)) return CloseUIByName(path);  // a fixed or loading page is in neither table
    switch (ShowMode(page)) {
        case UIFormShowMode::ReverseChange: return PopUIFormFromStack(page);
        case UIFormShowMode::HideOther: return CloseAndShowOthers(page);
        default: return ClosePlainly(page, true);
    }
}

void UIManager::CloseUIByName(const std::string& path) {
    const Page page = Find(path);
    // IsCanDestory is set once a page has been closed, so a second call does nothing. The mask
    // moves only if the page was the last one opened.
    if (page && page->mPage && !page->IsCanDestory()) ClosePlainly(page, IsLastOpen(page));
}

void UIManager::CloseWaitingPages() {
    for (const Page& page : ShownPages()) {
        const bool waits = page->uiType.UIForms_ShowType == UIFormShowType::LuaNotiShow && !page->mPage->isShow;
        if (waits) ClosePage(page->View_Path);
    }
}

void UIManager::ClosePlainly(const Page& page, bool restoreMask) {
    // Asked before OnHide, so that the answer does not depend on what hiding does to the list.
    const bool wasLast = IsLastOpen(page);
    page->mPage->OnHide(true, true);
    RemovePageModel(page, restoreMask, wasLast);
}

void UIManager::PopUIFormFromStack(const Page& page) {
    // Needs a stack that is not empty. ClosePage sees to that, as it comes here only for an open
    // page of the stacking mode.
    const bool wasTop = CurShowReverse_List.back() == page;
    // Goes before the focus is passed on, so that the back of each list is the page beneath. A
    // page closed from the middle of the stack leaves the focus where it is.
    RemovePageModel(page, false, IsLastOpen(page));
    if (wasTop && !CurShowReverse_List.empty()) {
        Focus(Page(CurShowReverse_List.back()));
    } else if (wasTop && !Open_UI_Name_List.empty()) {
        Focus(At(CurShowPages_Dics, Open_UI_Name_List.back()));
    }
    // The mask is left to the callback given to OnHide, which is why RemovePageModel was told not
    // to set it.
    page->mPage->OnHide(true, true, {this, [this] { SetMaskWindow(); }});
}

// Say A was created at 1, B at 2, C at 3 and this page at 4, and B hides others too. B becomes
// `focus` and the threshold is 2, so B and C show again, A stays hidden, and C gets the focus as
// the newest.
void UIManager::CloseAndShowOthers(const Page& page) {
    const bool wasLast = IsLastOpen(page);
    page->mPage->OnHide(true, true);
    RemovePageModel(page, false, wasLast);

    // What an older page of this mode hid stays hidden.
    Page focus;
    for (const std::string& path : Open_UI_Name_List) {
        // The last match wins, which is the latest opened. ShowMode does not test for null: each
        // path on this list must have its entry in AllPages_Dics.
        if (ShowMode(Find(path)) == UIFormShowMode::HideOther) focus = Find(path);
    }
    if (focus) focus->mPage->OnReShow();
    // Kept apart from `focus`, which moves on in the loop below. Without an older page of this
    // mode it is 0.
    const double threshold = focus ? focus->mCreateTime : 0;
    for (const Page& other : ShownPages()) {
        if (other->mCreateTime <= threshold) continue;
        other->mPage->OnReShow();
        if (!focus || other->mCreateTime > focus->mCreateTime) focus = other;
    }
    SetMaskWindow();
    Focus(focus);
}

// Takes the page out of all tables but AllPages_Dics, where it waits for reuse or for CheckPageGC.
// `model` must not refer to an element of CurShowReverse_List, since that list is erased from
// while `model` is still needed.
void UIManager::RemovePageModel(const Page& model, bool IsSetMask, bool IsSetDepth) {
    model->SetIsCanDestory(true);
    // Only the last opened page gives its depth back; under any other, later pages still use the
    // depths above it.
    if (IsSetDepth && model->mPage->StartDepth) CurMaxDepth = *model->mPage->StartDepth;
    std::erase(CurShowReverse_List, model);
    CurShowPages_Dics.erase(model->View_Path);
    CurFixedPages_Dics.erase(model->View_Path);
    std::erase(Open_UI_Name_List, model->View_Path);
    if (IsSetMask) SetMaskWindow();
    CheckPageGC();
}

void UIManager::CheckPageGC() {
    // Two calls of three return here; the third resets the count and looks through the cache.
    if (++check_index < Check_Max_Count) return;
    check_index = 0;

    // Collected first, as erasing would disturb the walk over the table, and so that those with
    // the earliest mDestoryTime go first.
    std::vector<Page> stale;
    for (const auto& [_, page] : AllPages_Dics) {
        if (!page->IsAlive && page->IsCanDestory() && page->IsOutOfTime()) stale.push_back(page);
    }
    std::ranges::sort(stale, {}, &PageModel::mDestoryTime);
    for (const Page& page : stale) {
        // The size counts open pages too. With 5 entries, 3 of them stale, two are destroyed and
        // the third stays cached.
        if (AllPages_Dics.size() <= MAX_Cache_Count) break;
        AllPages_Dics.erase(page->View_Path);
        page->mPage->Destroy();
    }
}

void UIManager::ShowLoadingPageView(const std::string& path) {
    OpenUI(path, UIFormType::Loading, UIFormShowMode::DestoryOther, UIFormLucenyType::Pentrate);
}

void UIManager::CloseLoadingPageView() {
    if (!loading_PageModel || !loading_PageModel->mPage) return;
    loading_PageModel->mPage->OnHide(true, true);
    loading_PageModel->SetIsCanDestory(true);
}

void UIManager::SetMaskWindow(Page model) {
    const auto wantsMask = [](const Page& page) {
        return page->uiType.UIForm_LucencyType != UIFormLucenyType::Pentrate;
    };
    if (!model) {
        std::vector<Page> pages = ShownPages();
        // Pages not alive are left out, or the mask would lie under a page that does not show.
        std::erase_if(pages, [&](const Page& page) { return !page->IsAlive || !wantsMask(page); });
        model = Newest(pages);
    }
    if (!dialog_gray_panel) return;

    Node& mask = dialog_gray_panel->GetNode();
    // A given page that wants no mask turns the mask off, even if another shown page wants one.
    mask.SetActive(model && wantsMask(model));
    if (!mask.IsActiveSelf()) return;
    dialog_gray_panel->SetAlpha(model->uiType.UIForm_LucencyType == UIFormLucenyType::Lucency ? kLucentMaskAlpha : 1);
    // One below the page's lowest depth, so that the mask lies right behind the page.
    dialog_gray_panel->SetDepth(model->mPage->MinDepth - 1);
    mask.SetLayerOfTree(model->mPage->GetNode().Layer());
}

}  // namespace game
