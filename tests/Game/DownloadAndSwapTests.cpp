// The content download's panel, the reduced-resolution camera and the
// texture swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Online/Downloads/DownloadProgressPanel.h"
#include "Game/Online/Downloads/TextureSwaps.h"
#include "Game/Online/Downloads/TextureSwapper.h"
#include "Game/Online/Downloads/CameraRenderTexture.h"
#include "Game/Online/Downloads/LoadedBundleRegistry.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/Services/SystemAlerts.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Texture.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {
namespace {
namespace downloadswap {

using Game::DownloadProgressPanel;

class DownloadPanelTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        services::SystemAlerts::shared().clear();
        panel = Add<DownloadProgressPanel>(Make("Download"));
        panel->promptPanel = Make("Prompt");
        panel->progressPanel = Make("Progress");
        panel->promptLabel = Add<Panelkit::UILabel>(panel->promptPanel);
        panel->titleLabel = Add<Panelkit::UILabel>(panel->progressPanel);
        panel->itemLabel = Add<Panelkit::UILabel>(panel->progressPanel);
        panel->progressBar = Add<Panelkit::UIProgressBar>(panel->progressPanel);
    }
    void TearDown() override {
        Game::Localization::set_Language(nullptr);
        services::SystemAlerts::shared().clear();
        GameFrameTest::TearDown();
    }
    static std::string TextOf(const sr::Ref<Panelkit::UILabel>& label) {
        return label->text.get() != nullptr ? label->text->ToUtf8() : "";
    }
    void UseLanguage(Game::Language language) {
        const auto info = Add<Game::LanguageInfo>(Make("Language"));
        info->set_LanguageBit(language);
        Game::Localization::set_Language(info);
    }
    sr::Ref<DownloadProgressPanel> panel;
};

TEST_F(DownloadPanelTest, TheItemNumberIsCappedAtTheCountAndTheBarClamped) {
    panel->set_ItemCount(3);
    for (const auto& [index, text] : {std::pair{0, "Item 1 of 3"}, {1, "Item 2 of 3"}, {5, "Item 3 of 3"}}) {
        panel->SetItem(index);
        EXPECT_EQ(TextOf(panel->itemLabel), text) << index;
    }
    for (const auto& [fraction, shown] : {std::pair{1.7f, 1.f}, {-0.2f, 0.f}, {0.25f, 0.25f}}) {
        panel->SetProgress(fraction);
        EXPECT_FLOAT_EQ(panel->progressBar->get_value(), shown) << fraction;
    }
}

TEST_F(DownloadPanelTest, TheTextsFollowTheLanguageSlotWithTheDefaultOutsideTheTranslatedOnes) {
    struct Case {
        Game::Language language;
        const char* title;
    };
    for (const Case& c : {Case{Game::Language::English, "Downloading content"},
                          Case{Game::Language::Korean, "Downloading content"},  // slot 9
                          Case{Game::Language::French, "Téléchargement du contenu"},
                          Case{Game::Language::PortugueseBrazil, "Baixando conteúdo"}}) {
        UseLanguage(c.language);
        panel->ShowProgress(true);
        EXPECT_EQ(TextOf(panel->titleLabel), c.title) << static_cast<int>(c.language);
    }
    // A language beyond the eleven slots is an index error.
    UseLanguage(Game::Language::Japanese);
    EXPECT_THROW(panel->ShowPrompt(true), sr::Error<System::IndexOutOfRangeException>);
}

TEST_F(DownloadPanelTest, TheFailureAlertShowsOnceWithAnEmptyTitle) {
    panel->ShowAlertOnce();
    panel->ShowAlertOnce();
    ASSERT_EQ(services::SystemAlerts::shared().shown().size(), 1u);
    EXPECT_EQ(services::SystemAlerts::shared().shown()[0].title, "");
    EXPECT_EQ(services::SystemAlerts::shared().shown()[0].buttons.at(0), "OK");
}

TEST_F(DownloadPanelTest, ThePromptHidesTheProgressAndAHiddenProgressStaysASecond) {
    const auto bar = Add<Panelkit::UISprite>(Make("Bar"));
    bar->get_transform()->set_parent(panel->progressPanel->get_transform());
    const auto prompt = Add<Panelkit::UISprite>(panel->promptPanel);
    bar->get_gameObject()->SetActive(false);  // inactive widgets are switched too
    panel->ShowProgress(true);
    EXPECT_TRUE(bar->get_enabled());
    panel->set_ItemCount(4);
    panel->SetItem(1);
    EXPECT_EQ(TextOf(panel->itemLabel), "Item 2 of 4");

    panel->ShowPrompt(true);
    EXPECT_FALSE(bar->get_enabled());
    EXPECT_TRUE(prompt->get_enabled());
    EXPECT_EQ(TextOf(panel->promptLabel), "New content is ready to download.");

    panel->ShowProgress(true);
    panel->ShowProgress(false);
    Frames(5);  // half a second
    EXPECT_TRUE(bar->get_enabled());
    Frames(6);
    EXPECT_FALSE(bar->get_enabled());
    panel->HideAll();
    EXPECT_FALSE(prompt->get_enabled());
}

TEST(RenderTextureSize, TheLongerSideOverTheDivisorIsRaisedToAPowerOfTwo) {
    struct Case {
        int32_t width, height, divisor, size;
    };
    for (const Case& c : {Case{1334, 750, 2, 1024}, Case{2048, 1536, 2, 1024}, Case{960, 640, 2, 512},
                          Case{640, 1024, 2, 512}, Case{1334, 750, 1, 2048}}) {
        EXPECT_EQ(Game::CameraRenderTexture::ComputeSize(c.width, c.height, c.divisor), c.size)
            << c.width << " x " << c.height << " / " << c.divisor;
    }
}

class CameraRenderTextureTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        supported = GetGraphicsCaps().supportsRenderTextures;
        display = Add<Game::RenderTextureDisplay>(Make("Display"));
        display->widget = Add<Panelkit::UITexture>(Make("Widget"));
        widgetObject = display->widget->get_gameObject();
        rig = Add<Game::CameraRenderTexture>(Make("Rig"));
        rig->gameCamera = Add<OrvanEngine::Camera>(rig->get_gameObject());
    }
    void TearDown() override {
        GetGraphicsCaps().supportsRenderTextures = supported;
        GameFrameTest::TearDown();
    }
    bool supported = false;
    sr::Ref<Game::RenderTextureDisplay> display;
    sr::Ref<OrvanEngine::GameObject> widgetObject;
    sr::Ref<Game::CameraRenderTexture> rig;
};

TEST_F(CameraRenderTextureTest, WithRenderTexturesTheCameraDrawsIntoTheWidgetsSquareTexture) {
    GetGraphicsCaps().supportsRenderTextures = true;
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::TextureSwapNames::RenderTextureOffFeature, false);
    Frames(2);
    ASSERT_NE(rig->renderTexture.get(), nullptr);
    EXPECT_EQ(rig->renderTexture->get_width(), rig->ComputeSize());
    EXPECT_EQ(rig->renderTexture->get_height(), rig->ComputeSize());
    EXPECT_EQ(rig->gameCamera->get_targetTexture().get(), rig->renderTexture.get());
    EXPECT_EQ(display->widget->get_mainTexture().get(), rig->renderTexture.get());
}

TEST_F(CameraRenderTextureTest, WithoutSupportOrWithTheFeatureOffTheWidgetIsRemoved) {
    for (const bool support : {false, true}) {
        SCOPED_TRACE(support ? "switched off" : "no support");
        GetGraphicsCaps().supportsRenderTextures = support;
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::TextureSwapNames::RenderTextureOffFeature, true);
        Frames(3);
        EXPECT_EQ(rig->renderTexture.get(), nullptr);
        EXPECT_EQ(rig->gameCamera->get_targetTexture().get(), nullptr);
        EXPECT_TRUE(widgetObject == nullptr);
        // Again for the second case.
        display->widget = Add<Panelkit::UITexture>(Make("Widget"));
        widgetObject = display->widget->get_gameObject();
        rig = Add<Game::CameraRenderTexture>(Make("Rig"));
        rig->gameCamera = Add<OrvanEngine::Camera>(rig->get_gameObject());
    }
}

class TextureSwapTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        // The materials' shaders check their passes against the device.
        previousDevice = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::TextureSwapNames::TextureSwapFeature, true);
        swapper = Add<Game::TextureSwapper>(Make("Swapper"));
        swapper->propertyNames = Game::TextureSwapper::NameList::New();
        for (const char* name : {"_MainTex", "_DetailTex", "_Cube"}) swapper->propertyNames->Add(sr::Str(name));
        swapper->swappableNames = Game::TextureSwapper::NameList::New();
        for (const char* name : {"rock_swap", "grass_swap", "sky_swap", "gone_swap"})
            swapper->swappableNames->Add(sr::Str(name));
        native = static_cast<::AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
        native->SetName("Swaps");
        bundle = sr::Ref<OrvanEngine::AssetBundle>(
            static_cast<OrvanEngine::AssetBundle*>(GetOrCreateScriptingWrapper(native)));
        Game::LoadedBundleRegistry::Register(sr::Str("Swaps"), bundle);
    }
    void TearDown() override {
        bundle = nullptr;
        DestroySingleObject(native);
        for (auto it = natives.rbegin(); it != natives.rend(); ++it) DestroySingleObject(*it);
        GameFrameTest::TearDown();
        SetGfxDevice(previousDevice);
    }
    GfxDeviceRecorder device;
    GfxDevice* previousDevice = nullptr;
    std::vector<Object*> natives;
    sr::Ref<OrvanEngine::Texture2D> NewTexture(const char* name) {
        const auto texture = OrvanEngine::Texture2D::Create(2, 2);
        texture->set_name(sr::Str(name));
        return texture;
    }
    // The texture in the bundle under the asset's name.
    sr::Ref<OrvanEngine::Texture2D> Offer(const char* assetName) {
        const auto texture = NewTexture(assetName);
        AssetInfo info;
        info.asset = ScriptingObjectToNative(texture.get(), kClassTexture2D);
        native->AddEntry(assetName, info);
        return texture;
    }
    sr::Ref<OrvanEngine::Material> NewMaterial() {
        auto* shader = static_cast<Shader*>(Object::CreateByClassID(kClassShader));
        shader->Reset();
        natives.push_back(shader);
        shader->SetScript(EngineString(
            "Shader \"Test/Swap\" { Properties { _MainTex (\"M\", 2D) = \"white\" {} _DetailTex (\"D\", 2D) = \"white\" {}"
            " _Cube (\"C\", CUBE) = \"\" {} } SubShader { Pass { } } }"));
        return OrvanEngine::Material::Create(
            sr::Ref<OrvanEngine::Shader>(static_cast<OrvanEngine::Shader*>(GetOrCreateScriptingWrapper(shader))));
    }
    static sr::Ref<OrvanEngine::Texture> TextureOf(const sr::Ref<OrvanEngine::Material>& material, const char* name) {
        return material->GetTexture(sr::Str(name));
    }
    void Run(bool noYield) {
        StartCoroutineOn(swapper, Game::TextureSwapper::SwapTextures(bundle, noYield, true));
    }
    void StartCoroutineOn(const sr::Ref<Game::TextureSwapper>& owner, const sr::Coro& routine) {
        owner->StartCoroutine(routine);
    }
    sr::Ref<Game::TextureSwapper> swapper;
    ::AssetBundle* native = nullptr;
    sr::Ref<OrvanEngine::AssetBundle> bundle;
};

TEST_F(TextureSwapTest, ListedTwoDTexturesAreSwappedAndEachReplacedOneUnloadedOnce) {
    const auto rock = NewTexture("Rock"), grass = NewTexture("Grass"), plain = NewTexture("Plain"),
               gone = NewTexture("Gone");
    const auto newRock = Offer("rock_swap"), newGrass = Offer("grass_swap");
    const auto first = NewMaterial(), second = NewMaterial();
    first->SetTexture(sr::Str("_MainTex"), rock);
    first->SetTexture(sr::Str("_DetailTex"), rock);  // the same texture twice
    second->SetTexture(sr::Str("_MainTex"), grass);
    second->SetTexture(sr::Str("_DetailTex"), gone);  // listed, but not in the bundle
    const auto third = NewMaterial();
    third->SetTexture(sr::Str("_MainTex"), plain);  // not listed
    third->SetTexture(sr::Str("_DetailTex"), rock);

    Run(false);
    EXPECT_EQ(TextureOf(first, "_MainTex").get(), rock.get()) << "spread over frames";
    Frames(20);
    EXPECT_EQ(TextureOf(first, "_MainTex").get(), newRock.get());
    EXPECT_EQ(TextureOf(first, "_DetailTex").get(), newRock.get());
    EXPECT_EQ(TextureOf(third, "_DetailTex").get(), newRock.get());
    EXPECT_EQ(TextureOf(second, "_MainTex").get(), newGrass.get());
    EXPECT_EQ(TextureOf(second, "_DetailTex").get(), gone.get());
    EXPECT_EQ(TextureOf(third, "_MainTex").get(), plain.get());
    EXPECT_TRUE(rock == nullptr) << "unloaded";
    EXPECT_TRUE(grass == nullptr);
    EXPECT_FALSE(gone == nullptr);
    EXPECT_EQ(Game::LoadedBundleRegistry::FindBundle(sr::Str("Swaps")).get(), nullptr) << "the bundle unloaded";
    ASSERT_EQ(Game::TextureSwapper::processedBundles->get_Count(), 1);
}

TEST_F(TextureSwapTest, ASecondSwapOfADoneBundleAndASwapWithTheFeatureOffChangeNothing) {
    const auto rock = NewTexture("Rock");
    const auto newRock = Offer("rock_swap");
    const auto material = NewMaterial();
    Run(true);
    Frame();
    EXPECT_EQ(Game::TextureSwapper::processedBundles->get_Count(), 1);
    material->SetTexture(sr::Str("_MainTex"), rock);
    Run(true);
    Frame();
    EXPECT_EQ(TextureOf(material, "_MainTex").get(), rock.get());

    Game::TextureSwapper::processedBundles->Clear();
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::TextureSwapNames::TextureSwapFeature, false);
    Run(true);
    Frame();
    EXPECT_EQ(TextureOf(material, "_MainTex").get(), rock.get());
    EXPECT_EQ(Game::TextureSwapper::processedBundles->get_Count(), 0);
}

}  // namespace downloadswap
}  // namespace
}  // namespace gametest
