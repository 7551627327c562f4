// The role: its attributes, resources, profile and guide progress.
#pragma once

#include "net/messages/common.h"

namespace game {

// Carries the role from the server to the client and the client's changes back. A request's answer
// has an id 100 higher, so 101106 is answered by 101206, while 101202 and 101204 have no request
// of their own. Attributes, extended attributes and resources travel as separate lists of type and
// value pairs, and a type has a meaning only within its own list. The answers to the set requests
// repeat the fields that were sent, so a receiver can take the values from the answer.
struct RoleAttrItem : Record<RoleAttrItem> {
    int32_t type = 0;  // a RoleAttrType
    int32_t value = 0;
    LAYOUT(RoleAttrItem, type, value)
};

// The value has 64 bits, twice those of RoleAttrItem, so copying one into a plain attribute can
// cut it off.
struct RoleExtendAttrItem : Record<RoleExtendAttrItem> {
    int32_t type = 0;
    int64_t value = 0;
    LAYOUT(RoleExtendAttrItem, type, value)
};

struct RoleResItem : Record<RoleResItem> {
    int32_t type = 0;  // a MoneyType
    int32_t value = 0;
    LAYOUT(RoleResItem, type, value)
};

// The invite fields stay 0 unless the sender fills them in. The inviter's id has 64 bits, like a
// roleId.
struct CSReqRoleInfoMessage : MessageOf<CSReqRoleInfoMessage, 101101> {
    int32_t inviteTypeId = 0;
    int64_t inviterRid = 0;
    int64_t inviteId = 0;
    LAYOUT(CSReqRoleInfoMessage, inviteTypeId, inviterRid, inviteId)
};

// Takes plain attributes only. Extended ones have no place in it, though the answer can bring both
// kinds.
struct CSReqRoleAttrChangeMessage : MessageOf<CSReqRoleAttrChangeMessage, 101103> {
    std::vector<RoleAttrItem> attrList;
    LAYOUT(CSReqRoleAttrChangeMessage, attrList)
};

struct CSReqSetProvinceMessage : MessageOf<CSReqSetProvinceMessage, 101106> {
    int32_t provinceId = 0;
    LAYOUT(CSReqSetProvinceMessage, provinceId)
};

struct CSReqSetCityMessage : MessageOf<CSReqSetCityMessage, 101107> {
    int32_t cityId = 0;
    LAYOUT(CSReqSetCityMessage, cityId)
};

struct CSReqSetSloganMessage : MessageOf<CSReqSetSloganMessage, 101110> {
    std::string slogan;
    LAYOUT(CSReqSetSloganMessage, slogan)
};

// The three values go out together. To change just one, fill in the other two as well, or they are
// sent as an empty string or 0.
struct CSReqSetProfileMessage : MessageOf<CSReqSetProfileMessage, 101111> {
    std::string name;
    std::string avatar;
    uint8_t sex = 0;
    LAYOUT(CSReqSetProfileMessage, name, avatar, sex)
};

struct CSReqNewbieGuideStepDoneMessage : MessageOf<CSReqNewbieGuideStepDoneMessage, 101112> {
    int16_t stepId = 0;
    LAYOUT(CSReqNewbieGuideStepDoneMessage, stepId)
};

struct CSReqGetDiamondLimitMessage : MessageOf<CSReqGetDiamondLimitMessage, 101121> {};

struct SCResRoleInfoMessage : MessageOf<SCResRoleInfoMessage, 101201> {
    int64_t roleId = 0;
    std::string name;
    std::vector<RoleAttrItem> attrList;
    std::vector<RoleResItem> resList;
    std::vector<RoleExtendAttrItem> extendAttrList;
    std::string avatar;
    std::string slogan;
    std::string adSource;
    LAYOUT(SCResRoleInfoMessage, roleId, name, attrList, resList, extendAttrList, avatar, slogan, adSource)
};

// Has no fields: its arrival is the whole message.
struct SCResRoleInfoEndMessage : MessageOf<SCResRoleInfoEndMessage, 101202> {};

struct SCResRoleAttrChangeMessage : MessageOf<SCResRoleAttrChangeMessage, 101203> {
    int64_t roleId = 0;
    std::vector<RoleAttrItem> attrList;
    std::vector<RoleExtendAttrItem> extendAttrList;
    LAYOUT(SCResRoleAttrChangeMessage, roleId, attrList, extendAttrList)
};

struct SCResRoleResourceChangeMessage : MessageOf<SCResRoleResourceChangeMessage, 101204> {
    int64_t roleId = 0;
    std::vector<RoleResItem> resList;  // all of them, changed or not
    // Set by the server along with the balances, and 0 if it gives none.
    int16_t funcId = 0;
    // Has the name and width of the id that CSReqDoubleRewardFetchMessage sends.
    int64_t doubleRewardId = 0;
    LAYOUT(SCResRoleResourceChangeMessage, roleId, resList, funcId, doubleRewardId)
};

struct SCResSetProvinceMessage : MessageOf<SCResSetProvinceMessage, 101206> {
    int32_t provinceId = 0;
    LAYOUT(SCResSetProvinceMessage, provinceId)
};

struct SCResSetCityMessage : MessageOf<SCResSetCityMessage, 101207> {
    int32_t cityId = 0;
    LAYOUT(SCResSetCityMessage, cityId)
};

struct SCResSetSloganMessage : MessageOf<SCResSetSloganMessage, 101210> {
    std::string slogan;
    LAYOUT(SCResSetSloganMessage, slogan)
};

struct SCResSetProfileMessage : MessageOf<SCResSetProfileMessage, 101211> {
    std::string name;
    std::string avatar;
    uint8_t sex = 0;
    LAYOUT(SCResSetProfileMessage, name, avatar, sex)
};

struct SCResNewbieGuideStepDoneMessage : MessageOf<SCResNewbieGuideStepDoneMessage, 101212> {
    int16_t stepId = 0;
    LAYOUT(SCResNewbieGuideStepDoneMessage, stepId)
};

struct SCResGetDiamondLimitMessage : MessageOf<SCResGetDiamondLimitMessage, 101221> {
    int32_t limit = 0;
    LAYOUT(SCResGetDiamondLimitMessage, limit)
};

}  // namespace game
