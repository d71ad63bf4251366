/*
 * Checks how FieldTraits turns parsed JSON into typed fields and which values it refuses. Read
 * parses a one-element array, takes its element out and passes it to the trait for the target's
 * type, with a context in which object lookups fail.
 */
#include "engine/core/Fields.h"
#include "engine/resources/TemplateReader.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Both lookups miss, so a ref that names an object has to be refused, while null still reads as an
// empty ref.
struct NoFile final : FieldContext {
    GameObject* FindObject(std::string_view) override { return nullptr; }
    GameObject* LoadTemplate(std::string_view) override { return nullptr; }
};

Value Json(const char* text) {
    Value v;
    std::string error;
    EXPECT_TRUE(detail::ParseJsonText(text, v, error)) << error;
    return v.items.at(0);  // texts are wrapped in [] so any value can be written
}

template <class T>
bool Read(const char* json, T& out) {
    NoFile ctx;
    return FieldTraits<T>::Read(Json(json), out, ctx);
}

enum class Mode { A = 0, B = 3 };

}  // namespace

TEST(Fields, ValuesFromFilesConvertOrAreRefused) {
    float f = 0;
    EXPECT_TRUE(Read("[2]", f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_FALSE(Read("[\"2\"]", f)) << "text is not a number";
    bool b = false;
    EXPECT_TRUE(Read("[1]", b));
    EXPECT_TRUE(b);
    Mode m = Mode::A;
    // An enum is read by its underlying value, not its position: 3 gives B, though B is the second
    // entry.
    EXPECT_TRUE(Read("[3]", m));
    EXPECT_EQ(m, Mode::B);
    std::string s;
    EXPECT_FALSE(Read("[5]", s));

    Vector3 v;
    EXPECT_TRUE(Read("[[1, 2, 3]]", v));
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_TRUE(Read("[{\"x\": 4, \"y\": 5, \"z\": 6}]", v));
    EXPECT_EQ(v.x, 4.0f);
    EXPECT_FALSE(Read("[[1, 2]]", v));

    Quaternion q;
    EXPECT_TRUE(Read("[[0, 90, 0]]", q));
    EXPECT_TRUE(q == Quaternion::Euler(0, 90, 0));
    // Three numbers are Euler angles in degrees, four are x, y, z, w. This one has length 2, so w
    // comes out as 2 / 2 = 1.
    EXPECT_TRUE(Read("[[0, 0, 0, 2]]", q));
    EXPECT_FLOAT_EQ(q.w, 1.0f) << "x, y, z, w are normalised";

    Color c;
    EXPECT_TRUE(Read("[[1, 0.5, 0]]", c));
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_TRUE(Read("[[1, 0.5, 0, 0.25]]", c));
    EXPECT_EQ(c.a, 0.25f);

    AnimationCurve curve;
    EXPECT_TRUE(Read("[[[0, 0], [1, 10, 0, 0]]]", curve));
    EXPECT_EQ(curve.keys().size(), 2u);
    EXPECT_NEAR(curve.Evaluate(1.0f), 10.0f, 1e-5f);

    // The 9 would show a half-done read: 1 converts before "x" fails.
    std::vector<int> list{9};
    EXPECT_FALSE(Read("[[1, \"x\"]]", list));
    EXPECT_EQ(list, std::vector<int>{9}) << "a refused list leaves the field as it was";
    EXPECT_TRUE(Read("[[1, 2]]", list));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));

    Ref<GameObject> r;
    EXPECT_FALSE(Read("[{\"ref\": \"nowhere\"}]", r));
    EXPECT_TRUE(Read("[null]", r));
}
