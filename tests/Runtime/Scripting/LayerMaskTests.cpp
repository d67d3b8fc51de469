// LayerMask from script over the engine's own bodies and the tag manager's
// layers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "Platform/ScriptRuntime/Exception.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "ScriptAPI/LayerMask.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

using OrvanEngine::LayerMask;

namespace {

sr::Ref<sr::Array<sr::Ref<System::String>>> Names(std::initializer_list<std::u16string_view> names) {
    auto array = sr::Array<sr::Ref<System::String>>::New(int32_t(names.size()));
    int32_t i = 0;
    for (std::u16string_view name : names) (*array)[i++] = System::String::New(name);
    return array;
}

class LayerMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTagsAndLayers();
        RegisterDefaultLayer(8, "Hero");
        RegisterDefaultLayer(9, "Enemy");
    }
    void TearDown() override { ResetTagsAndLayers(); }
};

TEST_F(LayerMaskTest, NamesAndNumbersComeFromTheTagManager) {
    EXPECT_EQ(LayerMask::NameToLayer(System::String::New(u"Hero")), 8);
    EXPECT_EQ(LayerMask::NameToLayer(System::String::New(u"Default")), 0);
    EXPECT_EQ(LayerMask::NameToLayer(System::String::New(u"Water")), 4);
    EXPECT_EQ(LayerMask::NameToLayer(System::String::New(u"Nope")), -1);
    EXPECT_EQ(LayerMask::NameToLayer(nullptr), -1);

    EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::LayerToName(12), "");  // unnamed
    scriptingtest::LogRecorder log;
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(log.With("Layer index out of bounds").size(), 1u);
}

TEST_F(LayerMaskTest, GetMaskSetsTheBitsOfNamedLayersButNeverLayerZero) {
    struct Case {
        const char* what;
        std::initializer_list<std::u16string_view> names;
        int32_t mask;
    } cases[] = {
        {"Default is layer 0", {u"Default"}, 0},
        {"two layers", {u"Hero", u"Enemy"}, 0x300},
        {"an unknown name sets bit 31", {u"Nope"}, int32_t(0x80000000u)},
        {"none", {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LayerMask::GetMask(Names(c.names)), c.mask) << c.what;
    EXPECT_THROW(LayerMask::GetMask(nullptr), sr::Error<System::NullReferenceException>);
    EXPECT_EQ(int32_t(LayerMask::FromInt(0x300)), 0x300);
}

}  // namespace
