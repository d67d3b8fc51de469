#include <gtest/gtest.h>

#include <string>

#include "Runtime/Player/KeyNames.h"

namespace {

// The table is built by the input manager's class initialisation, which the
// test environment's engine start ran.
TEST(KeyNames, TheTableHasItsEntriesAndOneWayRoundTrips) {
    EXPECT_EQ(GetKeyNameCount(), 479);
    // Every name leads back to its own code.
    for (int code = 0; code < kKeyCodeCount; ++code) {
        const EngineString& name = KeyToString(code);
        if (!name.empty()) {
            EXPECT_EQ(StringToKey(name), code) << name;
        }
    }
}

TEST(KeyNames, LookupsByNameAreExactAndLowerCase) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"space", 32},           {"Space", 0},
        {"SPACE", 0},            {" space", 0},
        {"", 0},                 {"joystick 0 button 3", 0},
        {"joystick button 3", 333}, {"joystick 11 button 19", 569},
        {"enter", 271},          {"return", 13},
        {"mouse 0", 323},        {"mouse 6", 329},
        {"world 95", 255},       {"[9]", 265},
        {"f15", 296},            {"undo", 322},
        {"a", 97},               {"A", 0},
        {"@", 64},               {"`", 96},
    };
    for (const Case& c : cases) EXPECT_EQ(StringToKey(c.name), c.code) << '"' << c.name << '"';
}

TEST(KeyNames, CodesWithoutAName) {
    for (int code : {0, 37, 65, 90, 123, 159, 298, 570, -1}) EXPECT_EQ(KeyToString(code), "") << code;
    EXPECT_EQ(KeyToString(92), "\\");
    EXPECT_EQ(KeyToString(34), "\"");
    EXPECT_EQ(KeyToString(323), "mouse 0");
    EXPECT_EQ(KeyToString(350), "joystick 1 button 0");
}

}  // namespace
