// The animation members of the builder's sources: curves given by their
// keys, and clip events in time order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "DataBuilderTestSupport.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Tools/DataBuilder/AnimationSources.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/TextValue.h"

using namespace databuilder_test;

namespace {

TextValue ParseClipText(const std::string& text) { return ParseTextDocument(text, "clip.json"); }

TypeTree TreeNode(const char* type, const char* name) {
    TypeTree node;
    node.m_Type = type;
    node.m_Name = name;
    return node;
}

// The type-tree shape of an AnimationCurve of keys of `valueType`.
TypeTree CurveNode(const char* valueType) {
    TypeTree key = TreeNode("Keyframe", "data");
    key.m_Children = {TreeNode("float", "time"), TreeNode(valueType, "value"), TreeNode(valueType, "inSlope"),
                      TreeNode(valueType, "outSlope")};
    TypeTree array = TreeNode("Array", "Array");
    array.m_IsArray = true;
    array.m_Children = {TreeNode("int", "size"), key};
    TypeTree vector = TreeNode("vector", "m_Curve");
    vector.m_Children = {array};
    TypeTree curve = TreeNode("AnimationCurve", "curve");
    curve.m_Children = {vector, TreeNode("int", "m_PreInfinity"), TreeNode("int", "m_PostInfinity")};
    return curve;
}

double KeyComponent(const TextValue& v, size_t i) { return v.kind == TextValue::Kind::Array ? v.elements[i].real : v.real; }

const TextValue& KeyAt(const TextValue& full, size_t i) { return full.Find("m_Curve")->elements[i]; }

}  // namespace

TEST(AnimationSources, KeysGetTheSlopesOfTheirTangentMode) {
    struct Case {
        const char* tangents;
        double in[3], out[3];
    } cases[] = {
        // keys (0, 0), (1, 2), (3, 0)
        {"smooth", {0, 0, 0}, {0, 0, 0}},  // the middle key's neighbours are level
        {"linear", {2, 2, -1}, {2, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tangents);
        TextValue full;
        ASSERT_TRUE(ExpandAnimationShortForm(
            CurveNode("float"),
            ParseClipText(std::string("{\"$keys\": [[0, 0], [1, 2], [3, 0]], \"tangents\": \"") + c.tangents + "\"}"),
            "clip.json", full));
        ASSERT_EQ(full.Find("m_Curve")->elements.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(KeyAt(full, i).Find("inSlope")->real, c.in[i]) << i;
            EXPECT_DOUBLE_EQ(KeyAt(full, i).Find("outSlope")->real, c.out[i]) << i;
        }
        EXPECT_EQ(full.Find("m_PostInfinity")->integer, 2);
    }
    // Smooth through unequal neighbours; steps hold the left key.
    TextValue full;
    ASSERT_TRUE(ExpandAnimationShortForm(CurveNode("Vector3f"),
                                         ParseClipText("{\"$keys\": [[0, [0, 0, 0]], [1, [1, 2, 3]], [2, [4, 4, 4]]]}"),
                                         "clip.json", full));
    EXPECT_DOUBLE_EQ(KeyComponent(*KeyAt(full, 1).Find("outSlope"), 0), 2.0);
    EXPECT_DOUBLE_EQ(KeyComponent(*KeyAt(full, 1).Find("inSlope"), 2), 2.0);
    ASSERT_TRUE(ExpandAnimationShortForm(CurveNode("float"), ParseClipText("{\"$keys\": [[0, 1], [1, 2]], \"tangents\": \"step\"}"),
                                         "clip.json", full));
    EXPECT_EQ(KeyAt(full, 0).Find("outSlope")->real, std::numeric_limits<double>::infinity());
}

TEST(AnimationSources, EulerKeysBecomeQuaternionsOnOneHemisphere) {
    TextValue full;
    ASSERT_TRUE(ExpandAnimationShortForm(
        CurveNode("Quaternionf"),
        ParseClipText("{\"$keys\": [[0, {\"euler\": [0, 0, -40]}], [0.5, {\"euler\": [0, 0, 40]}], [1, [0, 0, 0, -1]]]}"),
        "clip.json", full));
    const double half = 20.0 * 3.14159265358979 / 180.0;
    const TextValue& first = *KeyAt(full, 0).Find("value");
    EXPECT_NEAR(KeyComponent(first, 2), -std::sin(half), 1e-6);
    EXPECT_NEAR(KeyComponent(first, 3), std::cos(half), 1e-6);
    EXPECT_NEAR(KeyComponent(*KeyAt(full, 1).Find("value"), 2), std::sin(half), 1e-6);
    // (0, 0, 0, -1) follows its neighbour as (0, 0, 0, 1).
    EXPECT_NEAR(KeyComponent(*KeyAt(full, 2).Find("value"), 3), 1.0, 1e-9);
}

TEST(AnimationSources, OtherValuesPassAndMalformedKeysFail) {
    TextValue full;
    EXPECT_FALSE(ExpandAnimationShortForm(CurveNode("float"), ParseClipText("{\"m_Curve\": []}"), "clip.json", full));
    EXPECT_FALSE(ExpandAnimationShortForm(TreeNode("float", "x"), ParseClipText("{\"$keys\": []}"), "clip.json", full));
    const char* bad[] = {
        "{\"$keys\": [[1, 0], [0, 1]]}",              // times out of order
        "{\"$keys\": [[0, 0]], \"tangents\": \"curly\"}",
        "{\"$keys\": [[0, [1, 2]]]}",                  // a float curve takes numbers
        "{\"$keys\": []}",
        "{\"$keys\": [[0, 1]], \"extra\": 1}",
    };
    for (const char* text : bad) EXPECT_THROW(ExpandAnimationShortForm(CurveNode("float"), ParseClipText(text), "clip.json", full), BuildError) << text;
    EXPECT_THROW(ExpandAnimationShortForm(CurveNode("Quaternionf"), ParseClipText("{\"$keys\": [[0, {\"euler\": [1, 2]}]]}"),
                                          "clip.json", full),
                 BuildError);
}

// A clip of the builder's sources: the "$keys" curve builds, and events out
// of time order fail at their line.
TEST(AnimationSources, ClipsBuildAndUnsortedEventsAreRefused) {
    const std::string clip =
        "{\"class\": \"AnimationClip\", \"fields\": {\"m_Name\": \"Nod\",\n"
        "  \"m_PositionCurves\": [{\"path\": \"\", \"curve\": {\"$keys\": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}}],\n"
        "  \"m_Events\": [{\"time\": 0.5, \"functionName\": \"A\"},\n"
        "               {\"time\": EVENT, \"functionName\": \"B\"}]}}";
    auto level = [&](const std::string& second) {
        std::string text = clip;
        text.replace(text.find("EVENT"), 5, second);
        return "{\"file\": \"level0\", \"objects\": [\n" + text + "\n]}\n";
    };
    {
        TempFolder folder("clip-ok");
        WriteSources(folder, {{"level0.json", level("0.75")}});
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(result.status, 0) << result.output;
    }
    {
        TempFolder folder("clip-unsorted");
        WriteSources(folder, {{"level0.json", level("0.25")}});
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find("level0.json:5: animation events must be sorted by time"), std::string::npos)
            << result.output;
    }
}

// "$compress": true stores a clip's rotations compressed; the member takes a
// boolean and does not go with "m_Compressed".
TEST(AnimationSources, CompressedClipsBuildAndTheirMemberIsChecked) {
    struct Case {
        const char* member;
        const char* error;  // null: builds
    } cases[] = {
        {"\"$compress\": true", nullptr},
        {"\"$compress\": 1", "level0.json:3: \"$compress\" takes true or false"},
        {"\"$compress\": true, \"m_Compressed\": true",
         "level0.json:3: a clip gives \"$compress\" or \"m_Compressed\", not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string level =
            "{\"file\": \"level0\", \"objects\": [\n"
            "{\"class\": \"AnimationClip\", \"fields\": {\"m_Name\": \"Turn\",\n" +
            std::string(c.member) +
            ",\n"
            "  \"m_RotationCurves\": [{\"path\": \"\", \"curve\": {\"$keys\": [[0, {\"euler\": [0, 0, 0]}],\n"
            "      [0.5, {\"euler\": [0, 90, 0]}], [1, {\"euler\": [0, 180, 0]}]]}}]}}\n]}\n";
        TempFolder folder("clip-compress");
        WriteSources(folder, {{"level0.json", level}});
        const RunResult result = RunBuilder(folder.Path(), folder.Path() / "out");
        if (!c.error) {
            EXPECT_EQ(result.status, 0) << result.output;
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.output.find(c.error), std::string::npos) << result.output;
        }
    }
}
