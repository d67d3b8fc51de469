// The data builder's checks over the kits' content: sprite names, pool
// limits and buttons' clicks on sources the builder builds, each fault
// refused at its file and line; the grid and callback checks, which read their classes by
// reflection, on stand-in classes of the test image.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Game/Framework/KitContentChecks.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/KitCheckTestClasses.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace kitcontentchecks {
namespace {

using namespace databuilder_test;
using namespace gametest::kitchecks;

// The managers with the kits' images listed, an atlas "Atlas" with the
// sprite "Ring", an atlas "Old Atlas" replaced by it, and a prefab pool
// of "Bullet" limited to what it preloads; `more` follows on lines of its
// own.
std::string MainData(const std::string& more) {
    std::string managers = GlobalManagerEntries();
    const std::string showcase = "\"Showcase.dll\"";
    managers.replace(managers.find(showcase), showcase.size(), "\"Panelkit.dll\", \"PoolKit.dll\"");
    return "{\"file\": \"mainData\", \"objects\": [\n" + managers + R"(,
{ "name": "Icons", "class": "Texture2D", "fields": { "m_Name": "Icons" },
  "atlas": { "padding": 1, "images": [
    { "name": "Ring", "pattern": "softround", "width": 16, "height": 16, "colors": [[0, 0, 0, 0], [255, 200, 40, 255]] } ] } },
{ "gameObject": "Atlas", "components": [{ "script": "UIAtlas", "fields": { "sprites": ["Icons/Ring"] } }] },
{ "gameObject": "Old Atlas", "components": [{ "script": "UIAtlas", "fields": { "replacement": "Atlas/UIAtlas" } }] },
{ "gameObject": "Bullet" },
{ "gameObject": "Pool", "components": [{ "script": "SpawnPool", "fields": { "prefabPools": [
    { "prefab": "Bullet/Transform", "preloadCount": 3, "limited": 1, "limit": 3 }] } }] })" +
           more + "\n]}\n";
}

// The line `marker` is first on (1 for the first line).
int LineOf(const std::string& text, const std::string& marker) {
    const size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    int line = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

// A button prefab whose instances give its click.
const char* const kPressPrefab = R"({ "file": "Prefabs/Press", "parameters": { "onClick": [] },
  "prefab": { "gameObject": "Press", "components": [{ "script": "UIButton", "fields": { "onClick": "$onClick" } }] } })";

// A button prefab with a touch area whose click calls its own button,
// written in the prefab by the component's class alone.
const char* const kTapPrefab = R"({ "file": "Prefabs/Tap",
  "prefab": { "gameObject": "Tap", "components": [{ "class": "BoxCollider" },
    { "script": "UIButton", "fields": { "onClick": [{ "target": "UIButton", "method": "Trigger" }] } }] } })";

// A game object whose one component is given on the line after it.
std::string Entry(const std::string& gameObject, const std::string& component) {
    return ",\n{ \"gameObject\": \"" + gameObject + "\",\n  \"components\": [" + component + "] }";
}

TEST(KitContentChecks, TheBuilderRefusesEachFaultAtItsLineAndAcceptsSoundContent) {
    struct Case {
        const char* what;
        std::string more;
        const char* faulty;    // the game object whose component faults; null: the build succeeds
        const char* expected;  // after "mainData.json:<line>: "
    };
    const Case cases[] = {
        {"sound sprites and pools",
         Entry("Ring", R"({ "script": "UISprite", "fields": { "atlas": "Atlas/UIAtlas", "spriteName": "Ring" } })") +
             Entry("Old Ring", R"({ "script": "UISprite", "fields": { "atlas": "Old Atlas/UIAtlas", "spriteName": "Ring" } })") +
             Entry("Unnamed", R"({ "script": "UISprite", "fields": { "atlas": "Atlas/UIAtlas", "spriteName": "" } })") +
             Entry("Loose", R"({ "script": "SpawnPool", "fields": { "prefabPools": [
    { "prefab": "Bullet/Transform", "preloadCount": 5, "limited": 0, "limit": 1 }] } })") +
             // A button calling another object, one the game presses itself
             // (no touch area), a prefab's copy calling its own component by
             // its class alone, and a prefab whose source does so itself
             // (Prefabs/Tap, with its copy).
             Entry("Far Button", R"({ "class": "BoxCollider" }, { "script": "UIButton", "fields": { "onClick": [{ "target": "Ring/UISprite", "method": "OnEnable" }] } })") +
             Entry("Code Button", R"({ "script": "UIButton", "fields": { "onClick": [{ "target": "Code Button/UIButton", "method": "Trigger" }] } })") +
             R"(,
{ "prefab": "Press", "gameObject": "Made Button", "parameters": { "onClick": [{ "target": "UIButton", "method": "Trigger" }] } },
{ "prefab": "Tap", "gameObject": "Tapped" })",
         nullptr, nullptr},
        {"button written in place calling itself by its path",
         Entry("Own Button", R"({ "class": "BoxCollider" }, { "script": "UIButton", "fields": { "onClick": [{ "target": "Own Button/UIButton", "method": "Trigger" }] } })"),
         "Own Button",
         "the check \"button clicks\" refuses \"Own Button/UIButton\" of mainData: the click calls the button's own "
         "UIButton by the button's path: build the button from Prefabs/TextButton, Prefabs/IconButton or "
         "Prefabs/TouchButton, whose clicks name its own components by their class alone"},
        {"sprite the atlas lacks",
         Entry("Star", R"({ "script": "UISprite", "fields": { "atlas": "Atlas/UIAtlas", "spriteName": "Star" } })"),
         "Star",
         "the check \"sprite names\" refuses \"Star/UISprite\" of mainData: sprite 'Star' is not in atlas 'Atlas'"},
        {"sprite the atlas's replacement lacks",
         Entry("Old Star", R"({ "script": "UISprite", "fields": { "atlas": "Old Atlas/UIAtlas", "spriteName": "Star" } })"),
         "Old Star",
         "the check \"sprite names\" refuses \"Old Star/UISprite\" of mainData: sprite 'Star' is not in atlas 'Atlas'"},
        {"pool limit below its preload",
         Entry("Tight", R"({ "script": "SpawnPool", "fields": { "prefabPools": [
    { "prefab": "Bullet/Transform", "preloadCount": 1, "limited": 1, "limit": 1 },
    { "prefab": "Bullet/Transform", "preloadCount": 4, "limited": 1, "limit": 0 }] } })"),
         "Tight",
         "the check \"pool limits\" refuses \"Tight/SpawnPool\" of mainData: "
         "prefabPools[1] ('Bullet') preloads 4 instances but is limited to 0"},
    };
    for (const Case& c : cases) {
        TempFolder folder("kit-checks");
        const std::string mainData = MainData(c.more);
        WriteSources(folder, {{"mainData.json", mainData}, {"Press.json", kPressPrefab}, {"Tap.json", kTapPrefab}});
        const RunResult built = RunBuilder(folder.Path(), folder.Path() / "out");
        if (!c.faulty) {
            EXPECT_EQ(built.status, 0) << c.what << "\n" << built.output;
            continue;
        }
        EXPECT_EQ(built.status, 1) << c.what << "\n" << built.output;
        // The component's line, the one after its game object's.
        const int line = LineOf(mainData, "\"gameObject\": \"" + std::string(c.faulty) + "\",") + 1;
        const std::string expected = "mainData.json:" + std::to_string(line) + ": " + c.expected;
        EXPECT_NE(built.output.find(expected), std::string::npos) << c.what << "\nwanted " << expected << "\n" << built.output;
        EXPECT_FALSE(fs::exists(folder.Path() / "out")) << c.what;
    }
}

class ReflectedKitChecks : public gametest::GameTest {
protected:
    Game::BuiltObjectView View(const sr::Ref<OrvanEngine::Object>& object, int line) {
        return Game::BuiltObjectView{"level0", "Holder/Component", line, object};
    }

    sr::Ref<UICallback> Callback(const sr::Ref<OrvanEngine::ScriptBehaviour>& target, const char* method) {
        sr::Ref<UICallback> callback = sr::New<UICallback>();
        callback->target = target;
        if (method) callback->method = sr::Str(method);
        return callback;
    }
};

TEST_F(ReflectedKitChecks, AGridCellOfNoSizeIsAFaultAtTheGridsLine) {
    struct Case {
        float width, height;
        const char* expected;  // null: accepted
    };
    const Case cases[] = {
        {32.f, 16.f, nullptr},
        {0.f, 16.f, "grid cell cellWidth 0 must be above 0"},
        {32.f, -2.5f, "grid cell cellHeight -2.5 must be above 0"},
        {std::nanf(""), 16.f, "grid cell cellWidth"},
    };
    for (const Case& c : cases) {
        sr::Ref<UIGrid> grid = Add<UIGrid>(Make("Grid"));
        grid->cellWidth = c.width;
        grid->cellHeight = c.height;
        std::vector<Game::DataBuildFault> faults;
        Game::CheckGridCells(UIGrid::StaticClass(), {View(grid, 12)}, faults);
        if (!c.expected) {
            EXPECT_TRUE(faults.empty()) << c.width << " x " << c.height;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.width << " x " << c.height;
        EXPECT_EQ(faults[0].file, "level0");
        EXPECT_EQ(faults[0].object, "Holder/Component");
        EXPECT_EQ(faults[0].line, 12);
        EXPECT_EQ(faults[0].message.rfind(c.expected, 0), 0u) << faults[0].message;
    }
    // A class without the float fields cannot be checked: the build stops.
    sr::Ref<CallbackHolder> other = Add<CallbackHolder>(Make("Other"));
    std::vector<Game::DataBuildFault> faults;
    EXPECT_THROW(Game::CheckGridCells(CallbackHolder::StaticClass(), {View(other, 3)}, faults),
                 sr::Error<System::InvalidOperationException>);
}

TEST_F(ReflectedKitChecks, ACallbackMethodTheTargetsClassLacksIsAFaultInEveryFieldThatHoldsCallbacks) {
    struct Case {
        const char* what;
        std::function<void(CallbackHolder&, const sr::Ref<CallbackReceiver>&)> fill;
        const char* expected;  // null: accepted
    };
    const Case cases[] = {
        {"sound callbacks",
         [this](CallbackHolder& holder, const sr::Ref<CallbackReceiver>& receiver) {
             holder.onClick = UICallbackList::New();
             holder.onClick->Add(Callback(receiver, "Close"));
             holder.onClick->Add(Callback(receiver, "Open"));  // the base's
             holder.onClick->Add(Callback(receiver, ""));
             holder.onClick->Add(Callback(receiver, nullptr));
             holder.onClick->Add(Callback(nullptr, "Vanish"));  // no target: nothing to check
             holder.onClick->Add(nullptr);
             // Fields the data does not hold are not read.
             holder.pending = UICallbackList::New();
             holder.pending->Add(Callback(receiver, "Vanish"));
             holder.SetLast(Callback(receiver, "Vanish"));
         },
         nullptr},
        {"in a list",
         [this](CallbackHolder& holder, const sr::Ref<CallbackReceiver>& receiver) {
             holder.onClick = UICallbackList::New();
             holder.onClick->Add(Callback(receiver, "Close"));
             holder.onClick->Add(Callback(receiver, "Vanish"));
         },
         "callback method 'Vanish' is not on class 'CallbackReceiver' (onClick)"},
        {"in an array",
         [this](CallbackHolder& holder, const sr::Ref<CallbackReceiver>& receiver) {
             holder.onHover = UICallbackArray::New(2);
             (*holder.onHover)[1] = Callback(receiver, "close");  // letter case counts
         },
         "callback method 'close' is not on class 'CallbackReceiver' (onHover)"},
        {"alone, in a field of the base",
         [this](CallbackHolder& holder, const sr::Ref<CallbackReceiver>&) {
             holder.onPress = Callback(sr::Ref<OrvanEngine::ScriptBehaviour>(&holder), "Close");
         },
         "callback method 'Close' is not on class 'CallbackHolder' (onPress)"},
    };
    for (const Case& c : cases) {
        sr::Ref<CallbackHolder> holder = Add<CallbackHolder>(Make("Holder"));
        sr::Ref<CallbackReceiver> receiver = Add<CallbackReceiver>(Make("Receiver"));
        c.fill(*holder, receiver);
        std::vector<Game::DataBuildFault> faults;
        Game::CheckCallbackMethods(UICallback::StaticClass(), {View(receiver, 4), View(holder, 9)}, faults);
        if (!c.expected) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults[0].message);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.what;
        EXPECT_EQ(faults[0].line, 9) << c.what;
        EXPECT_EQ(faults[0].message, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace kitcontentchecks
