// The builder refuses start-up screens the loader would destroy too early,
// and load-order placeholders that stand in for nothing, at their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace startupcontentchecks {
namespace {

using namespace databuilder_test;

std::string MainData(const std::string& scene) {
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Game.dll\"");
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + ",\n" + scene + "\n]}\n";
}

// Builds `mainData`: it builds when `fault` is null, else the check refuses
// the object at the line of `marker` with that fault.
void ExpectBuild(const std::string& mainData, const char* check, const std::string& object, const std::string& marker,
                 const char* fault) {
    TempFolder folder("startup-checks");
    WriteSources(folder, {{"mainData.json", mainData}});
    const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
    if (!fault) {
        EXPECT_EQ(built.status, 0) << built.output;
        return;
    }
    EXPECT_EQ(built.status, 1) << built.output;
    int line = 1;
    for (size_t i = 0; i < mainData.find(marker); ++i) line += mainData[i] == '\n';
    const std::string expected = "mainData.json:" + std::to_string(line) + ": the check \"" + check + "\" refuses \"" +
                                 object + "\" of mainData: " + fault;
    EXPECT_NE(built.output.find(expected), std::string::npos) << "wanted " << expected << "\n" << built.output;
}

// A loader whose screens are `name` with `pages` pages.
std::string LoaderScene(const std::string& name, int pages) {
    return R"({ "gameObject": ")" + name + R"(", "components": [{ "script": "PageSequence", "fields": { "pageCount": )" +
           std::to_string(pages) + R"( } }] },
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
