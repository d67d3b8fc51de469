// The level's lightmap settings: the 254-lightmap limit of appends, the
// dual-lightmaps rule, the stored form, the render loops' view and the level
// loader's calls; and the light probe group.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Runtime/Camera/Lighting/LightmapSettings.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Player/LevelLoadingServices.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/TransferTestSupport.h"

namespace {

using namespace cameratest;

LightmapSettings* NewSettings() {
    return static_cast<LightmapSettings*>(Object::CreateByClassID(kClassLightmapSettings));
}

std::vector<LightmapData> Entries(int count) {
    std::vector<LightmapData> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[size_t(i)].lightmap.SetInstanceID(-(i + 1));
    return out;
}

TEST(LightmapSettings, AppendsUpToTheLimitOf254) {
    const char* const kMessage =
        "Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only %i lightmaps. "
        "Objects that use lightmaps past that limit won't get proper lightmaps.";
    struct Case {
        int current, appended, total;
        int reported[3];  // -1: no message
    };
    const Case cases[] = {
        {200, 54, 254, {-1, 0, 0}},
        {200, 55, 254, {55, 254, 54}},
        {254, 1, 254, {1, 254, 0}},
        {0, 300, 254, {300, 254, 254}},
    };
    for (const Case& c : cases) {
        LightmapSettings* settings = NewSettings();
        const std::vector<LightmapData> current = Entries(c.current);
        settings->SetLightmaps(current.data(), c.current);
        const std::vector<LightmapData> more = Entries(c.appended);
        DeviceLogCapture log;
        settings->AppendLightmaps(more.data(), c.appended);
        EXPECT_EQ(int(settings->GetLightmaps().size()), c.total) << c.current << "+" << c.appended;
        EXPECT_EQ(settings->GetTextureTableEntryCount(), c.total);
        if (c.reported[0] < 0) {
            EXPECT_TRUE(log.GetEntries().empty());
        } else {
            char expected[400];
            std::snprintf(expected, sizeof(expected), kMessage, c.reported[0], c.reported[1], c.reported[2]);
            EXPECT_EQ(log.Count(expected), 1) << c.current << "+" << c.appended;
        }
        // The earlier entries are kept, the first appended ones follow them.
        if (c.total > c.current) {
            EXPECT_EQ(settings->GetLightmaps()[size_t(c.current)].lightmap.GetInstanceID(), -1);
        }
        DestroySingleObject(settings);
    }
}

TEST(LightmapSettings, DualLightmapsInForwardOnlyInDualMode) {
    LightmapSettings* settings = NewSettings();
    EXPECT_EQ(settings->GetLightmapsMode(), 1);
    EXPECT_FALSE(settings->UseDualLightmapsInForward());
    settings->SetUseDualLightmapsInForward(true);
    EXPECT_TRUE(settings->UseDualLightmapsInForward());
    EXPECT_TRUE(settings->GetView().useDualInForward);
    settings->SetLightmapsMode(2);
    EXPECT_FALSE(settings->UseDualLightmapsInForward());
    EXPECT_FALSE(settings->GetView().useDualInForward);
    DestroySingleObject(settings);
}

TEST(LightmapSettings, RoundTripsWithoutLightmapsAndNullProbes) {
    LightmapSettings* settings = NewSettings();
    const Bytes empty = Write(*settings);
    // m_LightProbes (file 0, path 0), no lightmaps, mode 1, colour space 0, the flag aligned.
    EXPECT_EQ(empty, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const std::vector<LightmapData> two = Entries(2);
    settings->SetLightmaps(two.data(), 2);
    settings->SetLightmapsMode(2);
    const Bytes bytes = Write(*settings);
    LightmapSettings* copy = NewSettings();
    EXPECT_EQ(Read(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetLightmapsMode(), 2);
    ASSERT_EQ(copy->GetLightmaps().size(), 2u);
    EXPECT_EQ(copy->GetLightmaps()[1].lightmap.GetInstanceID(), -2);
    EXPECT_EQ(copy->GetLightmaps()[1].thirdLightmap.GetInstanceID(), 0);
    DestroySingleObject(copy);
    DestroySingleObject(settings);
}

TEST(LightmapSettings, TheLevelsSettingsServeTheRenderLoopsAndTheLevelLoader) {
    Object* previous = GetManagerByIndex(kManagerLightmapSettings);
    LightmapSettings* current = NewSettings();
    SetManagerByIndex(kManagerLightmapSettings, current);
    current->OnAfterLoad(kAfterLoadDefault);
    EXPECT_EQ(&GetLightmapSettingsView(), &current->GetView());
    EXPECT_EQ(GetLightmapSettings(), current);

    LightmapSettings* loaded = NewSettings();
    const std::vector<LightmapData> three = Entries(3);
    loaded->SetLightmaps(three.data(), 3);
    loaded->SetLightmapsMode(0);
    loaded->OnAfterLoad(kAfterLoadDefault);  // an additive load's settings never take over the view
    EXPECT_EQ(&GetLightmapSettingsView(), &current->GetView());

    LevelLoadingServices& services = GetLevelLoadingServices();
    EXPECT_EQ(services.GetLightmapCount(*loaded), 3);
    EXPECT_EQ(services.GetLightmapsMode(*loaded), 0);
    services.AppendLightmaps(*current, *loaded);
    EXPECT_EQ(services.GetLightmapCount(*current), 3);
    EXPECT_EQ(GetLightmapSettingsView().count, 3);
    DestroySingleObject(loaded);
    EXPECT_EQ(&GetLightmapSettingsView(), &current->GetView());

    SetManagerByIndex(kManagerLightmapSettings, previous);
    DestroySingleObject(current);
    EXPECT_EQ(GetLightmapSettingsView().count, 0);
}

TEST(LightProbeGroup, IsAnEnabledBehaviourOfItsOwnClass) {
    Object* group = Object::CreateByClassID(kClassLightProbeGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(static_cast<LightProbeGroup*>(group)->GetEnabled());
    EXPECT_EQ(Write(*group), (Bytes{1, 0, 0, 0}));
    DestroySingleObject(group);
}

}  // namespace
