#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "ScriptAPI/LayerMask.h"

using OrvanEngine::LayerMask;

namespace {

// The layers this test's tag manager knows.
int32_t FakeNameToLayer(System::String* name) {
    if (!name) return -1;
    const std::u16string_view text = name->View();
    if (text == u"Default") return 0;
    if (text == u"Hero") return 8;
    if (text == u"Enemy") return 9;
    return -1;
}

sr::Ref<sr::Array<sr::Ref<System::String>>> Names(std::initializer_list<std::u16string_view> names) {
    auto array = sr::Array<sr::Ref<System::String>>::New(int32_t(names.size()));
    int32_t i = 0;
    for (std::u16string_view name : names) (*array)[i++] = System::String::New(name);
    return array;
}

}  // namespace

TEST(LayerMask, GetMaskSetsTheBitsOfNamedLayersButNeverLayerZero) {
    sr::AddInternalCall("OrvanEngine.LayerMask::NameToLayer(System.String)", &FakeNameToLayer);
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
