#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/ColorSpace.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"

namespace {

using settingstest::Bytes;
using settingstest::Child;
using settingstest::Name;
using settingstest::Type;

PlayerSettings MakeSettings() { return PlayerSettings(kMemBaseObject, kCreateObjectDefault); }

TEST(PlayerSettingsSerialization, TypeTreeFieldsInOrderWithTheirAlignMarks) {
    PlayerSettings settings(kMemBaseObject, kCreateObjectDefault);
    TypeTree root;
    settingstest::BuildTypeTree(settings, root);
    EXPECT_EQ(Name(root), "Base");
    EXPECT_EQ(Type(root), "PlayerSettings");
    EXPECT_EQ(root.m_Version, 3);

    const char* names[] = {
        "AndroidProfiler", "defaultScreenOrientation", "targetDevice", "targetGlesGraphics", "targetIOSGraphics",
        "targetResolution", "accelerometerFrequency", "companyName", "productName", "defaultCursor", "cursorHotspot",
        "defaultScreenWidth", "defaultScreenHeight", "defaultScreenWidthWeb", "defaultScreenHeightWeb",
        "m_RenderingPath", "m_MobileRenderingPath", "m_ActiveColorSpace", "m_MTRendering", "m_MobileMTRendering",
        "m_UseDX11", "m_Stereoscopic3D", "iosShowActivityIndicatorOnLoading", "androidShowActivityIndicatorOnLoading",
        "displayResolutionDialog", "allowedAutorotateToPortrait", "allowedAutorotateToPortraitUpsideDown",
        "allowedAutorotateToLandscapeRight", "allowedAutorotateToLandscapeLeft", "useOSAutorotation",
        "use32BitDisplayBuffer", "use24BitDepthBuffer", "defaultIsFullScreen", "defaultIsNativeResolution",
        "runInBackground", "captureSingleScreen", "Override IPod Music", "Prepare IOS For Recording",
        "enableHWStatistics", "usePlayerLog", "stripPhysics", "forceSingleInstance", "resizableWindow", "gpuSkinning",
        "xboxPIXTextureCapture", "xboxEnableAvatar", "xboxEnableKinect", "xboxEnableKinectAutoTracking",
        "xboxEnableFitness", "visibleInBackground", "macFullscreenMode", "d3d9FullscreenMode",
        "d3d11ForceExclusiveMode", "xboxSpeechDB", "xboxEnableHeadOrientation", "xboxEnableGuest",
        "videoMemoryForVertexBuffers", "m_SupportedAspectRatios", "iPhoneBundleIdentifier",
        "metroEnableIndependentInputSource", "metroEnableLowLatencyPresentationAPI"};
    const std::vector<int> alignedAfter = {1, 7, 8, 9, 22, 32, 50, 53, 56, 58, 59, 61};
    ASSERT_EQ(root.m_Children.size(), 61u);
    int number = 1;
    for (const TypeTree& field : root.m_Children) {
        SCOPED_TRACE(number);
        EXPECT_EQ(Name(field), names[number - 1]);
        const bool aligned = std::find(alignedAfter.begin(), alignedAfter.end(), number) != alignedAfter.end();
        EXPECT_EQ((field.m_MetaFlag & kMetaFlagAlignBytes) != 0, aligned);
        const std::string type = Type(field);
        if (type == "bool") {
            EXPECT_EQ(field.m_ByteSize, 1);
        } else if (type == "int" || type == "unsigned int") {
            EXPECT_EQ(field.m_ByteSize, 4);
        }
        ++number;
    }
    EXPECT_EQ(Type(*Child(root, "xboxSpeechDB")), "unsigned int");
    EXPECT_EQ(Type(*Child(root, "defaultCursor")), "PPtr<Texture2D>");
    const TypeTree& hotspot = *Child(root, "cursorHotspot");
    EXPECT_EQ(Type(hotspot), "Vector2f");
    EXPECT_NE(hotspot.m_MetaFlag & 0x200000, 0);
    ASSERT_EQ(hotspot.m_Children.size(), 2u);
    EXPECT_EQ(Name(hotspot.m_Children.front()), "x");
    const TypeTree& company = *Child(root, "companyName");
    EXPECT_EQ(Type(company), "string");
    EXPECT_EQ(Name(*Child(*Child(company, "Array"), "data")), "data");

    // The aspect ratios leave memory order: "Others" is stored last.
    const TypeTree& ratios = *Child(root, "m_SupportedAspectRatios");
    EXPECT_EQ(Type(ratios), "AspectRatios");
    std::vector<std::string> ratioNames;
    for (const TypeTree& r : ratios.m_Children) ratioNames.push_back(Name(r));
    EXPECT_EQ(ratioNames, (std::vector<std::string>{"4:3", "5:4", "16:10", "16:9", "Others"}));
}

TEST(PlayerSettingsSerialization, RoundTrip) {
    PlayerSettings source = MakeSettings();
    source.companyName = "Ringtail";
    source.productName = "Runner";
    source.iPhoneBundleIdentifier = "com.ringtail.runner";
    source.defaultCursor.SetInstanceID(42);
    source.cursorHotspot = Vector2f(3.0f, 4.5f);
    source.defaultScreenOrientation = 2;
    source.targetIOSGraphics = 3;
    source.targetResolution = 5;
    source.accelerometerFrequency = 30;
    source.m_ActiveColorSpace = 1;
    source.allowedAutorotateToPortraitUpsideDown = false;
    source.use24BitDepthBuffer = false;
    source.xboxSpeechDB = 0xDEADBEEF;
    source.m_SupportedAspectRatios.others = false;
    source.metroEnableLowLatencyPresentationAPI = true;
    const Bytes bytes = settingstest::Write(source);
    EXPECT_EQ(bytes.size() % 4, 0u);

    PlayerSettings copy = MakeSettings();
    EXPECT_EQ(settingstest::Read(copy, bytes), bytes.size());
    EXPECT_EQ(copy.companyName, "Ringtail");
    EXPECT_EQ(copy.productName, "Runner");
    EXPECT_EQ(copy.iPhoneBundleIdentifier, "com.ringtail.runner");
    EXPECT_EQ(copy.defaultCursor.GetInstanceID(), 42);
    EXPECT_EQ(copy.cursorHotspot, Vector2f(3.0f, 4.5f));
    EXPECT_EQ(copy.defaultScreenOrientation, 2);
    EXPECT_EQ(copy.targetIOSGraphics, 3);
    EXPECT_EQ(copy.targetResolution, 5);
    EXPECT_EQ(copy.accelerometerFrequency, 30);
    EXPECT_EQ(copy.m_ActiveColorSpace, 1);
    EXPECT_FALSE(copy.allowedAutorotateToPortraitUpsideDown);
    EXPECT_FALSE(copy.use24BitDepthBuffer);
    EXPECT_EQ(copy.xboxSpeechDB, 0xDEADBEEFu);
    EXPECT_FALSE(copy.m_SupportedAspectRatios.others);
    EXPECT_TRUE(copy.m_SupportedAspectRatios.ratio16x9);
    EXPECT_TRUE(copy.metroEnableLowLatencyPresentationAPI);
    EXPECT_EQ(settingstest::Write(copy), bytes);
}

TEST(PlayerSettingsSerialization, OldValuesAreReplacedInEveryTransfer) {
    struct Case {
        int graphics, resolution;
        int readGraphics, readResolution;
    } cases[] = {{9000, 1, 4, 6}, {2, 2, 2, 0}, {-1, 3, -1, 3}, {4, 7, 4, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphics * 100 + c.resolution);
        PlayerSettings source = MakeSettings();
        source.targetIOSGraphics = c.graphics;
        source.targetResolution = c.resolution;
        // A write stores the old value and leaves the new one in the object.
        const Bytes bytes = settingstest::Write(source);
        EXPECT_EQ(source.targetIOSGraphics, c.readGraphics);
        EXPECT_EQ(source.targetResolution, c.readResolution);

        PlayerSettings copy = MakeSettings();
        settingstest::Read(copy, bytes);
        EXPECT_EQ(copy.targetIOSGraphics, c.readGraphics);
        EXPECT_EQ(copy.targetResolution, c.readResolution);
    }
    // The stream of the write above holds the old values.
    PlayerSettings source = MakeSettings();
    source.targetResolution = 1;
    const Bytes bytes = settingstest::Write(source);
    PlayerSettings probe = MakeSettings();
    probe.targetResolution = 77;
    const Bytes marker = settingstest::Write(probe);
    size_t at = 0;
    while (at + 4 <= bytes.size() && settingstest::GetInt32(marker, at) != 77) at += 4;
    ASSERT_LT(at + 4, bytes.size());
    EXPECT_EQ(settingstest::GetInt32(bytes, at), 1);
}

TEST(PlayerSettings, ConsistencyClampsPathAndColourSpaceSilently) {
    LogCapture log;
    PlayerSettings settings = MakeSettings();
    struct Case {
        int path, colour, wantPath, wantColour;
    } cases[] = {{-3, 5, 0, 1}, {7, -2, 2, 0}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        settings.m_RenderingPath = c.path;
        settings.m_ActiveColorSpace = c.colour;
        settings.CheckConsistency();
        EXPECT_EQ(settings.m_RenderingPath, c.wantPath);
        EXPECT_EQ(settings.m_ActiveColorSpace, c.wantColour);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST(PlayerSettings, AutoRotationIndicesAndTheirError) {
    PlayerSettings settings = MakeSettings();
    settings.allowedAutorotateToLandscapeRight = false;
    EXPECT_TRUE(settings.GetAutoRotationAllowed(0));
    EXPECT_TRUE(settings.GetAutoRotationAllowed(1));
    EXPECT_FALSE(settings.GetAutoRotationAllowed(2));
    EXPECT_TRUE(settings.GetAutoRotationAllowed(3));
    LogCapture log;
    EXPECT_FALSE(settings.GetAutoRotationAllowed(4));
    EXPECT_FALSE(settings.GetAutoRotationAllowed(-1));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Messages()[0], "orientation out of range");
    EXPECT_NE(log.Entries()[0].mode & kLogError, 0);
}

TEST(PlayerSettings, EffectiveColourSpaceNeedsSRGBSupport) {
    PlayerSettings* settings = HasPlayerSettings();
    ASSERT_NE(settings, nullptr);
    const int stored = settings->m_ActiveColorSpace;
    const bool srgb = GetGraphicsCaps().supportsSRGB;
    settings->m_ActiveColorSpace = 1;
    GetGraphicsCaps().supportsSRGB = false;
    EXPECT_EQ(settings->GetEffectiveColorSpace(), 0);
    EXPECT_EQ(GetActiveColorSpace(), 0);
    GetGraphicsCaps().supportsSRGB = true;
    EXPECT_EQ(GetActiveColorSpace(), 1);
    EXPECT_EQ(settings->m_ActiveColorSpace, 1);

    // Without player settings the answer is -1.
    GetCoreServices().SetManagerByIndex(ICoreServices::kPlayerSettingsSlot, nullptr);
    EXPECT_EQ(GetActiveColorSpace(), -1);
    GetCoreServices().SetManagerByIndex(ICoreServices::kPlayerSettingsSlot, settings);
    settings->m_ActiveColorSpace = stored;
    GetGraphicsCaps().supportsSRGB = srgb;
}

TEST(PlayerSettings, ClassInitialisationRegistersTheWebSizeRenames) {
    const FieldRenameSet* width = GetFieldRenames("PlayerSettings", "defaultScreenWidthWeb");
    const FieldRenameSet* height = GetFieldRenames("PlayerSettings", "defaultScreenHeightWeb");
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(width->count("defaultWebScreenWidth"), 1u);
    EXPECT_EQ(height->count("defaultWebScreenHeight"), 1u);
}

TEST(PlayerSettings, Defaults) {
    PlayerSettings settings = MakeSettings();
    EXPECT_EQ(settings.defaultScreenOrientation, 4);
    EXPECT_EQ(settings.targetIOSGraphics, -1);
    EXPECT_EQ(settings.accelerometerFrequency, 60);
    EXPECT_EQ(settings.defaultScreenWidthWeb, 960);
    EXPECT_EQ(settings.iPhoneBundleIdentifier, "com.Company.ProductName");
    EXPECT_TRUE(settings.use32BitDisplayBuffer);
    EXPECT_EQ(settings.GetMobileRenderingPath(), 1);
    EXPECT_EQ(settings.GetClassID(), 129);
}

}  // namespace
