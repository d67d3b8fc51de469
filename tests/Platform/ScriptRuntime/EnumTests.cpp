#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "TestSupport.h"

namespace enumtest {

enum class Side : int32_t { Left = 0, Right = 1, Both = 3 };
SR_ENUM_NAMED(Side, "EnumTests", "Side", {{"Left", 0}, {"Right", 1}, {"Both", 3}, {"All", 3}});

enum class Unnamed : int32_t { A = 0 };
SR_ENUM(Unnamed, "EnumTests", "Unnamed");

}  // namespace enumtest

namespace {

using enumtest::Side;

TEST(Enum, ParsesByNameWithOrWithoutCaseAndByNumber) {
    struct Case {
        const char16_t* text;
        bool ignoreCase;
        Side expected;
    };
    for (const Case& c :
         {Case{u"Right", false, Side::Right}, Case{u"right", true, Side::Right}, Case{u"  Both ", false, Side::Both},
          Case{u"ALL", true, Side::Both}, Case{u"1", false, Side::Right}, Case{u"-7", false, Side(-7)}}) {
        SCOPED_TRACE(std::string(System::String::New(c.text)->ToUtf8()));
        EXPECT_EQ(sr::EnumParse<Side>(c.text, c.ignoreCase), c.expected);
    }
}

TEST(Enum, AnUnknownNameRaisesArgumentException) {
    for (const char16_t* text : {u"right", u"Up", u"", u"1x"}) {
        try {
            sr::EnumParse<Side>(text, false);
            ADD_FAILURE() << "no exception";
        } catch (const sr::Error<System::ArgumentException>& error) {
            EXPECT_NE(std::string(error.what()).find("was not found"), std::string::npos) << error.what();
        }
    }
}

TEST(Enum, PrintsTheFirstNameOfAValueOrItsNumber) {
    EXPECT_EQ(sr::EnumToString(Side::Both)->ToUtf8(), "Both");
    EXPECT_EQ(sr::EnumToString(Side(2))->ToUtf8(), "2");
    EXPECT_EQ(sr::EnumToString(enumtest::Unnamed::A)->ToUtf8(), "0");
    // A boxed value prints the same.
    Side value = Side::Right;
    sr::Ref<System::Object> boxed = sr::Box(value);
    EXPECT_EQ(boxed->ToString()->ToUtf8(), "Right");
}

}  // namespace
