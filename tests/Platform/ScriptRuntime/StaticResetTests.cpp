// An image's statics returned to their declared values: static fields of
// every kind, shared statics and plain C++ statics named to the list.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/StaticReset.h"
#include "TestSupport.h"

namespace staticreset {

struct Pair {
    SR_STRUCT_IN("StaticResetTests", Pair);

public:
    SR_FIELD(int32_t, number) = 0;
    SR_FIELD(sr::Ref<System::String>, label);
};

class Holder : public System::Object {
    SR_CLASS_IN("StaticResetTests", Holder, System::Object);

public:
    SR_STATIC_FIELD(int32_t, count) = 3;
    SR_STATIC_FIELD(float, scale) = 1.5f;
    SR_STATIC_FIELD(sr::Ref<System::String>, title);
    SR_STATIC_FIELD(sr::Ref<srtest::Tracked>, current);
    SR_STATIC_FIELD(Pair, pair);
    SR_FIELD(int32_t, notStatic) = 0;
};

int s_Plain = 11;
sr::SharedStatic<srtest::Tracked> s_Shared{"Scratch"};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("StaticResetTests");
        i->Add<Pair>();
        i->Add<Holder>();
        return i;
    }();
    return image;
}

}  // namespace staticreset

namespace {

using namespace staticreset;

TEST(StaticReset, EveryListedStaticReturnsToItsDeclaredValue) {
    Holder::title = sr::Str("declared");
    sr::StaticResetList list;
    list.AddStaticFields(staticreset::Image());
    list.AddShared(s_Shared);
    list.AddValue("s_Plain", s_Plain);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Holder.count", "Holder.scale", "Holder.title", "Holder.current",
                                                      "Holder.pair", "Scratch", "s_Plain"}));

    srtest::Tracked::destroyed = 0;
    Holder::count = 9;
    Holder::scale = -1;
    Holder::title = sr::Str("changed");
    Holder::current = sr::New<srtest::Tracked>();
    Holder::pair.number = 4;
    Holder::pair.label = sr::Str("set");
    s_Shared.Set(sr::New<srtest::Tracked>());
    s_Plain = 12;
    list.Reset();
    EXPECT_EQ(Holder::count, 3);
    EXPECT_EQ(Holder::scale, 1.5f);
    EXPECT_EQ(Holder::title, "declared");
    EXPECT_EQ(Holder::current.get(), nullptr);
    EXPECT_EQ(Holder::pair.number, 0);
    EXPECT_EQ(Holder::pair.label.get(), nullptr);
    EXPECT_EQ(s_Shared.Get(), nullptr);
    EXPECT_EQ(s_Plain, 11);
    // What the statics held is let go of, once.
    srtest::Collect();
    EXPECT_EQ(srtest::Tracked::destroyed, 2);
    // A second reset over the declared values changes nothing and keeps
    // the declared string alive.
    list.Reset();
    srtest::Collect();
    EXPECT_EQ(Holder::title, "declared");
    Holder::title = nullptr;
}

}  // namespace
