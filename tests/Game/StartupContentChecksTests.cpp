// The builder refuses start-up screens the loader would destroy too early,
// and load-order placeholders that stand in for nothing, at their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/ContentCheckSupport.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace startupcontentchecks {
namespace {

using namespace databuilder_test;

using gamecontent::ExpectBuild;
using gamecontent::MainData;

// A loader whose screens are `name` with `pages` pages.
std::string LoaderScene(const std::string& name, int pages) {
    std::string children;
    for (int page = 0; page < pages; ++page)
        children += std::string(page ? ", " : "") + R"({ "gameObject": "Page)" + std::to_string(page) +
                    R"(", "components": [{ "script": "WidgetFadePage" }] })";
    return R"({ "gameObject": ")" + name + R"(", "components": [{ "script": "PageSequence" }], "children": [)" +
           children + R"(] },
{ "gameObject": "Loader",
  "components": [{ "script": "StartupLoader", "fields": { "screens": ")" + name + R"(/PageSequence" } }] })";
}

TEST(StartupContentChecks, StartUpScreensThatAreTheTransitionOrHaveFewerThanTwoPagesAreRefused) {
    struct Case {
        const char* name;
        int pages;
        const char* fault;  // null: built
    } cases[] = {
        {"StartScreens", 2, nullptr},
        {"LoadingTransition", 3,
         "the StartupLoader's screens are the flow's transition 'LoadingTransition', which the loader would destroy "
         "before its release"},
        {"StartScreens", 1, "the StartupLoader's screens 'StartScreens' have 1 page(s); a start-up loader needs at least 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.pages));
        ExpectBuild(MainData(LoaderScene(c.name, c.pages)), "start-up screens", "Loader/StartupLoader",
                    "\"script\": \"StartupLoader\"", c.fault);
    }
}

TEST(StartupContentChecks, APlaceholderOfNoKindOrOfATakenKindIsRefused) {
    struct Case {
        std::vector<int> kinds;
        const char* fault;  // null: built
    } cases[] = {
        {{1, 7}, nullptr},
        {{0}, "a BlockerPlaceholder of kind None registers nothing"},
        {{3, 3}, "a second BlockerPlaceholder of kind UpgradeGrant (the first is mainData:Kinds/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds.size());
        std::string components;
        int index = 0;
        for (int kind : c.kinds) {
            components += std::string(index ? ",\n" : "") + "{ \"name\": \"Kinds/" + std::to_string(index) +
                          "\", \"script\": \"BlockerPlaceholder\", \"fields\": { \"kind\": " + std::to_string(kind) + " } }";
            ++index;
        }
        const std::string last = "Kinds/" + std::to_string(index - 1);
        ExpectBuild(MainData("{ \"gameObject\": \"Kinds\", \"components\": [\n" + components + "] }"),
                    "load-order registrants", last, "\"" + last + "\"", c.fault);
    }
}

}  // namespace
}  // namespace startupcontentchecks
