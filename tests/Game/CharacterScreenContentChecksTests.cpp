// The builder refuses a character screen whose object groups miss a panel
// (the screen reads an entry for each of its two) and a rotating label
// whose interval would divide its cycle by nothing or run it backwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/ContentCheckSupport.h"

namespace characterscreencontentchecks {
namespace {

using gamecontent::ExpectBuild;
using gamecontent::MainData;

TEST(CharacterScreenContentChecks, EachObjectGroupHoldsBothPanels) {
    const std::string two = R"(["Screen", "Screen"])";
    const auto scene = [&](const std::string& owned) {
        return R"({ "gameObject": "Screen", "components": [{ "script": "CharacterScreen", "fields": { )"
               R"("baseObjects": )" + two + R"(, "ownedObjects": )" + owned + R"(, "readyObjects": )" + two +
               R"(, "priceObjects": )" + two + R"(, "suspendedObjects": )" + two + R"(, "hiddenObjects": )" + two +
               " } }] }";
    };
    struct Case {
        std::string owned;
        const char* fault;  // null: built
    } cases[] = {
        {two, nullptr},
        {R"(["Screen"])", "the CharacterScreen: its ownedObjects holds 1 entries; it needs one for each of 2 panels"},
        {"[]", "the CharacterScreen: its ownedObjects holds 0 entries; it needs one for each of 2 panels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        ExpectBuild(MainData(scene(c.owned)), "character screen", "Screen/CharacterScreen",
                    "\"script\": \"CharacterScreen\"", c.fault);
    }
}

TEST(CharacterScreenContentChecks, ARotatingLabelsIntervalIsAboveZero) {
    struct Case {
        const char* interval;
        const char* fault;
    } cases[] = {
        {"0.5", nullptr},
        {"0", "the RotatingTextLabel: its interval 0 must be above 0"},
        {"-2", "the RotatingTextLabel: its interval -2 must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        ExpectBuild(MainData(std::string(R"({ "gameObject": "Label", "components": [{ "script": "RotatingTextLabel", )"
                                         R"("fields": { "interval": )") +
                             c.interval + " } }] }"),
                    "character screen", "Label/RotatingTextLabel", "\"script\": \"RotatingTextLabel\"", c.fault);
    }
}

}  // namespace
}  // namespace characterscreencontentchecks
