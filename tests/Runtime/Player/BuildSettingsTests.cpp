#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Player/BuildSettings.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"

namespace {

using settingstest::Bytes;
using settingstest::Child;
using settingstest::Name;
using settingstest::Type;

struct BuildSettingsTest : ::testing::Test {
    BuildSettings settings{kMemBaseObject, kCreateObjectDefault};

    void Levels(std::initializer_list<const char*> paths) {
        settings.levels.clear();
        for (const char* path : paths) settings.levels.push_back(path);
        settings.OnAfterLoad(kAfterLoadFromFile);
    }
};

TEST_F(BuildSettingsTest, LevelFilesNamesAndIndices) {
    Levels({"Assets/Menu.scene", "Assets/Run.scene", "Assets/Boss.scene"});
    EXPECT_EQ(settings.levelFileNames, (BuildSettings::StringList{"mainData", "level0", "level1"}));
    EXPECT_EQ(settings.GetLevelCount(), 3);
    EXPECT_EQ(settings.GetLevelIndex("run"), 1);
    EXPECT_EQ(settings.GetLevelIndex("BOSS"), 2);
    EXPECT_EQ(settings.GetLevelIndex("Boss.scene"), -1);
    EXPECT_EQ(settings.GetLevelName(2), "Boss");
    EXPECT_EQ(settings.GetLevelFileName(1), "level0");
    for (int index : {3, -1}) {
        EXPECT_EQ(settings.GetLevelFileName(index), "") << index;
        EXPECT_EQ(settings.GetLevelName(index), "") << index;
    }
}

TEST_F(BuildSettingsTest, SceneNamesAndTheEmptyList) {
    Levels({"Menu.scene", "Assets/Menu", "Assets.v2/Menu", "Assets/menu.x.scene"});
    EXPECT_EQ(settings.GetLevelName(0), "Menu");
    EXPECT_EQ(settings.GetLevelName(1), "Menu");
    EXPECT_EQ(settings.GetLevelName(2), "Menu");  // a '.' in a folder starts no extension
    EXPECT_EQ(settings.GetLevelName(3), "menu.x");
    EXPECT_EQ(settings.GetLevelIndex("MENU"), 0);  // the lower index wins

    Levels({});
    EXPECT_EQ(settings.levels.size(), 1u);
    EXPECT_EQ(settings.GetLevelFileName(0), "mainData");
    EXPECT_EQ(settings.GetLevelIndex(""), 0);
    EXPECT_EQ(settings.GetLevelIndex("x"), -1);
}

TEST_F(BuildSettingsTest, ClassHashesAndTheVersion) {
    settings.runtimeClassHashes = {{4, 0x11u}, {20, 0x22u}, {114, 0x33u}};
    struct Case {
        int classID;
        uint32_t hash;
    } cases[] = {{1, 0}, {4, 0x11}, {10, 0}, {20, 0x22}, {114, 0x33}, {500, 0}};
    for (const Case& c : cases) EXPECT_EQ(settings.GetClassHash(c.classID), c.hash) << c.classID;

    const uint32_t focusFloor = VersionStringToNumber("2.6.1f3");
    EXPECT_LT(settings.numericVersion, focusFloor);  // the default "1.6.0"
    settings.m_Version = "4.6.1p3";
    settings.OnAfterLoad(kAfterLoadFromFile);
    EXPECT_GT(settings.numericVersion, focusFloor);
}

TEST_F(BuildSettingsTest, SerializedFormAndRoundTrip) {
    TypeTree root;
    settingstest::BuildTypeTree(settings, root);
    EXPECT_EQ(Type(root), "BuildSettings");
    EXPECT_EQ(root.m_Version, 2);
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children) names.push_back(Name(child));
    EXPECT_EQ(names, (std::vector<std::string>{"levels", "hasRenderTexture", "hasShadows", "hasSoftShadows",
                                               "hasLocalLightShadows", "enableDynamicBatching", "isDebugBuild",
                                               "usesOnMouseEvents", "hasOculusPlugin", "m_Version", "m_AuthToken",
                                               "runtimeClassHashes"}));
    const TypeTree& hashes = *Child(root, "runtimeClassHashes");
    EXPECT_EQ(Type(hashes), "map");
    const TypeTree& pair = *Child(*Child(hashes, "Array"), "data");
    EXPECT_EQ(Type(pair), "pair");
    EXPECT_EQ(Type(*Child(pair, "first")), "int");
    EXPECT_EQ(Type(*Child(pair, "second")), "unsigned int");
    EXPECT_NE(Child(root, "hasOculusPlugin")->m_MetaFlag & kMetaFlagAlignBytes, 0);

    settings.levels = {"Assets/A.scene", "Assets/B.scene"};
    settings.isDebugBuild = false;
    settings.hasOculusPlugin = true;
    settings.m_Version = "4.7.2f1";
    settings.m_AuthToken = "t";
    // Kept in the stored order, even when it is not sorted.
    settings.runtimeClassHashes = {{30, 3u}, {10, 1u}};
    const Bytes bytes = settingstest::Write(settings);
    BuildSettings copy(kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(settingstest::Read(copy, bytes), bytes.size());
    copy.OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(copy.levels, settings.levels);
    EXPECT_EQ(copy.levelFileNames, (BuildSettings::StringList{"mainData", "level0"}));
    EXPECT_FALSE(copy.isDebugBuild);
    EXPECT_TRUE(copy.hasOculusPlugin);
    EXPECT_EQ(copy.m_AuthToken, "t");
    EXPECT_EQ(copy.numericVersion, VersionStringToNumber("4.7.2f1"));
    EXPECT_EQ(copy.runtimeClassHashes, (BuildSettings::ClassHashList{{30, 3u}, {10, 1u}}));
    EXPECT_EQ(settingstest::Write(copy), bytes);
}

}  // namespace
