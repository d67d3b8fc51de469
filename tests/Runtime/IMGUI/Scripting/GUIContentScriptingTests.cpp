// The shared script helpers the GUI classes use, the GUI content's shared
// instances, and the runtime's registry of shared script objects.
#include <cmath>
#include <limits>

#include "ScriptAPI/Color32.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Ray.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using OrvanEngine::Color;
using OrvanEngine::Color32;
using OrvanEngine::GUIContent;
using OrvanEngine::Mathf;

TEST(GUIScriptHelpers, ColourBytesAndClampsFollowTheScriptRules) {
    const Color32 packed(Color(1.2f, -0.1f, 0.5f, 1.f));
    EXPECT_EQ(packed.Packed(), 0xFF7F00FFu);
    EXPECT_EQ(Color32(Color(std::nanf(""), 0.999f, 0.f, 0.f)).Packed(), 0x0000FE00u);

    struct Case {
        float value, min, max, expected;
    };
    // The lower bound is tested first, so it wins when max < min.
    for (const Case& c : {Case{5, 10, 0, 10}, Case{-1, 0, 1, 0}, Case{2, 0, 1, 1}, Case{0.5f, 0, 1, 0.5f}})
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;
    EXPECT_TRUE(std::isnan(Mathf::Clamp(std::nanf(""), 0.f, 1.f)));
    EXPECT_TRUE(std::isnan(Mathf::Lerp(0.f, 1.f, std::nanf(""))));
    EXPECT_EQ(Mathf::Lerp(2.f, 4.f, 3.f), 4.f);

    const OrvanEngine::Ray shortRay({0, 0, 0}, {1e-6f, 0, 0});
    EXPECT_EQ(shortRay.direction.x, 0.f);
    const OrvanEngine::Ray upRay({0, 0, 0}, {0, 2, 0});
    EXPECT_EQ(upRay.direction.y, 1.f);
}

class GUIContentScripting : public guiscripttest::GUIScriptFixture {};

TEST_F(GUIContentScripting, TempReusesOneContentAndTheCacheClearsToNull) {
    sr::Ref<GUIContent> first = GUIContent::Temp(sr::Str("one"));
    sr::Ref<GUIContent> second = GUIContent::Temp(sr::Str("two"));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(sr::ToUtf8(first->get_text().get()), "two");
    EXPECT_EQ(sr::ToUtf8(first->get_tooltip().get()), "");

    // The image form has a scratch content of its own.
    sr::Ref<GUIContent> image = GUIContent::Temp(sr::Ref<OrvanEngine::Texture>());
    EXPECT_NE(image.get(), first.get());

    GUIContent::ClearStaticCache();
    EXPECT_EQ(first->get_text().get(), nullptr);
    ASSERT_NE(GUIContent::get_none()->get_text().get(), nullptr);
    EXPECT_EQ(sr::ToUtf8(GUIContent::get_none()->get_text().get()), "");
    EXPECT_EQ(GUIContent::get_none().get(), GUIContent::get_none().get());
}

TEST_F(GUIContentScripting, ConstructorsFillEmptyStringsAndCopyTheirSource) {
    sr::Ref<GUIContent> blank = sr::New<GUIContent>();
    EXPECT_EQ(sr::ToUtf8(blank->get_text().get()), "");
    EXPECT_EQ(sr::ToUtf8(blank->get_tooltip().get()), "");
    EXPECT_EQ(GUIContent::Create(nullptr)->get_text().get(), nullptr);

    sr::Ref<GUIContent> source = GUIContent::Create(sr::Str("a"), nullptr, sr::Str("tip"));
    sr::Ref<GUIContent> copy = GUIContent::Copy(source);
    copy->set_text(sr::Str("b"));
    EXPECT_EQ(sr::ToUtf8(source->get_text().get()), "a");
    EXPECT_EQ(copy->get_tooltip().get(), source->get_tooltip().get());
    EXPECT_EQ(scriptingtest::Thrown([] { GUIContent::Copy(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(GUIContentScripting, SharedStaticsAreReleasedByTheRegistryAndMadeAgain) {
    sr::Ref<GUIContent> none = GUIContent::get_none();
    const size_t liveBefore = sr::LiveObjectCount();
    EXPECT_GT(sr::SharedStaticLiveCount(), 0);
    none = nullptr;

    sr::ClearSharedStatics();
    sr::GCCollect();
    EXPECT_EQ(sr::SharedStaticLiveCount(), 0);
    EXPECT_LT(sr::LiveObjectCount(), liveBefore);
    // The next use makes the shared contents anew.
    EXPECT_EQ(sr::ToUtf8(GUIContent::get_none()->get_text().get()), "");
    EXPECT_EQ(GUIContent::Temp(sr::Str("x")).get(), GUIContent::Temp(sr::Str("y")).get());
}

}  // namespace
