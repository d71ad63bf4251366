#pragma once
// The game-server request queue. Callers hand over WebItems and never wait; once per frame every
// waiting item leaves as one batch (form fields "uid" and "pack"), and each item's callback later
// receives its own element of the reply, on the main thread.
//
// A batch stays the only one in flight until its reply or failure has been handled: items queued
// meanwhile wait for the next batch, so no action is sent twice and every reply completes exactly the
// items its request carried.
#include "engine/core/MonoBehaviour.h"
#include "services/net/WebItem.h"
#include "services/net/WebRequestManager.h"

#include <string>
#include <vector>

namespace GameClient {

class WebManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WebManager, Engine::MonoBehaviour, "GameClient.WebManager")
public:
    static inline WebManager* Ins = nullptr;

    // Items queued since the last batch.
    static inline std::vector<WebItemPtr> waitList;
    // Items sent and not yet completed.
    static inline std::vector<WebItemPtr> sendList;

    bool isShowLog = false;
    bool isEncrypt = false;
    // The pack cipher, from the settings.
    static const std::string& AESKey();
    static const std::string& AESIV();

    static void AddItem(WebItemPtr item);
    static void AddListItem(const std::vector<WebItemPtr>& list);

    // Posts the waiting items as one batch (the per-frame step).
    void Send();
    // True while a batch awaits its reply.
    static bool IsWaitingReply() { return !inFlight_.expired(); }

    // The pack as it may be logged: passwords and saved module data are left out.
    static std::string LoggablePack(const std::vector<WebItemPtr>& items);
    // Actions whose reply carries credentials or saved data and is never logged.
    static bool IsSecretReply(const WebItem& item);

    // Empties both lists without calling back (tests, a fresh run).
    static void ResetQueue();
    // Completes the batch in flight from its request's reply (the poller's callback).
    static void OnReply(WebRequest& request);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<WebManager>& t) {
        t.Field("isShowLog", &WebManager::isShowLog).Field("isEncrypt", &WebManager::isEncrypt);
    }

private:
    static void Complete(WebItem& item, bool success, WebCallBackType type);
    static bool ShowLog() { return Ins && Ins->isShowLog; }

    static void CompleteAll(std::vector<WebItemPtr> items, WebCallBackType type);
    // One warning naming the calls, which failure it was and the outcome their callbacks get.
    static void LogFailure(const std::vector<WebItemPtr>& items, const std::string& failure, WebCallBackType type);

    // The request of the batch in flight; it expires once the reply is handled, or when the poller
    // drops the request without an answer.
    static inline std::weak_ptr<WebRequest> inFlight_;
};

}  // namespace GameClient
