// The component on a page's root that carries out the steps of its life and tells its controller of each.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "core/common.h"
#include "ui/page_model.h"

namespace platform {
class Camera;
}

namespace game {

class BasePageCtrl;

class IPage {
public:
    virtual void OnPreShow(std::shared_ptr<PageModel> model) = 0;
    virtual void OnShow() = 0;
    // With `flag` the page is being closed; without, only hidden by another.
    virtual void OnHide(bool flag, bool isNeedAnim, Delegate<> level_action) = 0;
    virtual void OnReShow() = 0;
    virtual void Destroy() = 0;
    virtual void SetDepth(int value) = 0;
    virtual void PageOnFocus() = 0;
    virtual void PageOnLoseFocus() = 0;

protected:
    ~IPage() = default;
};

class IPageAnimation {
public:
    virtual void EnterAnimation(Delegate<> onComplete) = 0;
    virtual void LeaveAnimation(Delegate<> onComplete) = 0;
    virtual void ResetAnimation() = 0;

protected:
    ~IPageAnimation() = default;
};

// Finds its controller by the name of its node.
class PageBehaviour final : public Base, public IPage, public IPageAnimation {
public:
    void OnPreShow(std::shared_ptr<PageModel> model) override;
    void OnShow() override;
    void OnHide(bool flag, bool isNeedAnim, Delegate<> level_action = {}) override;
    void OnReShow() override;
    void Destroy() override;
    void SetDepth(int value) override;
    void PageOnFocus() override;
    void PageOnLoseFocus() override;

    void EnterAnimation(Delegate<> onComplete) override;
    void LeaveAnimation(Delegate<> onComplete) override;
    void ResetAnimation() override;

    // Plays the entry backwards, if there is one, and then has the manager close this page.
    void BeginClosing();
    bool CanBeginClosing() const;
    // Cuts that animation short, if it is playing.
    void HurryClosing();

    // Drag items report here; no page listens.
    void CallMethodPublic(std::string_view /*func*/, const std::any& /*obj1*/ = {}, const std::any& /*obj2*/ = {}) {}

    bool HasCtrl() const { return static_cast<bool>(m_ctrl); }
    bool StaysOpen() const;
    // From its opening until its entry has played out, while its widgets may not yet stand where they will.
    bool IsOpening() const { return holdsShowLock_; }

    bool isShow = false;
    int MinDepth = 0, MaxDepth = 0;
    // What CurMaxDepth was when the page was shown; empty until this opening has shown it.
    std::optional<int> StartDepth;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowView(bool show);
    void SwitchFocusCamera(bool on);
    void SetShowLock(bool held);
    void FinishLeaving();

    std::shared_ptr<PageModel> pageModel;
    Ref<BasePageCtrl> m_ctrl;
    Ref<Camera> Cam_3d;
    std::vector<std::pair<Ref<Node>, int>> cache_layer_dics;
    int addDepth = 0;
    bool isAwake = false;

    bool holdsShowLock_ = false;
    bool closing_ = false;
    std::optional<Delegate<>> leaving_;  // what follows the leave animation under way
};

}  // namespace game
