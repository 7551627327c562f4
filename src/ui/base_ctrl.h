// Page controllers: what they can do, what the page component calls on them, and the registry that holds them.
//
//     struct ShopView {
//         Ref<Label> gold_lbl;
//         void Bind(AutoFindWidget& widgets) { widgets.Find(gold_lbl, "@_lbl_gold"); }
//     };
//
//     class ShopCtrl : public PageCtrl<ShopView> {
//         void OpenUI() override { OpenPopup("Shop/Prefabs/ShopView"); }
//         void OnClick(Node& go) override;
//     };
//
// A controller outlives its page's nodes and is replaced when the player logs in again, so that nothing of it points
// into the page manager that a lost connection took down. Whatever it registers as Delegate(this, ...) goes quiet with
// it; what a page keeps for the whole run is static.
#pragma once

#include <any>
#include <memory>

#include "core/singleton.h"
#include "net/message.h"
#include "ui/ad_play_type.h"
#include "ui/auto_find_widget.h"
#include "ui/ui_manager.h"

namespace platform {
class Widget;
}

namespace game {

enum class AnchorType { All, Width, Heigh };

class BaseCtrl : public Tracked {
public:
    virtual void OnMessage(Message&) {}

    // Files the handler under the reply's id, where it stays until removed, and then sends.
    static void sendSocket(const Message& msg, MessageType type, const Delegate<Message&>& rev_action);
    static void sendSocket(const Message& msg);
    static void SendHttpMessage(std::string url, Delegate<const std::string&> func, bool IsGetRequeset, bool IsSign);

    // Sends under the busy indicator, with OnMessage filed for the reply; EndRequest, in there, undoes both.
    void Request(const Message& msg, MessageType reply);
    void EndRequest(const Message& reply);

    // Reaches the ad router a frame later, unless the server has switched that kind of banner off.
    static void LoadAdByType(AdPlayType type, AdCallback loadVideoAd = {}, int banner_type = kPageBanner);

    static void EnterPageView(std::string_view name) { Common::uiManager->OpenUIByName(name); }
    static void EnterPageView(std::string_view name, const std::any& parm) {
        Common::uiManager->OpenUIByName(name, parm);
    }
    // Closes this controller's page and any banner. A second call while it closes does nothing.
    void CloseUI();
    // For pages that wait for their data: shows the page, or refreshes it.
    static void SelfNotiPageShow(const Ref<Node>& root);

    static void showProcess() { Common::uiManager->showProcess(); }
    static void closeProcess() { Common::uiManager->closeProcess(); }
    static void showToast(std::string_view v) { Common::uiManager->showToast(v); }
    static void ShowLoadingPageView(const std::string& path) { Common::uiManager->ShowLoadingPageView(path); }
    static void CloseLoadingPageView() { Common::uiManager->CloseLoadingPageView(); }
    static void PlayYxSound(std::string_view key);

    // Makes the widget as wide or as high as the screen.
    static void SetAnchor(Widget& anchor, AnchorType anchor_type);
    static Node& InstantiateObj(const Node& original, Node& parent);
    static void setActive(const Ref<Node>& go, bool isActive);
    // Binds a list item's buttons and gives its widgets.
    static WidgetTable GetAllComponents(Node& item, Delegate<Node&> onClick = {});

    void EnterFightScene(const std::string& sceneName, std::string_view fightView);
    static void QuitFightScene(Delegate<> action = {});

    Ref<Node> mTrans;
    static inline std::string lastSceneName;
};

class IPageCtrl {
public:
    // Asks the page manager to open the page with its template and attributes.
    virtual void OpenUI() = 0;
    // Keeps the argument, if the page uses one, and opens it.
    virtual void OpenUIWith(const std::any& /*argument*/) { OpenUI(); }
    // Loads the page's template before it is asked for, so that it opens a few frames sooner. Only pages whose coming
    // is known early have it.
    virtual void FetchAhead() {}

    // Each time the page's template is loaded.
    virtual void Awake(Node& root) = 0;
    virtual void OnPreShow() {}
    virtual void OnShow() {}
    virtual void PageOnFocus() {}
    virtual void PageOnLoseFocus() {}
    virtual void Close() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // For every node of the page that has a collider.
    virtual void OnClick(Node& /*go*/) {}
    // When the page cache lets the page's nodes go.
    virtual void Destroy() {}
    // A page that goes on with its work whatever opens over it, as the guide's does while a guide plays, stays open
    // when the player goes back to a page beneath it.
    virtual bool StaysOpen() const { return false; }

protected:
    ~IPageCtrl() = default;
};

class BasePageCtrl : public BaseCtrl, public IPageCtrl {
protected:
    // As most pages open: on the stack, over the gray mask.
    static void OpenPopup(const std::string& path, UIFormShowType showType = UIFormShowType::AutoShow);
    static void PlayDialogSound();
};

template <class View>
class PageCtrl : public BasePageCtrl {
public:
    void Awake(Node& root) override {
        AutoFindWidget& widgets = AutoFindWidget::Get(root);
        widgets.setCallBack(Delegate(this, &IPageCtrl::OnClick));
        model.Bind(widgets);
        mCacheObj = mTrans = root;
    }

protected:
    View model;
    Ref<Node> mCacheObj;
};

// One controller for each page, under the name of the page's root node.
class PageCtrlManager : public Singleton<PageCtrlManager> {
public:
    // Replaces all controllers with new ones. It stands in app/pages.cpp, which knows every page.
    void RegisterPageCtrl();

    template <class Ctrl>
    Ctrl& Register(const std::string& name) {
        return static_cast<Ctrl&>(*(ctrl_dics[name] = std::make_unique<Ctrl>()));
    }

    // An unknown name is logged and gives null.
    BasePageCtrl* GetPageCtrl(std::string_view name) const;

    template <class Ctrl>
    Ctrl* GetPageCtrl(std::string_view name) const {
        return dynamic_cast<Ctrl*>(GetPageCtrl(name));
    }

    OrderedMap<std::string, std::unique_ptr<BasePageCtrl>> ctrl_dics;
};

}  // namespace game
