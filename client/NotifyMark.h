#pragma once
// Red-dot marks of the menus: a mark says whether something under it wants attention; a parent
// notifies while at least one child does. Subscribers hear every change, and the current state at once
// when they subscribe.
#include <vector>

#include "engine/core/Event.h"

namespace GameClient {

class NotifyMark {
public:
    using Callback = Engine::Delegate<bool>;

    NotifyMark() = default;
    NotifyMark(const NotifyMark&) = delete;
    NotifyMark& operator=(const NotifyMark&) = delete;
    // A mark that goes away takes its contribution out of its parent and lets its children go.
    ~NotifyMark();

    bool IsNotify() const { return isNotify_; }
    NotifyMark* ParentMark() const { return parent_; }
    int SubNotifyCount() const { return subNotifyCount_; }

    // Parents are updated (and their callbacks run) before this mark's callbacks.
    void ChangeNotify(bool isNotify);
    void OnSubNotifyChange(bool notify);
    void SetParentNotify(NotifyMark* parent);
    // Clears the state, then detaches from the parent and drops the callbacks.
    void Reset();

    // Adding calls the callback at once with the current state.
    void AddOnChange(Callback cb);
    void RemoveOnChange(const Callback& cb) { onChange_.Remove(cb); }

    explicit operator bool() const { return isNotify_; }

private:
    void CountChild(bool notify);

    bool isNotify_ = false;
    NotifyMark* parent_ = nullptr;
    int subNotifyCount_ = 0;
    std::vector<NotifyMark*> children_;  // marks that hang under this one
    Engine::Event<bool> onChange_;
};

// True when the mark exists and notifies.
inline bool IsNotifying(const NotifyMark* mark) { return mark && mark->IsNotify(); }

}  // namespace GameClient
