#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Player/PlayerPrefs.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/QualityTargets.h"
#include "Runtime/Player/ScreenManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"

namespace {

using settingstest::Child;
using settingstest::Name;
using settingstest::Type;

struct QualitySettingsTest : ::testing::Test {
    QualitySettings quality{kMemBaseObject, kCreateObjectDefault};
    StoredQualityTargets targets;

    void SetUp() override {
        SetQualityTargets(&targets);
        playertest::Platform().numbers.erase(QualitySettings::kPreferenceKey);
        quality.Reset();
    }
    void TearDown() override {
        SetQualityTargets(nullptr);
        playertest::Platform().numbers.erase(QualitySettings::kPreferenceKey);
    }
    void StorePreference(int64_t value, bool isInteger = true) {
        playertest::Platform().numbers[QualitySettings::kPreferenceKey] = {value, isInteger};
    }
    int StoredPreference() { return int(playertest::Platform().numbers[QualitySettings::kPreferenceKey].first); }
};

TEST_F(QualitySettingsTest, AFreshManagerHasTheSixDefaultLevels) {
    std::vector<std::string> names;
    for (const EngineString& name : quality.GetQualityNames()) names.emplace_back(name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    EXPECT_EQ(quality.GetCurrentIndex(), 3);
    const QualitySetting& fastest = quality.m_QualitySettings[0];
    EXPECT_EQ(fastest.textureQuality, 1);
    EXPECT_FLOAT_EQ(fastest.lodBias, 0.3f);
    EXPECT_EQ(fastest.particleRaycastBudget, 4);
    const QualitySetting& fantastic = quality.m_QualitySettings[5];
    EXPECT_EQ(fantastic.shadowCascades, 4);
    EXPECT_FLOAT_EQ(fantastic.shadowDistance, 150.0f);
    EXPECT_EQ(fantastic.antiAliasing, 2);
    EXPECT_TRUE(fantastic.softVegetation);
    EXPECT_EQ(fantastic.particleRaycastBudget, 4096);
    EXPECT_TRUE(quality.m_QualitySettings[3].softVegetation);
    EXPECT_FALSE(quality.m_QualitySettings[3].softParticles);
}

TEST_F(QualitySettingsTest, ConsistencyRepairsEveryField) {
    struct Case {
        int antiAliasing, wantAntiAliasing, cascades, wantCascades, weights, wantWeights;
    } cases[] = {{3, 2, 3, 2, 3, 2}, {5, 4, 0, 1, 0, 1}, {16, 8, 9, 4, 9, 4}, {1, 0, 2, 2, 4, 4}, {-4, 0, 4, 4, 2, 2}};
    for (const Case& c : cases) {
        QualitySetting& level = quality.m_QualitySettings[0];
        level.antiAliasing = c.antiAliasing;
        level.shadowCascades = c.cascades;
        level.blendWeights = c.weights;
        quality.CheckConsistency();
        EXPECT_EQ(level.antiAliasing, c.wantAntiAliasing) << c.antiAliasing;
        EXPECT_EQ(level.shadowCascades, c.wantCascades) << c.cascades;
        EXPECT_EQ(level.blendWeights, c.wantWeights) << c.weights;
    }
    QualitySetting& level = quality.m_QualitySettings[1];
    level.pixelLightCount = -2;
    level.shadows = 5;
    level.shadowResolution = -1;
    level.shadowProjection = 3;
    level.shadowDistance = -1.0f;
    level.textureQuality = 11;
    level.anisotropicTextures = 4;
    level.vSyncCount = 3;
    level.lodBias = -0.5f;
    level.maximumLODLevel = 8;
    level.particleRaycastBudget = -7;
    quality.m_CurrentQuality = 17;
    quality.CheckConsistency();
    EXPECT_EQ(level.pixelLightCount, 0);
    EXPECT_EQ(level.shadows, 2);
    EXPECT_EQ(level.shadowResolution, 0);
    EXPECT_EQ(level.shadowProjection, 1);
    EXPECT_EQ(level.shadowDistance, 0.0f);
    EXPECT_EQ(level.textureQuality, 10);
    EXPECT_EQ(level.anisotropicTextures, 3);
    EXPECT_EQ(level.vSyncCount, 2);
    EXPECT_EQ(level.lodBias, 0.0f);
    EXPECT_EQ(level.maximumLODLevel, 7);
    EXPECT_EQ(level.particleRaycastBudget, -7);  // not checked
    EXPECT_EQ(quality.m_CurrentQuality, 5);

    quality.m_QualitySettings.clear();
    quality.CheckConsistency();
    ASSERT_EQ(quality.m_QualitySettings.size(), 1u);
    EXPECT_EQ(quality.m_QualitySettings[0].name, "Good");
    EXPECT_EQ(quality.m_CurrentQuality, 0);
}

TEST_F(QualitySettingsTest, TheStoredPreferenceWinsOverTheDataAndIsClamped) {
    struct Case {
        bool stored;
        int64_t value;
        bool isInteger;
        int levels;
        int dataIndex;
        int want;
    } cases[] = {
        {true, 4, true, 6, 1, 4},     // the stored choice wins
        {true, 12, true, 3, 0, 2},    // above the last level
        {true, -3, true, 6, 2, 0},    // below the first
        {false, 0, true, 6, 2, 2},    // none stored: the data's index
        {true, 5, false, 6, 1, 1},    // not an integer: the data's index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        quality.Reset();
        quality.m_QualitySettings.resize(size_t(c.levels));
        quality.m_CurrentQuality = c.dataIndex;
        playertest::Platform().numbers.erase(QualitySettings::kPreferenceKey);
        if (c.stored) StorePreference(c.value, c.isInteger);
        quality.OnAfterLoad(kAfterLoadFromFile);
        EXPECT_EQ(quality.GetCurrentIndex(), c.want);
    }
}

TEST_F(QualitySettingsTest, AnEmptyLoadedListGetsItsLevelBeforeItIsRead) {
    quality.m_QualitySettings.clear();
    quality.m_CurrentQuality = 3;
    StorePreference(4);
    targets.anisotropicFilteringMode = -1;
    quality.OnAfterLoad(kAfterLoadFromFile);
    ASSERT_EQ(quality.m_QualitySettings.size(), 1u);
    EXPECT_EQ(quality.m_QualitySettings[0].name, "Good");
    EXPECT_EQ(quality.GetCurrentIndex(), 0);
    EXPECT_EQ(targets.anisotropicFilteringMode, 1);  // "Good" was applied
}

TEST_F(QualitySettingsTest, SetCurrentIndexClampsStoresAndApplies) {
    quality.SetCurrentIndex(9, false);
    EXPECT_EQ(quality.GetCurrentIndex(), 5);
    EXPECT_EQ(StoredPreference(), 5);
    EXPECT_EQ(targets.anisotropicFilteringMode, 2);
    EXPECT_EQ(targets.masterTextureLimit, 0);
    EXPECT_TRUE(targets.reloadedTextures);
    quality.SetCurrentIndex(-2, false);
    EXPECT_EQ(quality.GetCurrentIndex(), 0);
    EXPECT_EQ(StoredPreference(), 0);
    EXPECT_EQ(targets.masterTextureLimit, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("OrvanGraphicsQuality", -1), 0);
}

TEST_F(QualitySettingsTest, LevelOfDetailValuesOnlyWithItsManagerAndTheStrippedFloor) {
    targets.lodBias = -1.0f;
    quality.SetCurrentIndex(4, false);
    EXPECT_EQ(targets.lodBias, -1.0f);  // no manager: untouched
    targets.lodGroupManagerExists = true;
    quality.m_StrippedMaximumLODLevel = 2;
    quality.SetCurrentIndex(5, false);
    EXPECT_FLOAT_EQ(targets.lodBias, 2.0f);
    EXPECT_EQ(targets.maximumLODLevel, 2);
    quality.m_QualitySettings[5].maximumLODLevel = 6;
    quality.ApplySettings(-1, false);
    EXPECT_EQ(targets.maximumLODLevel, 6);
}

TEST_F(QualitySettingsTest, ExpensiveChangesRequestTheResolutionAgain) {
    ScreenManagerIPhone& screen = GetScreenManager();
    GetIPhoneScreenState() = IPhoneScreenState();
    UpdateSystemScreenSize(640, 1136, orientationPortrait);
    struct Case {
        int from, to;
        bool expensive;
        bool requested;
    } cases[] = {
        {3, 4, true, true},    // anti-aliasing 0 to 2
        {3, 4, false, false},  // not asked for
        {4, 5, true, false},   // equal anti-aliasing and vertical sync
        {2, 3, true, true},    // vertical sync 0 to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        quality.SetCurrentIndex(c.from, false);
        screen.ApplyRequestedResolution();  // nothing pending
        quality.SetCurrentIndex(c.to, c.expensive);
        EXPECT_EQ(screen.GetRequestedWidth() != -1, c.requested);
        if (c.requested) {
            EXPECT_EQ(screen.GetRequestedWidth(), 640);
            EXPECT_EQ(screen.GetRequestedHeight(), 1136);
            EXPECT_EQ(screen.GetRequestedFullScreen(), 0);
            EXPECT_EQ(screen.GetRequestedRefreshRate(), 60);
        }
    }
    screen.ApplyRequestedResolution();
    GetIPhoneScreenState() = IPhoneScreenState();
}

TEST_F(QualitySettingsTest, PixelLightCountOfTheCurrentLevelOnly) {
    quality.SetCurrentIndex(2, false);
    quality.SetPixelLightCount(9);
    quality.SetCurrentIndex(3, false);
    EXPECT_EQ(quality.GetCurrent().pixelLightCount, 2);
    quality.SetCurrentIndex(2, false);
    EXPECT_EQ(quality.GetCurrent().pixelLightCount, 9);
}

TEST(QualitySettingsSerialization, TypeTreeAndRoundTrip) {
    QualitySettings quality(kMemBaseObject, kCreateObjectDefault);
    quality.Reset();
    TypeTree root;
    settingstest::BuildTypeTree(quality, root);
    EXPECT_EQ(Type(root), "QualitySettings");
    EXPECT_EQ(root.m_Version, 5);
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children) names.push_back(Name(child));
    EXPECT_EQ(names,
              (std::vector<std::string>{"m_CurrentQuality", "m_QualitySettings", "m_StrippedMaximumLODLevel"}));
    EXPECT_EQ(Child(root, "m_CurrentQuality")->m_MetaFlag, 0x800);
    EXPECT_EQ(Child(root, "m_StrippedMaximumLODLevel")->m_MetaFlag, 0);
    const TypeTree& element = *Child(*Child(*Child(root, "m_QualitySettings"), "Array"), "data");
    EXPECT_EQ(Type(element), "QualitySetting");
    EXPECT_EQ(element.m_Version, 2);
    std::vector<std::string> fields;
    for (const TypeTree& child : element.m_Children) fields.push_back(Name(child));
    EXPECT_EQ(fields, (std::vector<std::string>{"name", "pixelLightCount", "shadows", "shadowResolution",
                                                "shadowProjection", "shadowCascades", "shadowDistance",
                                                "blendWeights", "textureQuality", "anisotropicTextures",
                                                "antiAliasing", "softParticles", "softVegetation", "vSyncCount",
                                                "lodBias", "maximumLODLevel", "particleRaycastBudget"}));
    EXPECT_EQ(Child(element, "softVegetation")->m_MetaFlag & 0xFFF, 0x801);
    EXPECT_EQ(Child(element, "softParticles")->m_MetaFlag & 0xFFF, 0x800);
    for (const char* aligned : {"name", "softVegetation", "particleRaycastBudget"})
        EXPECT_NE(Child(element, aligned)->m_MetaFlag & kMetaFlagAlignBytes, 0) << aligned;

    quality.m_QualitySettings.resize(2);
    quality.m_QualitySettings[1].name = "Runner";
    quality.m_QualitySettings[1].softParticles = true;
    quality.m_QualitySettings[1].vSyncCount = 2;
    quality.m_QualitySettings[1].lodBias = 0.75f;
    quality.m_CurrentQuality = 1;
    quality.m_StrippedMaximumLODLevel = 3;
    const settingstest::Bytes bytes = settingstest::Write(quality);
    QualitySettings copy(kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(settingstest::Read(copy, bytes), bytes.size());
    ASSERT_EQ(copy.m_QualitySettings.size(), 2u);
    EXPECT_EQ(copy.m_QualitySettings[1].name, "Runner");
    EXPECT_TRUE(copy.m_QualitySettings[1].softParticles);
    EXPECT_EQ(copy.m_QualitySettings[1].vSyncCount, 2);
    EXPECT_EQ(copy.m_QualitySettings[1].lodBias, 0.75f);
    EXPECT_EQ(copy.m_CurrentQuality, 1);
    EXPECT_EQ(copy.m_StrippedMaximumLODLevel, 3);
    EXPECT_EQ(settingstest::Write(copy), bytes);
}

TEST(PlayerPrefs, KeysMapAtSignsAndOnlyIntegersAnswer) {
    auto& numbers = playertest::Platform().numbers;
    numbers["a_b"] = {7, true};
    numbers["f"] = {3, false};
    EXPECT_EQ(PlayerPrefs::GetInt("a@b", -1), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("none", 5), 5);
    PlayerPrefs::SetInt("c@d", 9);
    EXPECT_EQ(numbers["c_d"].first, 9);
    numbers.clear();
}

}  // namespace
