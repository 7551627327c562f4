// The login page. By itself it goes: guest login and server list over the web API, connect, user login, role login,
// loading page.
#pragma once

#include <string>

#include "net/messages/login/login.h"
#include "net/web_replies.h"
#include "ui/base_ctrl.h"
#include "widgets/text_field.h"

namespace game {

struct LoginView {
    Ref<Label> title_lbl;
    Ref<Node> test_obj;
    Ref<TextField> UserName_input;
    Ref<PopupList> popupList;
    void Bind(AutoFindWidget& widgets);
};

class LoginCtrl : public PageCtrl<LoginView> {
public:
    void OpenUI() override;
    void FetchAhead() override;
    void OnShow() override { InitViewValue(); }
    void OnClick(Node& go) override;
    void OnMessage(Message& msg) override;
    void Close() override;

    void SendLoginRequest() { SendGuestLogin(); }
    // Offers the test servers in the page's hidden list.
    void SendTestHttpGetServerList();

private:
    void InitViewValue();
    void enterGame();
    // Begins the login, if the device has a network.
    void NetFailedDialog();
    void OfferRetry(const std::string& errorCode);
    void Fail(const std::string& errorCode);
    void Refuse(std::string_view toast);
    bool CheckResultIsOk(const std::string& result);
    template <class Reply>
    std::optional<Reply> Read(const std::string& result);

    void SendGuestLogin();
    void OnHttpGuestLogin(const std::string& result);
    void SendHttpGetServerList();
    void OnHttpGetServerList(const std::string& result);
    void OnHttpTestGetServerList(const std::string& result);

    void sendSocketConnect();
    void OnConnectFailed();
    void sendCGReqUserLoginMessage();
    void SendCGReqRoleLoginMessage(const GCResRoleListMessage& msg);
    void BusiGCResRoleLoginSuccessMessage(const GCResRoleLoginSuccessMessage& msg);

    static inline bool shownBefore_ = false;
    // Until a role list arrives; a login after a lost connection is not new when one came before it.
    static inline bool isNewRole = true;

    std::string _userName = "tamso001";  // what the user login sends: by then, the guest login's token
    HSCResServerListMsg ser_list_msg;
    int _platformId = 8;
    int _osType = 1;
    int _serverId = 1;
    std::string _adSource = "0_0";
    uint8_t _adultType = 1;
    int timeRetries_ = 0;
};

}  // namespace game
