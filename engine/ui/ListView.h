#pragma once
// A vertical list that builds cell objects only for the rows in view and reuses them as the list
// scrolls. The data source says how many rows there are, how tall each is and fills a cell for a
// row; cells are clones of one template, made children of the content object. A drag scrolls it;
// with `snapping` on, a list at rest glides to the row nearest its offset.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <vector>

namespace Engine {

class IListViewDataSource {
public:
    virtual ~IListViewDataSource() = default;
    virtual int NumberOfCells() const = 0;
    virtual float CellHeight(int index) const = 0;
    virtual void FillCell(GameObject* cell, int index) = 0;
};

// On a cell template's root: the row the cell shows now (set by the list as it places the cell).
class ListViewCell : public MonoBehaviour {
    VANTOR_COMPONENT(ListViewCell, MonoBehaviour, "Engine.UI.ListViewCell")
public:
    int dataIndex = -1;
};

class ListView : public MonoBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    VANTOR_COMPONENT(ListView, MonoBehaviour, "Engine.UI.ListView")
public:
    Ref<GameObject> cellTemplate;
    Ref<RectTransform> content;  // this object when unset
    float spacing = 0.0f;
    bool snapping = false;
    float snapSeconds = 0.2f;  // the glide to the nearest row

    void SetDataSource(IListViewDataSource* source);
    // Rebuilds the visible cells from the data source (after its rows changed).
    void ReloadData();
    // Scrolls so that the row is the first one in view (as far as the list allows).
    void JumpTo(int index);
    // Scrolls so that the point `cellOffset` (0 top ... 1 bottom) of the row, its spacing counted
    // when `useSpacing`, sits at `listOffset` (0 top ... 1 bottom) of the view, as far as the list
    // allows; glides there linearly over `seconds` of real time (at once for 0 or less).
    void JumpTo(int index, float listOffset, float cellOffset, bool useSpacing, float seconds);
    bool isJumping() const { return jump_.IsRunning(); }
    int numberOfCells() const { return tops_.empty() ? 0 : int(tops_.size()) - 1; }
    float scrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float contentHeight() const;
    float viewHeight() const;
    // Rows with a cell, in list order.
    std::vector<int> VisibleIndices() const;
    GameObject* CellAt(int index) const;
    // Every cell ever made, in use or idle.
    int cellCount() const { return static_cast<int>(used_.size() + idle_.size()); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    bool isDragging() const { return dragging_; }
    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<ListView>& t) {
        t.Field("cellTemplate", &ListView::cellTemplate)
            .Field("content", &ListView::content)
            .Field("spacing", &ListView::spacing)
            .Field("snapping", &ListView::snapping)
            .Field("snapSeconds", &ListView::snapSeconds);
    }

private:
    void Layout(bool refill);
    float RowTop(int index) const;
    float MaxOffset() const;
    void GlideTo(float offset, float seconds);
    Routine Glide(float from, float to, float seconds);
    IListViewDataSource* source_ = nullptr;
    float offset_ = 0.0f;
    float restOffset_ = -1.0f;  // the offset seen by the last after-update step
    bool dragging_ = false;
    RoutineHandle jump_;
    std::vector<float> tops_;
    std::map<int, Ref<GameObject>> used_;
    std::vector<Ref<GameObject>> idle_;
};

}  // namespace Engine
