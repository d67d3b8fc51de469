#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Version.h"
#include "TestSupport.h"

namespace {

sr::Ref<System::Version> V(const char* text) { return System::Version::Parse(sr::Str(text).get()); }

TEST(Version, ParsesAndComparesPartByPart) {
    sr::Ref<System::Version> v = V("2.0.1.7");
    EXPECT_EQ(v->get_Major(), 2);
    EXPECT_EQ(v->get_Minor(), 0);
    EXPECT_EQ(v->get_Build(), 1);
    EXPECT_EQ(v->get_Revision(), 7);
    EXPECT_EQ(V("1.2")->get_Build(), -1);
    EXPECT_EQ(sr::ToUtf8(V("1.2.3")->ToString().get()), "1.2.3");

    EXPECT_GT(V("1.10")->CompareTo(V("1.9").get()), 0);
    EXPECT_LT(V("1.2")->CompareTo(V("1.2.0").get()), 0);  // a missing part orders first
    EXPECT_EQ(V("01.2")->CompareTo(V("1.2").get()), 0);
    EXPECT_GT(V("0.0")->CompareTo(nullptr), 0);
    EXPECT_TRUE(V("3.4.5")->Equals(V("3.4.5").get()));
    EXPECT_FALSE(V("3.4.5")->Equals(V("3.4").get()));
    EXPECT_EQ(V("3.4.5")->GetHashCode(), V("3.4.5")->GetHashCode());
}

TEST(Version, RefusesMalformedText) {
    for (const char* bad : {"1.x", "1..2", "a.b", "1.2.", " . "})
        EXPECT_THROW(V(bad), sr::Error<System::FormatException>) << bad;
    for (const char* wrongCount : {"", "1", "1.2.3.4.5"})
        EXPECT_THROW(V(wrongCount), sr::Error<System::ArgumentException>) << wrongCount;
    EXPECT_THROW(V("1.99999999999"), sr::Error<System::OverflowException>);
    EXPECT_THROW(V("1.-2"), sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_THROW(System::Version::Parse(nullptr), sr::Error<System::ArgumentNullException>);
    for (const char* bad : {"1", "1.x", "1.-2", "1.99999999999"}) {
        sr::Ref<System::Version> result = V("9.9");
        EXPECT_FALSE(System::Version::TryParse(sr::Str(bad).get(), result)) << bad;
        EXPECT_EQ(result.get(), nullptr);
    }
    sr::Ref<System::Version> ok;
    EXPECT_TRUE(System::Version::TryParse(sr::Str("4.5.6").get(), ok));
    EXPECT_EQ(ok->get_Build(), 6);
}

}  // namespace
