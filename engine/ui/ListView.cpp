/*
 * Shows a scrollable column of rows with cells for just the rows in view. ReloadData asks the
 * source for counts and heights and records the row tops; scrolling, dragging, jumping and
 * snapping then all end in SetScrollOffset, and Layout clamps the offset and moves cells between
 * the used and idle lists. Changes in the source's rows show up only after ReloadData.
 */
#include "engine/ui/ListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ListView::SetDataSource(IListViewDataSource* source) {
    source_ = source;
    ReloadData();
}

float ListView::viewHeight() const {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->rect().height : 0.0f;
}

// The last entry of `tops_` includes one spacing too many. Two rows of 40 with spacing 10 give
// tops 0, 50, 100 and a content height of 90.
float ListView::contentHeight() const { return tops_.empty() ? 0.0f : tops_.back() - spacing; }

float ListView::RowTop(int index) const { return tops_[index]; }

void ListView::ReloadData() {
    tops_.clear();
    const int n = source_ ? source_->NumberOfCells() : 0;
    float y = 0.0f;
    for (int i = 0; i < n; ++i) {
        tops_.push_back(y);
        y += source_->CellHeight(i) + spacing;
    }
    tops_.push_back(y);  // the end, one past the last row
    Layout(true);
}

void ListView::SetScrollOffset(float offset) {
    offset_ = offset;
    Layout(false);
}

void ListView::JumpTo(int index) {
    // One entry is just the end mark, so fewer than two means no rows.
    if (tops_.size() < 2) return;
    index = std::clamp(index, 0, int(tops_.size()) - 2);
    // A glide still running would overwrite the new offset on its next frame.
    StopRoutine(jump_);
    SetScrollOffset(RowTop(index));
}

float ListView::MaxOffset() const { return std::max(0.0f, contentHeight() - viewHeight()); }

void ListView::JumpTo(int index, float listOffset, float cellOffset, bool useSpacing, float seconds) {
    if (tops_.size() < 2) return;
    index = std::clamp(index, 0, int(tops_.size()) - 2);
    const float span = tops_[index + 1] - tops_[index] - (useSpacing ? 0.0f : spacing);
    // Brings a point of the row to a point of the view, both as fractions. A row at 100 of height
    // 40, with both fractions 0.5 and a view of 200, gives 100 + 20 - 100 = 20, which centres it.
    GlideTo(RowTop(index) + cellOffset * span - listOffset * viewHeight(), seconds);
}

void ListView::GlideTo(float offset, float seconds) {
    StopRoutine(jump_);
    offset = std::clamp(offset, 0.0f, MaxOffset());
    if (seconds <= 0.0f || !isActiveAndEnabled())
        SetScrollOffset(offset);
    else
        jump_ = StartRoutine(Glide(offset_, offset, seconds));
}

Routine ListView::Glide(float from, float to, float seconds) {
    for (float t = 0.0f; t < seconds;) {
        co_await NextFrame{};
        // Unscaled time keeps the glide moving while game time is paused.
        t += Time::unscaledDeltaTime();
        SetScrollOffset(from + (to - from) * std::min(1.0f, t / seconds));
    }
}

void ListView::OnBeginDrag(PointerEventData&) {
    StopRoutine(jump_);
    dragging_ = true;
}

// Content follows the finger: dragging up shows later rows.
void ListView::OnDrag(PointerEventData& e) { SetScrollOffset(offset_ + e.delta.y); }

void ListView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ListView::OnDisable() { dragging_ = false; }

void ListView::LateUpdate() {
    // Snapping waits for a frame in which the offset did not change, so it does not fight ongoing
    // scrolling.
    const bool atRest = offset_ == restOffset_;
    restOffset_ = offset_;
    if (!snapping || !atRest || isJumping() || tops_.size() < 2) return;
    // The row whose top is nearest, as far as the list can scroll.
    float nearest = 0.0f;
    for (size_t i = 0; i + 1 < tops_.size(); ++i) {
        // Rows near the end may have tops beyond the scroll limit; capping them lets the list rest
        // at its end.
        const float top = std::min(tops_[i], MaxOffset());
        if (std::abs(top - offset_) < std::abs(nearest - offset_)) nearest = top;
    }
    // The half-unit tolerance keeps tiny differences from starting glide after glide.
    if (std::abs(nearest - offset_) > 0.5f) GlideTo(nearest, snapSeconds);
}

void ListView::Layout(bool refill) {
    const float maxOffset = MaxOffset();
    offset_ = std::clamp(offset_, 0.0f, maxOffset);
    const int n = int(tops_.size()) - 1;
    // These values mean nothing is visible: every used cell then goes idle and the placing loop
    // does not run.
    int first = n, last = -1;
    for (int i = 0; i < n; ++i) {
        const float top = tops_[i], bottom = tops_[i + 1] - spacing;
        // Rows that only touch an edge do not count. With rows of 40, spacing 10, offset 45 and a
        // view of 100, rows 1 and 2 are shown.
        if (bottom > offset_ && top < offset_ + viewHeight()) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    }
    // Cells that left the view go idle first, so the rows coming in reuse them.
    for (auto it = used_.begin(); it != used_.end();) {
        if (it->first < first || it->first > last || it->first >= n) {
            if (GameObject* g = it->second.get()) {
                g->SetActive(false);
                idle_.push_back(it->second);
            }
            it = used_.erase(it);
        } else {
            ++it;
        }
    }
    Transform* parent = content ? content->transform() : transform();
    for (int i = first; i <= last; ++i) {
        auto it = used_.find(i);
        GameObject* cell = it == used_.end() ? nullptr : it->second.get();
        const bool fresh = cell == nullptr;
        if (fresh) {
            // An idle cell may have been destroyed meanwhile, so null entries are discarded until
            // a live one turns up.
            while (!idle_.empty() && !cell) {
                cell = idle_.front().get();
                idle_.erase(idle_.begin());
            }
            if (!cell) {
                if (!cellTemplate) {
                    Debug::LogError("ListView " + name() + " has no cell template");
                    return;
                }
                cell = Instantiate(cellTemplate.get(), parent);
            }
            cell->SetActive(true);
            used_[i] = cell;
        }
        if (RectTransform* rt = cell->GetComponent<RectTransform>()) {
            rt->SetAnchorMin({0, 1});
            rt->SetAnchorMax({1, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetSizeDelta({0, source_->CellHeight(i)});
            // The cells move, not their parent: a row at 120 with offset 50 sits 70 below the top
            // edge.
            rt->SetAnchoredPosition({0, -(tops_[i] - offset_)});
        }
        if (ListViewCell* view = cell->GetComponent<ListViewCell>()) view->dataIndex = i;
        // Rows that stay in view are only moved while scrolling; a reload fills them again because
        // their data may have changed.
        if (fresh || refill) source_->FillCell(cell, i);
    }
}

std::vector<int> ListView::VisibleIndices() const {
    std::vector<int> out;
    for (const auto& [i, g] : used_) out.push_back(i);
    return out;
}

GameObject* ListView::CellAt(int index) const {
    auto it = used_.find(index);
    return it == used_.end() ? nullptr : it->second.get();
}

}  // namespace Engine
