// The five attributes a page is opened with, and its entry in the page cache.
#pragma once

#include <string>

#include "base/ref.h"
#include "engine/time.h"
#include "prelude.h"

namespace game {

class PageBehaviour;

// The layer root a page lives under. Fixed and Loading pages keep their own panel depths.
enum class UIFormType { Normal, Fixed, PopUp, Loading };

enum class UIFormShowMode {
    Normal,         // touches no other page
    ReverseChange,  // goes on the stack; the page below loses the focus until it closes
    HideOther,      // hides the others until it closes
    DestoryOther,   // closes the others
};

// What lies under the page: nothing, a mask that only catches touches, or the gray mask.
enum class UIFormLucenyType { Pentrate, Lucency, ImPenetrable };

// When the page appears: at once, on the scheduler's next pass, or when its controller says so.
enum class UIFormShowType { AutoShow, WaitFrameAutoShow, LuaNotiShow };

enum class UI3dCameraShowType {
    None,
    FocusCtrl,   // the page's camera is on while the page has the focus
    NoSeeLayer,  // the page is hidden by its layer and stays active
};

struct UIType {
    UIFormType UIForms_Type = UIFormType::Normal;
    UIFormShowMode UIForms_ShowMode = UIFormShowMode::Normal;
    UIFormLucenyType UIForm_LucencyType = UIFormLucenyType::Lucency;
    UIFormShowType UIForms_ShowType = UIFormShowType::AutoShow;
    UI3dCameraShowType UI3dCamera_ShowType = UI3dCameraShowType::None;
};

struct PageModel {
    // Closed, and free to be destroyed once it has been for a while.
    bool IsCanDestory() const { return canDestroy; }
    void SetIsCanDestory(bool value) {
        canDestroy = value;
        mDestoryTime = value ? Time::RealNow() : mCreateTime;
    }
    bool IsOutOfTime() const { return Time::RealNow() - mDestoryTime > 5; }

    std::string View_Path;
    Ref<PageBehaviour> mPage;  // empty while the template loads
    UIType uiType;
    double mCreateTime = 0;  // real time of the last opening
    double mDestoryTime = 0;
    bool IsAlive = false;  // shown
    bool canDestroy = false;
};

}  // namespace game
