// The builder refuses a track tutorial whose slowdown would divide by
// nothing or run backwards, or whose hint slots are not the thirteen; and
// no tutorial keyword holds another, so a name's test never matches the
// shorter one by mistake.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Game/Menus/Prompts/PromptNames.h"
#include "tests/Game/ContentCheckSupport.h"

namespace promptcontentchecks {
namespace {

using gamecontent::ExpectBuild;
using gamecontent::MainData;

std::string TutorialScene(const std::string& fields) {
    return R"({ "gameObject": "Tutorial", "components": [{ "script": "TrackTutorial", "fields": { )" + fields + R"( } }] })";
}

TEST(PromptContentChecks, ATutorialNeedsItsApproachBeyondItsCurveSpanAboveZeroAndThirteenSlots) {
    struct Case {
        const char* fields;
        const char* fault;  // null: built
    } cases[] = {
        {R"("gateApproachDistance": 25, "gateCurveSpan": 7)", nullptr},
        {R"("gateApproachDistance": 7, "gateCurveSpan": 7)",
         "the TrackTutorial: its gateApproachDistance 7 must exceed its gateCurveSpan 7"},
        {R"("gateApproachDistance": 25, "gateCurveSpan": 0)", "the TrackTutorial: its gateCurveSpan 0 must be above 0"},
        {R"("hintRoots": [null, null])", "the TrackTutorial: it has 2 hint slots; a tutorial has 13 or none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ExpectBuild(MainData(TutorialScene(c.fields)), "track tutorial", "Tutorial/TrackTutorial",
                    "\"script\": \"TrackTutorial\"", c.fault);
    }
}

TEST(PromptContentChecks, NoTutorialKeywordHoldsAnotherAndAllAreLowerCase) {
    namespace N = Game::PromptNames;
    const std::string_view keywords[] = {
        N::TutorialKeyword1,  N::TutorialKeyword2,  N::TutorialKeyword3,  N::TutorialKeyword4,  N::TutorialKeyword5,
        N::TutorialKeyword6,  N::TutorialKeyword7,  N::TutorialKeyword8,  N::TutorialKeyword9,  N::TutorialKeyword10,
        N::TutorialKeyword11, N::TutorialKeyword12, N::TutorialKeyword13, N::TutorialKeyword14, N::TutorialKeyword15,
        N::TutorialKeyword17, N::TutorialKeyword18, N::TutorialKeyword20, N::TutorialKeywordEventGate,
        N::TutorialKeywordTargetGate};
    for (std::string_view a : keywords) {
        for (char c : a) EXPECT_FALSE(c >= 'A' && c <= 'Z') << a;
        for (std::string_view b : keywords)
            if (a.data() != b.data()) EXPECT_EQ(a.find(b), std::string_view::npos) << a << " holds " << b;
    }
}

}  // namespace
}  // namespace promptcontentchecks
