// The high-resolution menu art: the watcher waits for the bundle in the
// bundle cache, then every atlas and font carrying a swap takes its
// counterpart from the bundle as its replacement, where the device's
// feature table allows it.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Online/Downloads/HdUiSwap.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Online/Downloads/BundleCache.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Kits/Panelkit/UIAtlas.h"
#include "Kits/Panelkit/UIFont.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {
namespace hduiswap {

using Game::HdAssetSwap;
using Game::HdUiBundleWatcher;

class HdUiSwapTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        platform.documents = folder.path;
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::HdUiNames::HdFeature, true);
        HdUiBundleWatcher::hdBundle = nullptr;
        Add<Game::GameFlowManager>(Make("Flow"))->set_enabled(false);
        cache = Add<Game::BundleCache>(Make("BundleCache"));
        native = static_cast<::AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
        native->SetName("hdui");
        bundle = sr::Ref<OrvanEngine::AssetBundle>(
            static_cast<OrvanEngine::AssetBundle*>(GetOrCreateScriptingWrapper(native)));
    }
    void TearDown() override {
        HdUiBundleWatcher::hdBundle = nullptr;
        bundle = nullptr;
        DestroySingleObject(native);
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::HdUiNames::HdFeature, false);
        GameFrameTest::TearDown();
    }
    // An atlas (font) in the scene, with a swap of that base name unless null.
    template <typename T>
    sr::Ref<T> Art(const char* name, const char* baseName) {
        const auto art = Add<T>(Make(name));
        if (baseName != nullptr) Add<HdAssetSwap>(art->get_gameObject())->baseName = sr::Str(baseName);
        return art;
    }
    // The bundle's asset of that name: a game object holding the art.
    template <typename T>
    sr::Ref<T> Offer(const char* assetName) {
        const auto art = Add<T>(Make(assetName));
        AssetInfo info;
        info.asset = ScriptingObjectToNative(art->get_gameObject().get(), kClassGameObject);
        native->AddEntry(assetName, info);
        return art;
    }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    sr::Ref<Game::BundleCache> cache;
    ::AssetBundle* native = nullptr;
    sr::Ref<OrvanEngine::AssetBundle> bundle;
};

TEST_F(HdUiSwapTest, OnceTheBundleIsCachedEachArtWithASwapTakesItsCounterpartOrNone) {
    const auto menu = Art<Panelkit::UIAtlas>("MenuAtlas", "menu");
    const auto plain = Art<Panelkit::UIAtlas>("PlainAtlas", nullptr);
    const auto title = Art<Panelkit::UIFont>("TitleFont", "title");
    const auto body = Art<Panelkit::UIFont>("BodyFont", "body");
    const auto oldBody = Art<Panelkit::UIFont>("OldBody", nullptr);
    body->set_replacement(oldBody);
    const auto menuHd = Offer<Panelkit::UIAtlas>("menu_hd");
    const auto titleHd = Offer<Panelkit::UIFont>("title_hd");
    Offer<Panelkit::UIFont>("plain_hd");
    Add<HdUiBundleWatcher>(Make("Watcher"));

    Frames(25);  // the cache is asked at once and then each second
    EXPECT_EQ(HdUiBundleWatcher::hdBundle.get(), nullptr);
    EXPECT_EQ(menu->get_replacement().get(), nullptr);
    cache->bundles->Set(sr::Str(Game::HdUiNames::BundleKey), bundle);
    Frame();
    EXPECT_EQ(menu->get_replacement().get(), nullptr) << "the next look is at the second's end";
    ASSERT_TRUE(FramesUntil([&] { return HdUiBundleWatcher::hdBundle != nullptr; }, 10));
    EXPECT_EQ(HdUiBundleWatcher::hdBundle.get(), bundle.get());
    EXPECT_EQ(menu->get_replacement().get(), menuHd.get());
    EXPECT_EQ(title->get_replacement().get(), titleHd.get());
    EXPECT_EQ(plain->get_replacement().get(), nullptr) << "an atlas without a swap is left alone";
    EXPECT_EQ(body->get_replacement().get(), nullptr) << "the bundle has no body_hd";
    EXPECT_EQ(menuHd->get_replacement().get(), nullptr);
}

// An atlas and a font on one object, with one swap: the bundle's object of
// the name carries both counterparts, the atlas's first, and each takes its own.
TEST_F(HdUiSwapTest, AnAtlasAndAFontOnOneObjectEachTakeTheirOwnCounterpartFromOneObject) {
    const auto atlas = Art<Panelkit::UIAtlas>("ShopAtlas", "shop");
    const auto font = Add<Panelkit::UIFont>(atlas->get_gameObject());
    const auto atlasHd = Offer<Panelkit::UIAtlas>("shop_hd");
    const auto fontHd = Add<Panelkit::UIFont>(atlasHd->get_gameObject());
    cache->bundles->Set(sr::Str(Game::HdUiNames::BundleKey), bundle);
    Add<HdUiBundleWatcher>(Make("Watcher"));
    Frame();
    EXPECT_EQ(atlas->get_replacement().get(), atlasHd.get());
    EXPECT_EQ(font->get_replacement().get(), fontHd.get());
}

TEST_F(HdUiSwapTest, WithTheFeatureOffTheBundleIsStillTakenButNoArtChanges) {
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::HdUiNames::HdFeature, false);
    const auto menu = Art<Panelkit::UIAtlas>("MenuAtlas", "menu");
    const auto title = Art<Panelkit::UIFont>("TitleFont", "title");
    Offer<Panelkit::UIAtlas>("menu_hd");
    Offer<Panelkit::UIFont>("title_hd");
    cache->bundles->Set(sr::Str(Game::HdUiNames::BundleKey), bundle);
    Add<HdUiBundleWatcher>(Make("Watcher"));
    Frame();
    EXPECT_EQ(HdUiBundleWatcher::hdBundle.get(), bundle.get()) << "found at the first look";
    EXPECT_EQ(menu->get_replacement().get(), nullptr);
    EXPECT_EQ(title->get_replacement().get(), nullptr);
    HdUiBundleWatcher::hdBundle = nullptr;
    HdUiBundleWatcher::SwapAll();  // without the bundle: nothing
}

}  // namespace hduiswap
}  // namespace
}  // namespace gametest
