// What the client knows of the player. The server is the authority: nothing here is saved, and replies overwrite it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "data/money.h"
#include "data/tables/economy_rows.h"
#include "data/tables/ids.h"
#include "net/messages/buff/buff.h"
#include "net/messages/car/car.h"
#include "net/messages/item/item.h"
#include "net/messages/login/login.h"
#include "net/messages/reward/reward.h"
#include "net/messages/role/role.h"
#include "net/web_replies.h"

namespace game {

struct LocalDateTime {
    int year, month, day, hour, minute, second;
    bool operator==(const LocalDateTime&) const = default;
};

class AppData {
public:
    // Only the MD5 of the name is kept.
    static const std::string& UserName() { return _userName; }
    static void SetUserName(std::string_view name);
    static inline std::string token;
    static inline std::string user_id = "test001";

    // Unix seconds by the server's clock; by the device's until the server has told the time.
    static int ServerTimeNow();
    // Milliseconds since the server started, carried on from the last heartbeat.
    static int runTs();
    static void UpdateServerTimeNow(int now);
    // Starts the heartbeats, and raises EVENT_DAY_OVER_DAY when the date has changed since the last time told.
    static void UpdateServerTimeNow(const GCResHeartMessage& _msg);
    static LocalDateTime ConvertToDateTime(int timeStamp);
    static bool CheckTimeIsSameDay(int time1, int time2);
    static inline bool heartStartFlag = false;
    static inline std::shared_ptr<GCResHeartMessage> heart_msg;

    // The last reply of each kind, kept current by the message hub.
    static inline std::shared_ptr<SCResRoleInfoMessage> roleInfo;
    static inline std::shared_ptr<SCResRoleAttrChangeMessage> roleAttrChange;
    static inline std::shared_ptr<SCResItemInfoMessage> itemInfo;
    static inline std::shared_ptr<SCResBuffListMessage> buffList;
    static inline std::shared_ptr<SCResCarInfoListMessage> carInfoList;
    static inline std::shared_ptr<SCResRoleMoneyOfflineMessage> roleMoneyOffline;
    static inline std::shared_ptr<SCResOnlineGiftInfoMessage> onlineGiftInfo;
    static inline std::shared_ptr<SCResAdPushOrderInfoMessage> adPushOrderInfo;

    // Each is 0 for something that the player does not have.
    static int GetRoleAttrCount(RoleAttrType type);
    static int GetRoleResCount(MoneyType type);
    static int GetItemCount(int itemId);
    // Changes the local copy of an attribute that is there.
    static void SetRoleAttrCount(RoleAttrType type, int num);
    // The stage to race next.
    static int TongGuanMaxLevel() { return GetRoleAttrCount(RoleAttrType::TongGuanMaxLevel) + 1; }

    static inline HSCResAdCpaMsg hSCResAdCpaMsg;
    static bool IsBannerOpen() { return hSCResAdCpaMsg.isBannerOpen; }
    static bool isTopBannerOpen() { return hSCResAdCpaMsg.isTopBannerOpen; }

    static inline int CrystalNum = 0;
    static inline int MaxCarLevel = 0;
    static inline int OpenParkingNum = 0;
    static inline int selectCarLevel = 1;  // of the car that races
    static inline Money CurGoldMoney;
    static inline Money CurGoldMoneyOutput;  // per second
    static inline Money CurFastBuyMoney;
    static inline int AutoMergeTime = 0;  // seconds left; the server knows nothing of it
    static inline bool AutoMergeState = true;

    // Null when the table has no such row.
    static const GlobalBean* GetGlobalConfigByKey(GlobalType type);
    static int GetCarIdByLevel(int level) { return kCarIdBase + level; }

    // These take amounts as decimal texts.
    static std::string GetGoldShowStr(std::string_view numstr);
    static std::string GetMoneyNeed(std::string_view normal, int rate, int buycnt);
    static bool CheckString(std::string_view have, std::string_view need);

    // The sprite, the icon and the name of a currency; empty for all but gold and crystals.
    static std::string GetMoenySpName(MoneyType moneyType);
    static std::string GetMonTexName(MoneyType moneyType);
    static std::string GetMoenyName(MoneyType moneyType);

private:
    static inline std::string _userName;
    static inline int _server_ts = 0;  // 0 until the first sync
    static inline float realtimeSinceStartup = 0;
    static inline float secondsPastSync = 0;  // the part of a second that the server's time had at the sync point
    static inline std::recursive_mutex m_lockObj;
};

}  // namespace game
