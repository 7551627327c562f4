// Helpers that every part reaches without an instance. Main thread only.
#pragma once

#include <any>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "engine/node.h"
#include "prelude.h"

namespace platform {
class Animator;
class Camera;
class Label;
class Picture;
}  // namespace platform

namespace game {

// A parameter that takes a node in whichever way the caller holds it, or null.
class AnyNode {
public:
    AnyNode(Node* node) : node_(node) {}
    AnyNode(std::nullptr_t) {}
    AnyNode(Node& node) : node_(&node) {}
    AnyNode(const Ref<Node>& node) : node_(node.Get()) {}

    operator Node*() const { return node_; }
    Node* operator->() const { return &*Ref(node_); }

private:
    Node* node_ = nullptr;
};

// A parameter that takes a number, or a text that holds one.
struct AnyNumber {
    template <class T>
    requires std::is_arithmetic_v<T> AnyNumber(T number) : value(number) {}
    AnyNumber(const std::convertible_to<std::string_view> auto& digits)
        : value(text::TryParse<int64_t>(digits) ? text::Parse<int64_t>(digits)
                                                : static_cast<long double>(text::Parse<double>(digits))) {}

    long double value;  // wide enough for any 64-bit integer
};

struct Utils {
    // Preferences, kept per user
    static std::string GetKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void RemoveData(std::string_view key);
    static void Save();

    // Folders, each ending in "/": that of the extracted and downloaded files, and that of the package's content.
    static std::string DataPath();
    static std::string AppContentPath();
    static std::string ExtraDataPath();
    static std::string WebDataPath();
    static std::string GetFileText(const std::string& path);
    static void WriteFile(std::string_view info, const std::string& fileName, bool IsAppend);

    // The device
    static bool NetAvailable();
    static bool IsWifi();
    static bool isApplePlatform();
    static std::string getIpAddress();
    static void ClearMemory(bool flag);
    static void Vibrate() {}
    static constexpr std::array deviceroteAry = {1.3333334f, 1.5f, 1.6f, 1.6666666f, 1.775f};
    // Which of those ratios is nearest to the screen's, counted from 1.
    static int GetIndexDeviceRote();

    // Digests, as 32 lower-case hex digits
    static std::string md5(std::string_view source);
    static std::string HashToMD5Hex(std::string_view sourceStr) { return md5(sourceStr); }
    static std::string md5file(const std::string& file);

    // Colours and numbers from text. What is malformed throws a text::FormatError; an empty number is 0.
    // "RRGGBB" or "RRGGBBAA"; a text of another length is logged and gives white.
    static Color ParseStrToColor(std::string_view colorStr);
    static bool JustIsColorStr(std::string_view colorStr);
    static std::vector<std::string> Str2StringArray(std::string_view str, char delimiter);
    static int Str2Int(std::string_view str) { return str.empty() ? 0 : text::Parse<int>(str); }
    static float Str2Float(std::string_view str) { return str.empty() ? 0 : text::Parse<float>(str); }
    // Of the empty text, the arrays are empty and the list holds one 0.
    static std::vector<int> Str2IntArray(std::string_view str, char delimiter);
    static std::vector<int> Str2IntList(std::string_view str, char delimiter);
    static std::vector<float> Str2FloatArray(std::string_view str, char delimiter);
    // ASCII digits only, or none; and at least one digit of any script.
    static bool IsNumber(std::string_view strNumber);
    static bool IsNumeric(std::string_view str);

    // Halves round to the even neighbour; a result that does not fit throws.
    static int Int(AnyNumber o);
    static int64_t Long(AnyNumber o);
    static int Ceiling(AnyNumber o) { return Int(std::ceil(o.value)); }
    static int Floor(AnyNumber o) { return Int(std::floor(o.value)); }
    // To two decimal places.
    static float Float(AnyNumber o);

    static bool CheckIntValue(int value, int index) { return value >> (index & 31) & 1; }
    static int ChangeIntValue(int value, int index) { return value | 1 << (index & 31); }
    static int Random(int min, int max);
    static float Random(float min, float max);
    static int64_t ToLong(int64_t num);

    // Texts
    static std::string Uid(std::string_view uid) { return std::string(uid.substr(uid.rfind('_') + 1)); }
    static std::string Encode(std::string_view message);
    static std::string Decode(std::string_view message);
    // The parts of a path before, and after, the first one of that name.
    static std::string GetPrePath(std::string_view path, std::string_view prename);
    static std::string GetNextPath(std::string_view path, std::string_view nextname);
    // The text without its blanks, and with each word of FilterList starred out.
    static std::string doFilter(std::string_view filter_str);
    static std::vector<std::string> FilterList() { return {}; }

    // Unix time in milliseconds.
    static int64_t GetTime();
    // Seconds until the next of the listed hours ("5,12|18"): from a Unix time seen at UTC+8, or from a date and time
    // such as "2020-01-31 11:30:00".
    static int GetNextReflushTimeSecond(int64_t curTimesecond, std::string_view hourStr);
    static int GetNextReflushTimeSecond(std::string_view datastr, std::string_view hourStr);

    // Shortcuts to the facade and the shared scheduler
    static void SendNotification(std::string orderNote, std::any body = {});
    static int DelayToInvokeNoGcDo(Delegate<> action, float delaySeconds);
    static constexpr auto DelayToInvokeDo = DelayToInvokeNoGcDo;
    static void RemoveInvokeDo(int index);

    // Components and nodes
    template <class T>
    static T& GetOrAddComponent(AnyNode go) {
        return go->GetOrAdd<T>();
    }

    // A new T in place of all that the node has.
    template <class T>
    static T* Add(AnyNode go) {
        if (!go) return nullptr;
        for (Component* component : go->Components()) {
            if (dynamic_cast<T*>(component)) component->Destroy();
        }
        return &go->Add<T>();
    }

    template <class T>
    static T* Get(AnyNode go, std::string_view subnode) {
        Node* found = Child(go, subnode);
        return found ? found->Get<T>() : nullptr;
    }
    template <class T>
    static T* Get(const Component& go, std::string_view subnode) {
        return AnyNode(go.GetNode().Find(subnode))->Get<T>();
    }

    // The component of a registered type, added when missing. An unknown type gives null, or throws when its module
    // is named; the program is all one module.
    static Component* AddComponent(AnyNode go, std::string_view assembly, std::string_view classname);

    // The node and all below it.
    static void SetObjectLayer(AnyNode unit, int layer);
    static void SetObjectLayer(AnyNode unit, std::string_view layerStr);

    static Node* Child(AnyNode go, std::string_view subnode) { return go ? go->Find(subnode) : nullptr; }
    static Node* Peer(AnyNode go, std::string_view subnode) { return Child(go->Parent(), subnode); }
    static void TrimChild(AnyNode go, bool IsImmediate);
    static void ClearChild(AnyNode go);
    static Node& CreateChildObject(AnyNode go, std::string_view name) { return Node::Create(name, go); }
    // A copy of one of the combined templates, or null.
    static Node* AddItemToParent(AnyNode parentobj, std::string_view PrefabName);

    // Widgets. A node that lacks the widget in question is left alone.
    static void SetUIButtonEnable(AnyNode obj, bool enabled);
    // Greys the sprites at and below the node, and switches its first collider.
    static void SetCustomButtonEnable(AnyNode obj, bool enabled);
    static void SetSpriteGray(AnyNode obj, bool isGray);
    // Has the renderers at and below `obj` drawn just in front of that widget, or just behind it.
    static void AddUISortBehavior(AnyNode obj, AnyNode widgetInFrontOfMe, bool addQueue);
    static void SetUIPanelAlpha(AnyNode obj, float alpha);
    // From 0 at the top left, row by row, to 8 at the bottom right.
    static void SetWidgetPivot(AnyNode obj, int pivot);
    static void UpdateWidgetCollider(AnyNode obj);
    static void SetPanelDepthOnParent(AnyNode obj, AnyNode newPanel);
    static void CheckUILabelWidthResizeHeight(Label& content_lbl, int width);
    static std::string GetURLOnClick(const Label* lbl);
    // White at the top, and this colour at the bottom.
    static void SetLabelGradient(Label& lbl, std::string_view gradientTop);
    static void SetLabeleffectColor(Label& lbl, std::string_view effectColor);
    // The second sprite takes the atlas of the first. Always null.
    static Node* SetAtlas(AnyNode trans1, AnyNode Trans2);
    static void ShowTweenColor(AnyNode go, bool isShow);
    // From the built-in resources.
    static void ChangeTexture(Picture& go, std::string_view path);

    // Animation and models
    static void SetAnimatorValue(AnyNode go, int value);
    static float GetAnimatorClipLength(AnyNode go, std::string_view key);
    // Returns the clip's length, 0 when there is none.
    static float PlayAnimatorClip(AnyNode go, std::string_view key);
    static float GetNormalizedTime(const Animator* anim);
    static float GetModelHeight(AnyNode obj);

    // Throws when no active node of that name has one.
    static Camera& CameraNamed(std::string_view name);
    // From one camera's world into another's, by way of the screen.
    static Vec3 ChangeItemPosToUI(AnyNode obj, const Camera& to);
    static Vec3 Change2DPosTo3DPOS(Vec3 target_v3, float z, const Camera& camera_2d, const Camera& camera_3d);
    static Vec3 Change3DPosTo2DPOS(Vec3 target_v3, const Camera& camera_2d, const Camera& camera_3d);

    // The distribution channel
    static void sdkLogin();
    static void sdkLoginOut();
    static void sdkLoginExit();
    static void sdkPay(const std::string& str);
    static void sdkCreateRole(const std::string& str);
    static void sdkEnterGame(const std::string& str);
    static void sdkUplevel(const std::string& level);
    static bool sdkIsMin();
    static bool sdkIsTest();
    static bool IsEditorNet();
    static std::string GetPlatform();
    static std::string sdkChannelId() { return ""; }

    // Crash reporting and usage tracking start themselves, so these do nothing.
    static void crashInit(std::string_view appId);
    static void crashUserIdInit(std::string_view userId);
    static void TrackingInit(std::string_view /*appKey*/, std::string_view /*channelId*/) {}
    static void TrackingRegister(std::string_view /*account*/) {}
    static void TrackingLogin(std::string_view /*account*/) {}
    static void TrackingSetryzf(std::string_view /*id*/, std::string_view /*type*/, std::string_view /*currency*/,
                                float) {}
    static void TrackingSetEvent(std::string_view /*name*/) {}
    static void TrackingSetOrder(std::string_view /*id*/, std::string_view /*currency*/, float) {}

    // Local notifications
    static void NotifyInit();
    static void ClearAllNotify();
    static void SendAndroidNotify(const std::string& title, const std::string& context, int seconds);
    static void SendLoadNotifyAfter(std::string_view msg);
    static void ClearAllNotifyById(int) {}
    static void SendLoadNotifyAt(std::string_view) {}
};

}  // namespace game
