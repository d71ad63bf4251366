/*
 * Checks marks that light their parent while at least one child is lit. A child reports its
 * changes up the chain, the parent counts its lit children, and callbacks run when a mark's own
 * state flips. The tests compare the callback log with the expected flips, then move, reset and
 * destroy marks to see that the counts follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/NotifyMark.h"

using GameClient::NotifyMark;

namespace {

NotifyMark::Callback Record(std::vector<std::string>& log, std::string name) {
    return NotifyMark::Callback([&log, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
}

}  // namespace

TEST(NotifyMarkTest, ParentNotifiesWhileAnyChildDoes) {
    std::vector<std::string> log;  // outlives the marks, whose destruction may still report
    NotifyMark parent, a, b;
    a.SetParentNotify(&parent);
    b.SetParentNotify(&parent);
    parent.AddOnChange(Record(log, "p"));
    EXPECT_EQ(log, (std::vector<std::string>{"p-"}));  // told the state at once
    a.ChangeNotify(true);
    b.ChangeNotify(true);
    // The parent's count goes 1, 2 and now back to 1, so it stays lit and its callback is not run
    // again.
    a.ChangeNotify(false);
    EXPECT_TRUE(parent.IsNotify());
    b.ChangeNotify(false);
    b.ChangeNotify(false);  // unchanged: no callback
    EXPECT_FALSE(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"p-", "p+", "p-"}));
}

TEST(NotifyMarkTest, ChainLightsFromALeafTopFirst) {
    std::vector<std::string> log;
    NotifyMark top, middle, leaf;
    middle.SetParentNotify(&top);
    leaf.SetParentNotify(&middle);
    leaf.AddOnChange(Record(log, "leaf"));
    middle.AddOnChange(Record(log, "middle"));
    top.AddOnChange(Record(log, "top"));
    // Adding a callback reports the current state at once; those three entries are dropped here.
    log.clear();
    leaf.ChangeNotify(true);
    EXPECT_EQ(log, (std::vector<std::string>{"top+", "middle+", "leaf+"}));
}

TEST(NotifyMarkTest, MovingAndResettingTakeTheContributionAlong) {
    std::vector<std::string> log;
    NotifyMark first, second, mark, quiet;
    mark.SetParentNotify(&first);
    mark.ChangeNotify(true);
    quiet.SetParentNotify(&first);
    EXPECT_TRUE(first.IsNotify());
    mark.SetParentNotify(&second);
    EXPECT_FALSE(first.IsNotify());
    EXPECT_TRUE(second.IsNotify());
    // An unlit mark adds nothing to the count, so moving it must not change either parent's
    // number.
    quiet.SetParentNotify(&second);
    EXPECT_EQ(first.SubNotifyCount(), 0);
    EXPECT_EQ(second.SubNotifyCount(), 1);

    mark.AddOnChange(Record(log, "m"));
    // The lit mark tells its callbacks it went off before it drops them, which gives the "m-"
    // below.
    mark.Reset();
    EXPECT_FALSE(second.IsNotify());
    EXPECT_EQ(mark.ParentMark(), nullptr);
    mark.ChangeNotify(true);  // callbacks are gone
    EXPECT_EQ(log, (std::vector<std::string>{"m+", "m-"}));
    EXPECT_FALSE(second.IsNotify());
}

TEST(NotifyMarkTest, ADestroyedMarkLeavesNoDanglingLinks) {
    NotifyMark parent;
    {
        NotifyMark child;
        child.SetParentNotify(&parent);
        child.ChangeNotify(true);
        EXPECT_TRUE(parent.IsNotify());
    }
    EXPECT_FALSE(parent.IsNotify());
    NotifyMark orphan;
    {
        NotifyMark gone;
        orphan.SetParentNotify(&gone);
    }
    EXPECT_EQ(orphan.ParentMark(), nullptr);
    // The parent is gone; a link that was still held would be followed into freed memory here.
    orphan.ChangeNotify(true);
}
