/*
 * Passes attention flags up a tree of marks. A mark's change adjusts its parent's count of
 * notifying children, and the parent then notifies while that count is above zero. The links are
 * plain pointers that own nothing, so moving or destroying a mark has to unhook both sides.
 */
#include "client/NotifyMark.h"

#include <algorithm>

namespace GameClient {

NotifyMark::~NotifyMark() {
    SetParentNotify(nullptr);
    for (NotifyMark* child : children_) child->parent_ = nullptr;
}

void NotifyMark::CountChild(bool notify) {
    subNotifyCount_ += notify ? 1 : -1;
    ChangeNotify(subNotifyCount_ > 0);
}

void NotifyMark::ChangeNotify(bool isNotify) {
    if (isNotify_ == isNotify) return;
    isNotify_ = isNotify;
    if (parent_) parent_->CountChild(isNotify);
    onChange_(isNotify_);
}

void NotifyMark::OnSubNotifyChange(bool notify) { CountChild(notify); }

void NotifyMark::SetParentNotify(NotifyMark* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        if (isNotify_) parent_->CountChild(false);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (isNotify_) parent_->CountChild(true);
    }
}

void NotifyMark::Reset() {
    // A notifying mark leaves its parent's count here, so the detach below does not subtract it a
    // second time.
    ChangeNotify(false);
    SetParentNotify(nullptr);
    onChange_.Clear();
}

void NotifyMark::AddOnChange(Callback cb) {
    if (!cb) return;
    onChange_.Add(cb);
    cb(isNotify_);
}

}  // namespace GameClient
