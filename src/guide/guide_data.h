// The newbie guide's document, content/guide/guideconfig.json, and the managers that keep it.
// Fields without a comment are for the document's authors; the game only keeps them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/node.h"

namespace game {

enum class GuideType { None, NercomerGuide, WeakGuide };
enum class GuideOpenType { 升级 = 1, 获得道具, 打开某个界面, 功能开启, 通关, 完成任务, 无条件开启 };
enum class OpenStateType { 领取 = 1, 前往 };
enum class StopGameType { 不暂停, 立刻暂停 };
enum class NavigatUIType { None, Navigat2D, Navigat3D };
enum class WeakTalkDirType { 上 = 1, 下, 左, 右 };

template <class Record>
struct GuideDataBase {
    Record Clone() const { return static_cast<const Record&>(*this); }
};

// A guide. The steps of guide G are numbered from G * 100 + 1.
struct GuideFrameData : GuideDataBase<GuideFrameData> {
    GuideType gType{};  // only newbie guides are played
    int id = 0;
    std::string desc;
    int frameCount = 0;
    std::vector<int> frame;  // its steps, in order
    int openType = 0, openId = 0;
    OpenStateType openState{};
    std::string openName, awardsList;
    bool isPlayNextGuide = false;
    bool isClose = false;  // never played
    int jumpStep = 0;
    FIELDS(GuideFrameData, gType, id, desc, frameCount, frame, openType, openId, openState, openName, awardsList,
           isPlayNextGuide, isClose, jumpStep)
};

// A step.
struct GuideNercomerData : GuideDataBase<GuideNercomerData> {
    int id = 0;
    StopGameType stopGameType{};
    bool isStopStep = false;  // waits until the game says that its moment has come
    bool isSkip = false;
    std::string talks;  // the hint,
    Vec2 talkPos;       // and its place in the world, where the screen is 2 high
    Vec2 holeSize, holeOffSet;
    bool isFrame = false;
    bool isNoBox = false;      // the whole screen takes a press, and is not shaded
    bool isNoOnClick = false;  // a tap on the target does not end the step
    Vec2 EndMovePos;           // unless zero, the hand drags this far,
    float moveSpeed = 0;       // in so many seconds
    bool alwaysFind = false;
    NavigatUIType uiId{};
    std::string nodePath;  // of the target
    Vec2 offSet;           // of the hand from the target
    bool isSave = false;
    Ref<Node> widget;
    FIELDS(GuideNercomerData, id, stopGameType, isStopStep, isSkip, talks, talkPos, holeSize, holeOffSet, isFrame,
           isNoBox, isNoOnClick, EndMovePos, moveSpeed, alwaysFind, uiId, nodePath, offSet, isSave, widget)
};

// A step of a weak guide; none is ever shown.
struct GuideWeakData : GuideDataBase<GuideWeakData> {
    int id = 0;
    std::string talks;
    Vec2 talkPos;
    WeakTalkDirType talkDir = WeakTalkDirType::上;
    std::string nodePath;
    Vec2 offSet;
    bool isSave = false;
    Ref<Node> widget;
    bool isSkip = false, isFrame = false;
    FIELDS(GuideWeakData, id, talks, talkPos, talkDir, nodePath, offSet, isSave, widget, isSkip, isFrame)
};

struct JsonGuideData {
    bool isCloseAll = false;  // switches every guide off
    bool isOneKeyJump = false;
    float Size = 0, EffectSize = 0;
    std::vector<GuideFrameData> frameData;
    std::vector<GuideNercomerData> nercomerData;
    std::vector<GuideWeakData> weakData;
    FIELDS(JsonGuideData, isCloseAll, isOneKeyJump, Size, EffectSize, frameData, nercomerData, weakData)
};

// Records by id. One with id 0 is passed over, and a later one replaces an earlier.
template <class Record>
class GuideDataMgrBase {
public:
    void Read(const std::vector<Record>& list) {
        for (const Record& record : list) {
            if (record.id != 0) records_[record.id] = record;
        }
    }

    std::vector<Record> Write() const {
        std::vector<Record> list;
        for (const auto& [_, record] : records_) list.push_back(record);
        return list;
    }

    void Release() { records_.clear(); }

    const Record* Find(int id) const { return records_.contains(id) ? &records_.at(id) : nullptr; }
    const std::map<int, Record>& All() const { return records_; }

private:
    std::map<int, Record> records_;
};

class GuideFrameDataMgr {
public:
    void Read(const std::vector<GuideFrameData>& list);
    std::vector<GuideFrameData> Write() const;
    void Release() { byType_.clear(); }

    // By rising id; null when there is none of that kind.
    const std::map<int, GuideFrameData>* GetFrameByType(GuideType type) const;

private:
    std::map<GuideType, GuideDataMgrBase<GuideFrameData>> byType_;
};

struct GuideNercomerDataMgr : GuideDataMgrBase<GuideNercomerData> {
    const GuideNercomerData* GetNercomer(int id) const { return Find(id); }
};

struct GuideStoryDataMgr : GuideDataMgrBase<GuideWeakData> {
    const GuideWeakData* GetStory(int id) const { return Find(id); }
};

class GuideDataMgr : public Singleton<GuideDataMgr> {
public:
    static constexpr const char* GUIDE_PATH_NAME = "ui/guide/guideconfig";

    // `loaded` runs whether or not there was a document to read.
    void ReadConfig(Delegate<> loaded);
    // A text that is no document is logged and changes nothing.
    void ReadDocument(std::string_view text);
    // Drops the managers with the instance; no guide may be playing.
    static void Release() { SetInstance(nullptr); }

    // The newbie guides that a player with that progress has yet to play, lowest id first.
    std::vector<int> PendingGuides(int guideComplete, int nextStage) const;

    game::GuideFrameDataMgr GuideFrameDataMgr;
    game::GuideNercomerDataMgr GuideNercomerDataMgr;
    game::GuideStoryDataMgr GuideStoryDataMgr;
    bool isCloseAll = false, isOneKeyJump = false;
    float Size = 0, EffectSize = 0;
    bool isLoad = false;

private:
    bool IsPlayable(const GuideFrameData& guide) const;
};

}  // namespace game
