#pragma once
// A vertical list that builds cell objects only for the rows in view and reuses them as the list
// scrolls. The data source says how many rows there are, how tall each is and fills a cell for a
// row; cells are clones of one template, made children of the content object.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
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

class ListView : public MonoBehaviour {
    VANTOR_COMPONENT(ListView, MonoBehaviour, "Engine.UI.ListView")
public:
    Ref<GameObject> cellTemplate;
    Ref<RectTransform> content;  // this object when unset
    float spacing = 0.0f;

    void SetDataSource(IListViewDataSource* source);
    // Rebuilds the visible cells from the data source (after its rows changed).
    void ReloadData();
    // Scrolls so that the row is the first one in view (as far as the list allows).
    void JumpTo(int index);
    float scrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float contentHeight() const;
    float viewHeight() const;
    // Rows with a cell, in list order.
    std::vector<int> VisibleIndices() const;
    GameObject* CellAt(int index) const;
    // Every cell ever made, in use or idle.
    int cellCount() const { return static_cast<int>(used_.size() + idle_.size()); }

    static void Reflect(TypeBuilder<ListView>& t) {
        t.Field("cellTemplate", &ListView::cellTemplate).Field("content", &ListView::content).Field("spacing", &ListView::spacing);
    }

private:
    void Layout(bool refill);
    float RowTop(int index) const;
    IListViewDataSource* source_ = nullptr;
    float offset_ = 0.0f;
    std::vector<float> tops_;
    std::map<int, Ref<GameObject>> used_;
    std::vector<Ref<GameObject>> idle_;
};

}  // namespace Engine
