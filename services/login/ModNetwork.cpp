#include "services/login/ModNetwork.h"

#include "client/Client.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "foundation/FoundationSeams.h"
#include "client/records/ModUser.h"
#include "client/records/SettingInfo.h"
#include "services/ServicesEvents.h"
#include "services/analytics/ModAnalytics.h"
#include "services/login/ModLogin.h"
#include "services/net/Interface.h"
#include "services/pay/ModIAP.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"

namespace GameClient {

using namespace Vantor::Data::Json;
using Vantor::Foundation::FoundationSeams;

void ModNetwork::DoLoginServer() {
    ModLogin* login = Client::Login();
    if (!login) {
        Engine::Debug::LogError("[Network] no login module");
        return;
    }
    Engine::Ref<ModNetwork> self(this);
    Interface::SystemLogin(login->UserID(), [self](bool ok, JRef<JObject> info) {
        ModNetwork* network = self.get();
        if (!network || !Client::Ins) return;
        if (ok) {
            Engine::Debug::Log("[Network] Logged in to the game server");
            if (ModLogin* l = Client::Login()) l->LoginSucceeded();
            Client::Ins->SetInfoJson(info);
            network->DoEnterGame();
            return;
        }
        if (ModLogin* l = Client::Login()) l->LoginFailed("GAMECLIENT_MODNETWORK_DOLOGINSERVER", true);
    });
}

void ModNetwork::DoEnterGame() {
    if (!Client::Ins) return;
    Client::Ins->StartInit([](std::exception_ptr error) {
        if (!Client::Ins) return;
        if (error) {
            // A half-initialised client must not save its defaults over the player's data: it is reset,
            // the player sees a short message (the detail goes to the log) and goes back to login.
            Engine::Debug::LogError("[Network] entering the game failed: " + Client::ErrorText(error));
            for (ClientModule* m : Client::Ins->modulesList) m->CancelPendingSave();
            // The start-up routine is still on the stack: the reset waits for the next frame, which
            // begins before any module's per-frame save.
            Engine::MainThread::Post([] {
                if (!Client::Ins) return;
                Client::Ins->Reset();
                for (ClientModule* m : Client::Ins->modulesList) m->CancelPendingSave();
                const std::string title = FoundationSeams::ToLocalized("GAMECLIENT_MODNETWORK_DOENTERGAME");
                const std::string content = FoundationSeams::ToLocalized("GAMECLIENT_MODNETWORK_DOENTERGAME_1");
                if (ServicesEvents::EnterFailed.empty())
                    Engine::Debug::LogError("[CommonDialog] " + title + (content.empty() ? "" : ": " + content));
                ServicesEvents::EnterFailed(title, content, "RewardDialog_Btn_BtnYellow_BtnOK_Text", [] {
                    if (Client::Ins)
                        if (ModLogin* l = Client::Login()) l->Login(true);
                });
            });
            return;
        }
        if (ServicesEvents::EnteredGame.empty()) Engine::Debug::Log("[MainBoard] shown");
        ServicesEvents::EnteredGame();
        if (ModAnalytics* analytics = ModAnalytics::Current()) {
            ModLogin* login = Client::Login();
            std::string name;
            if (Client::Ins->HasModule(ModuleSlot::User))
                if (const auto& setting = Client::User()->UserInfo.Setting) name = setting->Nickname();
            analytics->SetAccount(login ? login->UserID() : std::string(), name);
        }
        if (ModIAP* iap = Client::IAP<ModIAP>()) iap->InitIAP();
    });
}

}  // namespace GameClient
