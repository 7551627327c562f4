/*
 * Draws the phone's views over the app from built-in templates and routes input to them. Each view
 * listens for offered presses, keeps the one it takes and acts on it in its own OnFrame. The
 * references further down record what is showing: they let one video play at a time, give each
 * network one banner and let a new notice replace the old. A video reports through the events it
 * was opened with.
 */
#include "device/overlays.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "device/phone.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/template.h"
#include "engine/time.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"

namespace platform {
namespace {

size_t IndexOf(AdNetwork network) { return static_cast<size_t>(network); }
const char* NameOf(AdNetwork network) { return network == AdNetwork::First ? "first" : "second"; }

// The phone's views are among the package's built-in resources, and lie on a screen with a camera of its own.
Node& Instantiate(const std::string& name, Node& parent) {
    const auto source = Assets::BuiltIn<Template>("phone/" + name);
    if (!source) throw ContentError("the package lacks the phone's view " + name);
    return source->Instantiate(&parent);
}

// The screen is made on first use and found by name afterwards.
Node& PhoneScreen() {
    Node& phone = Phone::Get().GetNode();
    Node* screen = phone.Find("screen");
    return screen ? *screen : Instantiate("screen", phone);
}

// Takes its presses before the app sees them, so that the app's input locks have no say here.
class View : public Component {
public:
    template <class Kind, class... Args>
    static Kind& Open(const std::string& name, Args&&... args) {
        return Instantiate(name, PhoneScreen()).Add<Kind>(std::forward<Args>(args)...);
    }

    static void Close(const Ref<View>& view) {
        if (view) view->GetNode().DestroyNow();
    }

protected:
    explicit View(bool coversApp) : coversApp_(coversApp) {}

    virtual void OnTap(Vec2 screenPoint) = 0;

    Node& Part(std::string_view path) const { return *Ref(GetNode().Find(path)); }

    bool Hits(std::string_view path, Vec2 screenPoint) const {
        const Vec3 point = PhoneScreen().GetInChildren<Camera>()->ScreenToWorld({screenPoint, 0});
        return Part(path).IsActive() && Part(path).Get<Widget>()->WorldRect().Contains(point);
    }

    void OnCreate() override {
        // Adds 1 or 0; OnDestroy takes the same amount back, so the count stays balanced.
        Input::coverCount += coversApp_;
        Input::onPressOffered += Delegate(this, &View::OnPressOffered);
    }

    void OnDestroy() override { Input::coverCount -= coversApp_; }

    void OnFrame() override {
        // Clears the tap before acting on it, so that it counts once.
        if (const auto tap = std::exchange(tap_, {})) OnTap(*tap);
    }

private:
    void OnPressOffered(Vec2 point, bool& taken) {
        // A covering view takes any press, even one already taken; another view takes only a free
        // press within its ground.
        if (!coversApp_ && (taken || !Hits("ground", point))) return;
        taken = true;
        tap_ = point;
    }

    const bool coversApp_;
    std::optional<Vec2> tap_;
};

class Video : public View {
public:
    Video(bool broken, overlays::VideoEvents events) : View(true), broken_(broken), events_(std::move(events)) {}

private:
    static constexpr float kBreaksAfter = 1;

    void OnFrame() override {
        if (playing_) Advance();
        // Advance can end the video, and the callback told of it may close this view, which must
        // then handle no tap.
        if (Alive()) View::OnFrame();
    }

    void Advance() {
        // A long stall counts as no more than one longest frame, so the video does not jump ahead.
        played_ += std::min(Time::RealDelta(), Time::kLongestFrame);
        Part("progress").Get<Sprite>()->SetFillAmount(played_ / overlays::kVideoSeconds);
        // Comes before the test for the end: a broken video stops after 1 second and never
        // completes.
        if (broken_ && played_ >= kBreaksAfter) return End("视频播放失败", events_.failed);
        if (played_ >= overlays::kVideoSeconds) {
            Part("claim").SetActive(true);
            return End("已获得奖励", events_.completed);
        }
        // Rounded up: with 1.4 seconds played, 3.6 are left and the label says 4. The text is set
        // only when that number changes.
        const int left = static_cast<int>(std::ceil(overlays::kVideoSeconds - played_));
        if (std::exchange(shownSeconds_, left) != left) SetStatus(fmt::format("{} 秒后获得奖励", left));
    }

    void End(std::string_view status, const Action& tell) {
        // Cleared first, so that an end is told once. The callback comes last, as it may close the
        // view.
        playing_ = false;
        SetStatus(status);
        tell();
    }

    void SetStatus(std::string_view status) const { Part("status/countdown").Get<Label>()->SetText(status); }

    void OnTap(Vec2 point) override {
        if (!Hits("close", point) && !Hits("claim", point)) return;
        // Closed before telling, so that a listener can open another video from within `closed`;
        // PlayVideo refuses while one is showing.
        Close(this);
        events_.closed();
    }

    const bool broken_;
    const overlays::VideoEvents events_;
    bool playing_ = true;
    float played_ = 0;
    int shownSeconds_ = 0;
};

class Banner : public View {
public:
    explicit Banner(overlays::BannerEvents events) : View(false), events_(std::move(events)) {}

private:
    void OnTap(Vec2 point) override {
        // An event left empty is skipped. The banner stays up either way unless the callback
        // removes it.
        if (const Action& tell = Hits("close", point) ? events_.closePressed : events_.clicked) tell();
    }

    const overlays::BannerEvents events_;
};

class Interstitial : public View {
public:
    Interstitial() : View(true) {}

private:
    void OnTap(Vec2) override { Close(this); }
};

// Zero is Plenty, so both networks start with ads to show.
std::array<AdSupply, 2> supplies{};
Ref<View> video;
std::array<Ref<View>, 2> banners;
Ref<Node> notice;

}  // namespace

AdSupply& SupplyOf(AdNetwork network) { return supplies[IndexOf(network)]; }

namespace overlays {

bool PlayVideo(AdNetwork network, VideoEvents events) {
    if (video) return false;
    // Read once, when the video opens; a later change of supply does not affect it.
    const bool broken = SupplyOf(network) == AdSupply::BrokenVideos;
    video = View::Open<Video>(fmt::format("video_{}", NameOf(network)), broken, std::move(events));
    return true;
}

void StopVideo() { View::Close(video); }
bool IsVideoShowing() { return static_cast<bool>(video); }

void ShowBanner(AdNetwork network, BannerEvents events) {
    RemoveBanner(network);
    banners[IndexOf(network)] = View::Open<Banner>(fmt::format("banner_{}", NameOf(network)), std::move(events));
}

void RemoveBanner(AdNetwork network) { View::Close(banners[IndexOf(network)]); }
bool IsBannerShowing(AdNetwork network) { return static_cast<bool>(banners[IndexOf(network)]); }

void ShowInterstitial() { View::Open<Interstitial>("interstitial"); }

void ShowNotice(const std::string& title, const std::string& text) {
    constexpr float kNoticeSeconds = 4;
    // Otherwise the old card would stay beside the new one until its own 4 seconds were up.
    if (notice) notice->DestroyNow();
    notice = Instantiate("notice", PhoneScreen());
    notice->Find("card/title")->Get<Label>()->SetText(title);
    notice->Find("card/text")->Get<Label>()->SetText(text);
    notice->Destroy(kNoticeSeconds);
}

}  // namespace overlays
}  // namespace platform
