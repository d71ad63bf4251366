// The direction search and the step of one direction key, on concrete layouts: where each key leads,
// the strict alignment threshold, ties, the straight-sibling bonus, the weights, explicit neighbours,
// the switches that keep the focus and the remembered mark.
#include "engine/core/Log.h"
#include "tests/ui/focus/FocusFixture.h"

#include <map>

using Engine::GameObject;
using Joystick::DirType;
using Joystick::FocusItemBase;

namespace {

struct Place {
    const char* name;
    const char* parent;  // "P" or "Q", two containers
    float x, y;
};

struct Case {
    const char* what;
    std::vector<Place> layout;  // registration order
    const char* from;
    DirType key;
    const char* expected;
};

class FocusSearchTest : public FocusTest {
protected:
    // The layout's elements in registration order, by name.
    Joystick::FocusItemList Build(const std::vector<Place>& layout) {
        caseRoot = GameObject::Create("Case");
        std::map<std::string, GameObject*> parents;
        for (const char* p : {"P", "Q"}) {
            parents[p] = GameObject::Create(p);
            parents[p]->transform()->SetParent(caseRoot->transform(), false);
        }
        Joystick::FocusItemList list;
        byName.clear();
        for (const Place& p : layout) {
            FocusItemBase* item = Item(parents[p.parent], p.name, {p.x, p.y, 0});
            byName[p.name] = item;
            list.emplace_back(item);
        }
        return list;
    }
    void Clear() { Engine::DestroyImmediate(caseRoot); }
    GameObject* caseRoot = nullptr;
    std::map<std::string, FocusItemBase*> byName;
};

TEST_F(FocusSearchTest, EachKeyLeadsToTheBestPlacedElement) {
    const std::vector<Place> cross{
        {"C", "P", 0, 0}, {"L", "Q", -100, 0}, {"R", "Q", 100, 0}, {"U", "Q", 0, 100}, {"D", "Q", 0, -100}};
    const std::vector<Case> cases{
        {"left of a cross", cross, "C", DirType::Left, "L"},
        {"right of a cross", cross, "C", DirType::Right, "R"},
        {"up, screen y grows upwards", cross, "C", DirType::Up, "U"},
        {"down", cross, "C", DirType::Down, "D"},
        {"far and straight beats near and slanted",
         {{"A", "P", 0, 0}, {"Far", "Q", 900, 0}, {"Near", "Q", 100, 60}},
         "A",
         DirType::Right,
         "Far"},
        {"within one unit the distance wins",
         {{"A", "P", 0, 0}, {"Near", "Q", 0.5f, 0.45f}, {"Far", "Q", 3, 0}},
         "A",
         DirType::Right,
         "Near"},
        {"a straight sibling beats a nearer stranger",
         {{"A", "P", 0, 0}, {"S", "P", 500, 0}, {"O", "Q", 100, 10}},
         "A",
         DirType::Right,
         "S"},
        {"the sibling bonus needs an alignment above 0.99",
         {{"A", "P", 0, 0}, {"S", "P", 500, 100}, {"O", "Q", 100, 10}},
         "A",
         DirType::Right,
         "O"},
        {"equal scores: the first registered wins",
         {{"A", "P", 0, 0}, {"M1", "Q", 100, 50}, {"M2", "Q", 100, -50}},
         "A",
         DirType::Right,
         "M1"},
        {"equal scores, the other order",
         {{"A", "P", 0, 0}, {"M2", "Q", 100, -50}, {"M1", "Q", 100, 50}},
         "A",
         DirType::Right,
         "M2"},
        {"79 degrees off is outside the cone",
         {{"A", "P", 0, 0}, {"B", "Q", 100, 500}},
         "A",
         DirType::Right,
         "A"},
        {"nothing that way keeps the focus",
         {{"A", "P", 0, 0}, {"B", "Q", -100, 0}},
         "A",
         DirType::Right,
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = Build(c.layout);
        FocusItemBase* from = byName.at(c.from);
        from->FirstFocus = true;
        FocusItemBase* to = from->Get(c.key, list);
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to->name(), c.expected);
        EXPECT_FALSE(from->FirstFocus);  // a search always clears the mark, found or not
        Clear();
    }
}

TEST_F(FocusSearchTest, TheAlignmentMustBeStrictlyAboveDot) {
    auto list = Build({{"A", "P", 0, 0}, {"B", "Q", 300, 400}});
    FocusItemBase* a = byName["A"];
    a->Dot = 0.6f;  // B's alignment is exactly 0.6
    EXPECT_EQ(a->Search({1, 0, 0}, list), nullptr);
    a->Dot = 0.59f;
    EXPECT_EQ(a->Search({1, 0, 0}, list), byName["B"]);
}

TEST_F(FocusSearchTest, TheWeightsTradeDistanceAgainstAlignment) {
    auto list = Build({{"A", "P", 0, 0}, {"Straight", "Q", 400, 0}, {"Slanted", "Q", 50, 40}});
    FocusItemBase* a = byName["A"];
    EXPECT_EQ(a->Search({1, 0, 0}, list)->name(), "Straight");
    a->DisWeight = 100.0f;  // 100 / 64 outweighs the alignment
    EXPECT_EQ(a->Search({1, 0, 0}, list)->name(), "Slanted");
    a->AngleWeight = 0.0f;
    a->DisWeight = 1.0f;
    EXPECT_EQ(a->Search({1, 0, 0}, list)->name(), "Slanted");
}

TEST_F(FocusSearchTest, AnElementAtTheSamePlaceIsSkippedWithAnError) {
    auto list = Build({{"A", "P", 0, 0}, {"Twin", "Q", 0, 0}, {"B", "Q", 100, 0}, {"Hidden", "Q", 50, 0}});
    byName["Hidden"]->gameObject()->SetActive(false);
    FocusItemBase* a = byName["A"];
    a->Dot = -2.0f;  // lets the zero vector past the alignment test
    Engine::LogCapture log;
    EXPECT_EQ(a->Search({1, 0, 0}, list), byName["B"]);  // the inactive one is no candidate either
    EXPECT_TRUE(log.Contains("找到完全重合的点，跳过Twin", Engine::LogLevel::Error));
}

TEST_F(FocusSearchTest, SwitchesAndExplicitNeighboursComeBeforeTheSearch) {
    auto list =
        Build({{"A", "P", 0, 0}, {"Above", "Q", 0, 100}, {"Right", "Q", 100, 0}, {"Far", "Q", -500, -500}});
    FocusItemBase* a = byName["A"];
    FocusItemBase* far = byName["Far"];

    // A switch keeps the focus and the mark, even with a neighbour named.
    a->FirstFocus = true;
    a->DisableUp = true;
    a->Up = far;
    EXPECT_EQ(a->Get(DirType::Up, list), a);
    EXPECT_TRUE(a->FirstFocus);

    // A named neighbour is taken whatever the geometry says, and clears the mark.
    a->Right = far;
    EXPECT_EQ(a->Get(DirType::Right, list), far);
    EXPECT_FALSE(a->FirstFocus);

    // An inactive neighbour is passed over for the search.
    far->gameObject()->SetActive(false);
    EXPECT_EQ(a->Get(DirType::Right, list), byName["Right"]);
    a->DisableUp = false;
    EXPECT_EQ(a->Get(DirType::Up, list), byName["Above"]);
}

}  // namespace
