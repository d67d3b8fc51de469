// Enumerations declared once: the C++ enum class, the script class's names
// and values, parsing and printing all come from the one member list.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "TestSupport.h"

namespace declenum {

SR_ENUM_CLASS(Priority, int32_t, "EnumTests", First = 0, Early = 1, Normal = 2, Late = 3, Last = 4);
// Declaration order is not value order; a member may repeat a value.
SR_ENUM_CLASS(Shuffled, int16_t, "EnumTests", Three = 3, One = 1, Two = 2, Uno = 1);
SR_FLAGS_CLASS(Bits, uint32_t, "EnumTests", None = 0, Held = 0x02, Pending = 0x04, Open = 0x08,
               HeldAndPending = 0x06, Top = 0x80000000);
SR_FLAGS_CLASS(NoZero, int32_t, "EnumTests", A = 1, B = 2);

struct Holder {
    SR_ENUM_CLASS_NESTED(Mode, uint8_t, "EnumTests", Upper = 0, Lower = 1, AsIs = 2);
};

}  // namespace declenum

namespace {

using namespace declenum;

std::vector<std::string> Texts(const sr::Ref<sr::Array<sr::Ref<System::String>>>& names) {
    std::vector<std::string> out;
    for (const sr::Ref<System::String>& name : *names) out.push_back(name->ToUtf8());
    return out;
}

TEST(DeclaredEnum, TheOneListGivesTheTypeTheNamesTheValuesAndTheCount) {
    static_assert(std::is_same_v<std::underlying_type_t<Shuffled>, int16_t>);
    static_assert(static_cast<int>(Priority::Late) == 3 && sr::EnumMemberCount<Priority>() == 5);
    static_assert(sr::EnumMemberCount<Holder::Mode>() == 3 && sr::EnumMemberCount<Bits>() == 6);
    EXPECT_EQ(Texts(sr::EnumGetNames<Shuffled>()), (std::vector<std::string>{"Three", "One", "Two", "Uno"}));
    sr::Ref<sr::Array<Shuffled>> values = sr::EnumGetValues<Shuffled>();
    ASSERT_EQ(values->Length(), 4);
    EXPECT_EQ((std::vector<Shuffled>(values->begin(), values->end())),
              (std::vector<Shuffled>{Shuffled::Three, Shuffled::One, Shuffled::Two, Shuffled::One}));
    EXPECT_EQ(sr::EnumCount(sr::ClassOf<Priority>()), 5);

    const sr::Class* mode = sr::ClassOf<Holder::Mode>();
    EXPECT_TRUE(mode->IsEnum());
    EXPECT_EQ(mode->FullName(), "EnumTests.Mode");
    EXPECT_EQ(mode->EnumBaseType()->GetClass(), sr::ClassOf<uint8_t>());
    EXPECT_EQ(Texts(sr::EnumGetNames<Holder::Mode>()), (std::vector<std::string>{"Upper", "Lower", "AsIs"}));
    EXPECT_FALSE(sr::IsFlagsEnum(sr::ClassOf<Priority>()));
    EXPECT_TRUE(sr::IsFlagsEnum(sr::ClassOf<Bits>()));
    // The flags form has the bitwise operators.
    EXPECT_EQ(Bits::Held | Bits::Pending, Bits::HeldAndPending);
    EXPECT_EQ(Bits::HeldAndPending & ~Bits::Held, Bits::Pending);
}

TEST(DeclaredEnum, IsDefinedByValueAndByExactName) {
    EXPECT_TRUE(sr::EnumIsDefined(Priority::Last));
    EXPECT_FALSE(sr::EnumIsDefined(Priority(5)));
    EXPECT_FALSE(sr::EnumIsDefined(Bits::Held | Bits::Open));  // a combination is no member
    EXPECT_TRUE(sr::EnumIsDefined(sr::ClassOf<Priority>(), u"Normal"));
    EXPECT_FALSE(sr::EnumIsDefined(sr::ClassOf<Priority>(), u"normal"));
}

TEST(DeclaredEnum, ParsesNamesExactlyOrWithoutCaseAndRefusesOthers) {
    struct Case {
        const char16_t* text;
        bool ignoreCase;
        int64_t expected;  // -1: ArgumentException
    };
    const Case cases[] = {
        {u"Late", false, 3},     {u"late", true, 3},   {u"late", false, -1}, {u"Later", true, -1},
        {u"", false, -1},        {u"2", false, 2},     {u" Early ", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(System::String::New(c.text)->ToUtf8());
        if (c.expected >= 0) {
            EXPECT_EQ(sr::EnumParse<Priority>(c.text, c.ignoreCase), Priority(c.expected));
            continue;
        }
        try {
            sr::EnumParse<Priority>(c.text, c.ignoreCase);
            ADD_FAILURE() << "parsed";
        } catch (const sr::Error<System::ArgumentException>& error) {
            EXPECT_NE(std::string(error.what()).find("was not found"), std::string::npos) << error.what();
        }
    }
    // The names a flags value prints as read back to it.
    EXPECT_EQ(sr::EnumParse<Bits>(u"Open, HeldAndPending", false), Bits::Open | Bits::HeldAndPending);
}

TEST(DeclaredEnum, PrintsNamesNumbersAndBitsInValueOrder) {
    struct Case {
        const sr::Class* klass;
        int64_t value;
        const char* text;
    };
    const sr::Class* bits = sr::ClassOf<Bits>();
    const Case cases[] = {
        {sr::ClassOf<Priority>(), 4, "Last"},
        {sr::ClassOf<Priority>(), 7, "7"},                // undefined: its number
        {sr::ClassOf<Shuffled>(), 1, "One"},              // the first declared of a value
        {bits, 0, "None"},                                // 0: the member of value 0
        {sr::ClassOf<NoZero>(), 0, "0"},                  // or "0"
        {bits, 0x0E, "HeldAndPending, Open"},             // the widest member takes its bits first
        {bits, 0x0A, "Held, Open"},                       // value order, not declaration order
        {bits, int64_t(0x80000008u), "Open, Top"},
        {bits, 0x11, "17"},                               // a bit without a name: the number
        {sr::ClassOf<NoZero>(), 3, "A, B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sr::EnumToString(c.klass, c.value)->ToUtf8(), c.text);
    }
    // A boxed value prints the same way.
    EXPECT_EQ(sr::Box(Bits::Held | Bits::Open)->ToString()->ToUtf8(), "Held, Open");
}

}  // namespace
