// Callback entries: named methods only through the kit's registry, bound arguments, list runs that
// survive callbacks changing the list, and property references.
#include "tests/ui/tween/TweenFixture.h"
#include "ui/tween/PropertyReference.h"

using GameUI::EventDelegate;
using GameUI::EventDelegateList;
using GameUI::PropertyReference;
using TweenTests::DelegateProbe;
using TweenTests::DerivedProbe;
using Engine::Value;

namespace {

// Checks callback entries and property references against a probe component that is built anew for
// the test. An entry names a target and a method, or wraps a plain callable, and runs by itself or
// through a list. Results are read from the probe's counters, its recorded arguments, the trace
// and the captured log. The expected numbers build up step by step inside a test, so inserting a
// run in the middle shifts the counts after it.
class EventDelegateTest : public UITest {
protected:
    // The base set-up comes first, then the object. The probe starts with calls 0, count 3 and
    // speed 2.5, and the expected values below rest on those defaults.
    void SetUp() override {
        UITest::SetUp();
        go_ = Engine::GameObject::Create("Probe");
        probe_ = go_->AddComponent<DelegateProbe>();
    }
    // Lists hold entries by shared pointer, so this returns one. The entry belongs to no list
    // until a test adds it.
    static std::shared_ptr<EventDelegate> Named(Engine::Component* c, const std::string& m, bool oneShot = false) {
        auto d = std::make_shared<EventDelegate>(c, m);
        d->oneShot = oneShot;
        return d;
    }
    // Plain pointers that own nothing. Once a test destroys go_, probe_ dangles too, so checks
    // after that point go through the entries.
    Engine::GameObject* go_ = nullptr;
    DelegateProbe* probe_ = nullptr;
};

}  // namespace

// A resource may name any method; only those registered for callback entries are ever called.
TEST_F(EventDelegateTest, NamedEntriesReachOnlyRegisteredMethods) {
    Engine::LogCapture log;
    EventDelegate ok(probe_, "OnFinish");
    EXPECT_TRUE(ok.Execute());
    EXPECT_EQ(probe_->calls, 1);

    // Hidden is reflected as a message handler but not registered with DelegateMethods, so the
    // lookup by name fails.
    EventDelegate hidden(probe_, "Hidden");
    EXPECT_FALSE(hidden.Execute());
    // The second run finds the failure remembered: it returns false again without logging a second
    // error.
    EXPECT_FALSE(hidden.Execute());
    EXPECT_EQ(probe_->calls, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "logged once per resolution";
    EXPECT_TRUE(log.Contains("Could not find method 'Hidden' on Tests.DelegateProbe", Engine::LogLevel::Error));
    EXPECT_TRUE(hidden.isValid()) << "an unresolvable entry stays valid and stays in its list";

    // Takes calls from 1 to 2, which shows that the method itself works and that only the entry's
    // lookup refused it.
    go_->SendMessage("Hidden");  // the message registry is another door, not this one
    EXPECT_EQ(probe_->calls, 2);

    hidden.SetMethodName("OnFinish");  // a change resolves again
    EXPECT_TRUE(hidden.Execute());
    EXPECT_EQ(probe_->calls, 3);

    // Destroyed target: nothing to run, and no call into freed memory.
    Engine::DestroyImmediate(go_);
    // This entry has already resolved and run, so the target must be tested at the run and not
    // just when the name is looked up.
    EXPECT_FALSE(ok.Execute());
    EXPECT_FALSE(ok.isValid());
}

TEST_F(EventDelegateTest, SearchWalksBaseKindsAndPassesOverAmbiguousNames) {
    DerivedProbe* d = Engine::GameObject::Create("D")->AddComponent<DerivedProbe>();
    // OnFinish is registered for DelegateProbe alone, so the search has to climb from DerivedProbe
    // to its base.
    EventDelegate finish(d, "OnFinish");
    EXPECT_TRUE(finish.Execute());
    EXPECT_EQ(d->calls, 1);

    // DerivedProbe registers Over for float and for int, which is ambiguous. The search passes on
    // to the base, whose single Over takes an int.
    EventDelegate over(d, "Over");
    ASSERT_EQ(over.parameters().size(), 1u);
    EXPECT_EQ(over.parameters()[0]->expectedType, "int");
    // The inherited count is an int and fits the parameter. Without a binding there would be no
    // int to pass.
    over.parameters()[0]->obj = d;
    over.parameters()[0]->field = "count";
    EXPECT_TRUE(over.Execute());
    // The two overloads leave different notes, so the last one tells which was called.
    EXPECT_EQ(Trace().back(), "Over(int)");
}

TEST_F(EventDelegateTest, MethodWithAResultIsLoggedOnceAndStillCalled) {
    Engine::LogCapture log;
    EventDelegate e(probe_, "Answer");
    // True reports that the call was made; the 42 that Answer returns does not come through here.
    EXPECT_TRUE(e.Execute());
    EXPECT_TRUE(e.Execute());
    EXPECT_EQ(probe_->calls, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Tests.DelegateProbe.Answer must have a 'void' return type."));
}

TEST_F(EventDelegateTest, BoundArgumentsComeFromFieldsAndMisfitsAreLoggedAtEveryCall) {
    Engine::LogCapture log;
    auto* other = Engine::GameObject::Create("Other")->AddComponent<DelegateProbe>();
    other->label = "abc";
    auto take = Named(probe_, "Take");
    // Asking for the parameters resolves the method before any run, so the slots and their
    // expected types exist and can be filled.
    const auto& params = take->parameters();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0]->expectedType, "int");
    EXPECT_EQ(params[1]->expectedType, "string");
    // The two arguments come from different objects: count 3 from the target and label "abc" from
    // the other probe, which Take joins to "3abc".
    params[0]->obj = probe_;
    params[0]->field = "count";
    params[1]->obj = other;
    params[1]->field = "label";
    EXPECT_TRUE(take->Execute());
    EXPECT_EQ(probe_->seen, std::vector<std::string>{"3abc"});

    // A float where an int is expected: no call, an error naming both sides, and the list goes on.
    auto misfit = Named(probe_, "Take");
    misfit->parameters()[0]->obj = probe_;
    // speed is a float. PropertyReference would round it to an int, but a bound argument is not
    // converted.
    misfit->parameters()[0]->field = "speed";
    misfit->parameters()[1]->obj = other;
    misfit->parameters()[1]->field = "label";
    // The misfit stands first, so OnFinish can run only if the list goes on after a failed call.
    EventDelegateList list{misfit, Named(probe_, "OnFinish")};
    EventDelegate::Execute(&list);
    EventDelegate::Execute(&list);
    EXPECT_EQ(probe_->seen.size(), 1u);
    EXPECT_EQ(probe_->calls, 2);
    // Unlike a failed lookup, which is logged once, a misfit is reported at both runs. Take is
    // never reached, so seen keeps its one line.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    // The Received line names the types of the bound objects, not those of the fields read from
    // them.
    EXPECT_TRUE(log.Contains("Error calling Tests.DelegateProbe.Take: argument 1 does not fit its parameter\n"
                             "  Expected: int, string\n  Received: Tests.DelegateProbe, Tests.DelegateProbe\n"));

    // A binding without a field passes its object; without an object, none.
    EventDelegate::Parameter whole(other, "");
    EXPECT_EQ(whole.value().object, other);
    EXPECT_EQ(EventDelegate::Parameter().value().kind, Value::Kind::Null);
    EXPECT_EQ(EventDelegate::Parameter().type(), "void");
}

TEST_F(EventDelegateTest, ListRunDropsOneShotsAndSurvivesEntriesThatChangeTheList) {
    int a = 0, b = 0, c = 0;
    EventDelegateList list;
    // One-shots stand on both sides of a lasting entry, so dropping one during the run must not
    // skip its neighbour. The first run gives 1, 1, 1 and leaves b alone; the second raises b to
    // 2.
    EventDelegate::Add(&list, [&] { ++a; }, true);
    EventDelegate::Add(&list, [&] { ++b; });
    EventDelegate::Add(&list, [&] { ++c; }, true);
    EventDelegate::Execute(&list);
    EventDelegate::Execute(&list);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(list.size(), 1u);

    // An entry that removes itself does not make the next one be skipped.
    EventDelegateList self;
    std::shared_ptr<EventDelegate> first;
    // The lambda captures first by reference because it is assigned only when Add returns. That is
    // in time, since the body runs later, in Execute.
    first = EventDelegate::Add(&self, [&] { EventDelegate::Remove(&self, first); });
    EventDelegate::Add(&self, [&] { ++c; });
    EventDelegate::Execute(&self);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(self.size(), 1u);

    // One that empties the list ends the run.
    EventDelegateList cleared;
    // Clearing drops the list's own hold on the entry while that entry is still running.
    EventDelegate::Add(&cleared, [&] { cleared.clear(); });
    EventDelegate::Add(&cleared, [&] { ++c; });
    EventDelegate::Execute(&cleared);
    // Still 2 from the run before, so the second entry was not reached.
    EXPECT_EQ(c, 2);
    EventDelegate::Execute(nullptr);  // an absent list does nothing
}

TEST_F(EventDelegateTest, AddKeepsOneOfEachAndCopiesNamedEntriesSharingTheirBindings) {
    EventDelegateList list;
    EventDelegate::Callback raw([] {});
    // The same Callback object added twice gives one entry, and the second Add hands back the
    // first.
    auto r1 = EventDelegate::Add(&list, raw);
    auto r2 = EventDelegate::Add(&list, raw);
    EXPECT_EQ(r1, r2);

    auto ev = Named(probe_, "Take");
    ev->parameters()[0]->obj = probe_;
    EventDelegate::Add(&list, ev);
    // Bindings play no part in the comparison: this entry has none set, yet it counts as a
    // duplicate. The list holds the plain callable and one Take.
    EventDelegate::Add(&list, Named(probe_, "Take"));  // same target and method
    ASSERT_EQ(list.size(), 2u);
    const auto copy = list[1];
    EXPECT_NE(copy, ev);
    // Clears the target of the original only; the entry in the list is a separate object.
    ev->SetTarget(nullptr);
    EXPECT_EQ(copy->target(), probe_) << "the copy keeps its own target";
    EXPECT_EQ(copy->parameters().size(), 2u);
}

TEST_F(EventDelegateTest, CopiesShareTheParameterObjects) {
    EventDelegateList list;
    auto ev = Named(probe_, "Take");
    // Taken before the entry is added, so that the pointer can be compared with the one in the
    // list's copy.
    const auto bound = ev->parameters()[0];
    EventDelegate::Add(&list, ev);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0]->parameters().size(), 2u);
    EXPECT_EQ(list[0]->parameters()[0], bound);
    // Bound after the copy was made and still seen through it, because both entries point to one
    // parameter object. A later change to either binding therefore reaches both.
    bound->obj = probe_;
    bound->field = "count";
    EXPECT_EQ(list[0]->parameters()[0]->value().i, 3);
}

TEST_F(EventDelegateTest, EqualityRemovalTextsAndAbsentLists) {
    Engine::LogCapture log;
    EventDelegateList list;
    // Pushed directly, so that an invalid entry stands ahead of the valid one.
    list.push_back(std::make_shared<EventDelegate>());  // empty, so invalid
    EventDelegate::Add(&list, Named(probe_, "OnFinish"));
    // The cast picks the overload of Equals. A null entry equals an invalid one and differs from a
    // valid one.
    EXPECT_TRUE(list[0]->Equals(static_cast<const EventDelegate*>(nullptr)));
    EXPECT_FALSE(list[1]->Equals(static_cast<const EventDelegate*>(nullptr)));
    EXPECT_TRUE(EventDelegate::Remove(&list, std::shared_ptr<EventDelegate>()));  // the first invalid one
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->methodName(), "OnFinish");
    EXPECT_TRUE(EventDelegate::IsValid(&list));
    EXPECT_FALSE(EventDelegate::IsValid(nullptr));

    // Texts use the short class name, while log messages use the full Tests.DelegateProbe.
    EXPECT_EQ(list[0]->ToString(), "DelegateProbe/OnFinish");
    EXPECT_EQ(EventDelegate([] {}).ToString(), "[delegate]");
    EXPECT_EQ(EventDelegate().ToString(), "");
    EXPECT_EQ(EventDelegate(probe_, "").ToString(), "DelegateProbe/[delegate]");

    EXPECT_EQ(EventDelegate::Add(nullptr, [] {}), nullptr);
    EventDelegate::Add(nullptr, Named(probe_, "OnFinish"));
    // One warning for the callable and one for the entry, both given to a null list.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Attempting to add a callback to a list that's null"));

    // A named callable turns into a named entry; it equals entries naming the same method.
    auto named = EventDelegate::Callback::Named(probe_, "OnFinish");
    EXPECT_TRUE(list[0]->Equals(named));
    EXPECT_TRUE(EventDelegate::Remove(&list, named));
    EXPECT_TRUE(list.empty());
    // The list was emptied just above, so the entry returned here is built from the callable. It
    // keeps the target and name and is not a raw delegate.
    auto set = EventDelegate::Set(&list, named);
    EXPECT_FALSE(set->isRawDelegate());
    EXPECT_EQ(set->ToString(), "DelegateProbe/OnFinish");
    EXPECT_EQ(EventDelegate::Set(nullptr, named), nullptr);
}

// Two different plain callables are different entries, so removing one never removes the other.
TEST_F(EventDelegateTest, RemovingOnePlainCallbackLeavesTheOthers) {
    int a = 0, b = 0;
    EventDelegateList list;
    auto ea = EventDelegate::Add(&list, [&] { ++a; });
    auto eb = EventDelegate::Add(&list, [&] { ++b; });
    EXPECT_FALSE(ea->Equals(eb.get()));
    // If plain callables compared equal by kind, this would take out the first entry and a would
    // stay 0.
    EXPECT_TRUE(EventDelegate::Remove(&list, eb));
    EventDelegate::Execute(&list);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(EventDelegateTest, MemberCallbacksStopWithTheirComponent) {
    EventDelegateList list;
    // The two callbacks are built separately but compare by component and member, so the second is
    // not added.
    EventDelegate::Add(&list, EventDelegate::Callback(probe_, &DelegateProbe::OnFinish));
    EventDelegate::Add(&list, EventDelegate::Callback(probe_, &DelegateProbe::OnFinish));
    EXPECT_EQ(list.size(), 1u) << "the same member of the same component";
    EventDelegate::Execute(&list);
    EXPECT_EQ(probe_->calls, 1);
    // Checked before the object is destroyed, so the false results below come from its
    // destruction.
    EXPECT_TRUE(list[0]->isEnabled());
    Engine::DestroyImmediate(go_);
    EXPECT_FALSE(list[0]->isValid());
    EXPECT_FALSE(list[0]->isEnabled());
    EventDelegate::Execute(&list);  // nothing runs
}

TEST_F(EventDelegateTest, EnabledFollowsTheTarget) {
    EventDelegate e(probe_, "OnFinish");
    EXPECT_TRUE(e.isEnabled());
    // The entry asks its target each time, so disabling the component shows at once without
    // touching the entry.
    probe_->SetEnabled(false);
    EXPECT_FALSE(e.isEnabled());
    EXPECT_FALSE(EventDelegate().isEnabled());
}

// ----- property references -----

TEST_F(EventDelegateTest, PropertyReferenceReadsWritesAndConverts) {
    Engine::LogCapture log;
    PropertyReference count(probe_, "count");
    EXPECT_EQ(count.GetPropertyType(), Value::Kind::Int);
    EXPECT_EQ(count.Get().i, 3);
    // Text is parsed on the way into the int field, and the new value is read back from the
    // component itself.
    EXPECT_TRUE(count.Set(Value("12")));
    EXPECT_EQ(probe_->count, 12);
    EXPECT_TRUE(count.Set(Value(2.5)));
    EXPECT_EQ(probe_->count, 2);  // halves to even
    EXPECT_FALSE(count.Set(Value("twelve")));
    EXPECT_TRUE(log.Contains("Unable to convert string to int", Engine::LogLevel::Error));
    EXPECT_FALSE(count.Set(Value())) << "a number has no none";

    PropertyReference label(probe_, "label");
    EXPECT_TRUE(label.Set(Value(7)));
    EXPECT_EQ(probe_->label, "7");

    // An unknown name gives a Null kind, a Null value and a refused write rather than a failure.
    PropertyReference missing(probe_, "nothing");
    EXPECT_EQ(missing.GetPropertyType(), Value::Kind::Null);
    EXPECT_EQ(missing.Get().kind, Value::Kind::Null);
    EXPECT_FALSE(missing.Set(Value(1)));

    EXPECT_EQ(count.ToString(), "DelegateProbe.count");
    EXPECT_EQ(PropertyReference::ToString(probe_, ""), "DelegateProbe.[property]");
    EXPECT_EQ(PropertyReference().ToString(), "");
    EXPECT_TRUE(PropertyReference().Equals(nullptr));
    // Equality goes by target and name, so a separately built reference matches.
    PropertyReference same(probe_, "count");
    EXPECT_TRUE(count.Equals(&same));
    EXPECT_FALSE(count.Equals(&label));
    EXPECT_TRUE(count.isEnabled());
    probe_->SetEnabled(false);
    EXPECT_FALSE(count.isEnabled());
}

TEST(PropertyReferenceConvert, Rules) {
    using K = Value::Kind;
    // For rows that must fail, out is left empty and never compared.
    struct Row {
        Value in;
        K to;
        bool ok;
        Value out;
    };
    // Text must be a whole number to become an int, though spaces around it are allowed; "1.5"
    // fails while the float 2.5 is rounded. Ties go to the even side: 2.5 gives 2 and 3.5 gives 4.
    const Row rows[] = {
        {Value("12"), K::Int, true, Value(12)},
        {Value(" -4 "), K::Int, true, Value(-4)},
        {Value("1.5"), K::Int, false, {}},
        {Value(2.5), K::Int, true, Value(2)},
        {Value(3.5), K::Int, true, Value(4)},
        {Value("abc"), K::Float, false, {}},
        {Value("0.25"), K::Float, true, Value(0.25)},
        {Value(3), K::Float, false, {}},  // only text becomes a float
        {Value(true), K::Int, false, {}},
        {Value(3), K::String, true, Value("3")},
        {Value(), K::String, true, Value("null")},
        {Value(), K::Int, false, {}},
        {Value(5), K::Int, true, Value(5)},
    };
    for (const Row& r : rows) {
        // Convert changes its argument in place, so it works on a copy and the row stays intact.
        Value v = r.in;
        EXPECT_EQ(PropertyReference::Convert(v, r.in.kind, r.to), r.ok) << r.in.s << " " << r.in.i;
        if (!r.ok) continue;
        EXPECT_EQ(v.kind, r.out.kind);
        // The number and text members are compared whatever the kind, so a conversion must leave
        // the unused ones as a freshly built Value has them.
        EXPECT_EQ(v.i, r.out.i);
        EXPECT_DOUBLE_EQ(v.f, r.out.f);
        EXPECT_EQ(v.s, r.out.s);
    }
    // Kinds alone can be asked about too. With a value, the answer also depends on its content,
    // here text that parses as a whole number.
    EXPECT_TRUE(PropertyReference::Convert(K::Int, K::String));
    EXPECT_FALSE(PropertyReference::Convert(K::Int, K::Float));
    EXPECT_TRUE(PropertyReference::Convert(Value("9"), K::Int));
}
