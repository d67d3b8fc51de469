#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

struct ScreenManagerTest : ::testing::Test {
    void SetUp() override { GetIPhoneScreenState() = IPhoneScreenState(); }
    void TearDown() override {
        GetIPhoneScreenState() = IPhoneScreenState();
        SetInterfaceOrientationRefresh(nullptr);
        SetRenderWindowRectSetter(nullptr);
    }
    ScreenManagerIPhone screen;
    IPhoneScreenState& State() { return GetIPhoneScreenState(); }
};

// The base behaviour with the immediate changes recorded.
class RecordingScreen final : public ScreenManager {
public:
    struct Change {
        int width, height;
        bool fullScreen;
        int refresh;
    };
    std::vector<Change> changes;
    std::vector<bool> lockCursor;
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refresh) override {
        changes.push_back({width, height, fullScreen, refresh});
        m_FullScreen = fullScreen;
        return true;
    }
    void SetLockCursor(bool lock) override { lockCursor.push_back(lock); }
};

TEST_F(ScreenManagerTest, RequestsTakeTheShapeOfTheOrientation) {
    screen.RequestOrientation(orientationPortrait);
    screen.RequestResolution(1920, 1080, 1, -1);
    EXPECT_EQ(State().requestedWidth, 1080);
    EXPECT_EQ(State().requestedHeight, 1920);
    EXPECT_EQ(screen.GetRequestedWidth(), 1920);  // the base keeps the request as given
    screen.RequestOrientation(orientationLandscapeLeft);
    EXPECT_EQ(State().requestedWidth, 1920);
    EXPECT_EQ(State().requestedHeight, 1080);
    EXPECT_EQ(screen.GetRequestedOrientation(), orientationLandscapeLeft);
    EXPECT_EQ(AppGetRequestedOrientation(), orientationLandscapeLeft);

    // Automatic rotation: the shape of what the view shows now; a request
    // for 5 never turns a stored request.
    UpdateSystemScreenSize(750, 1334, orientationPortrait);
    screen.RequestOrientation(orientationAutoRotation);
    EXPECT_EQ(State().requestedWidth, 1080);
    EXPECT_EQ(State().requestedHeight, 1920);  // turned by the portrait view above
    screen.RequestResolution(1024, 768, 1, -1);
    EXPECT_EQ(State().requestedWidth, 768);
    EXPECT_EQ(State().requestedHeight, 1024);
    // Non-positive sizes are kept as given and never turned.
    screen.RequestResolution(0, 500, 1, -1);
    EXPECT_EQ(State().requestedWidth, 0);
    EXPECT_EQ(State().requestedHeight, 500);
}

TEST_F(ScreenManagerTest, TheViewSizeCorrectsTheOrientation) {
    struct Case {
        int width, height, orientation;
        int want;
    } cases[] = {{1334, 750, 1, 3}, {1334, 750, 2, 4}, {750, 1334, 3, 2}, {750, 1334, 4, 1},
                 {750, 1334, 1, 1}, {1334, 750, 4, 4}, {500, 500, 3, 3}};
    for (const Case& c : cases) {
        UpdateSystemScreenSize(c.width, c.height, c.orientation);
        EXPECT_EQ(screen.GetScreenOrientation(), c.want) << c.width << "x" << c.height << " " << c.orientation;
        EXPECT_EQ(screen.GetWidth(), c.width);
        EXPECT_EQ(screen.GetHeight(), c.height);
    }
    int width = 0, height = 0;
    AppGetSystemResolution(width, height);
    EXPECT_EQ(width, 500);
    // A pending request is the size reported, turned to the drawable's shape.
    State().requestedWidth = 1136;
    State().requestedHeight = 640;
    UpdateSystemScreenSize(750, 1334, orientationPortrait);
    EXPECT_EQ(screen.GetWidth(), 640);
    EXPECT_EQ(screen.GetHeight(), 1136);
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
    AppGetRenderingResolution(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 1136);
    AppGetSystemResolution(width, height);
    EXPECT_EQ(width, 750);
    EXPECT_EQ(height, 1334);
}

TEST_F(ScreenManagerTest, ApplyingRequests) {
    RecordingScreen base;
    EXPECT_FALSE(base.ApplyRequestedResolution());
    base.RequestResolution(-1, -1, 1, -1);  // only full screen pending
    EXPECT_TRUE(base.ApplyRequestedResolution());
    ASSERT_EQ(base.changes.size(), 1u);
    EXPECT_TRUE(base.changes[0].fullScreen);
    EXPECT_EQ(base.changes[0].refresh, 0);
    // The same state again changes nothing.
    base.RequestResolution(-1, -1, 1, -1);
    EXPECT_TRUE(base.ApplyRequestedResolution());
    EXPECT_EQ(base.changes.size(), 1u);

    // A resolution consumes the full-screen request with it.
    base.RequestResolution(800, 600, 0, 30);
    EXPECT_TRUE(base.ApplyRequestedResolution());
    ASSERT_EQ(base.changes.size(), 2u);
    EXPECT_EQ(base.changes[1].width, 800);
    EXPECT_FALSE(base.changes[1].fullScreen);
    EXPECT_EQ(base.changes[1].refresh, 30);
    EXPECT_EQ(base.GetRequestedFullScreen(), -1);
    EXPECT_FALSE(base.ApplyRequestedResolution());

    base.SetAllowCursorLock(true);
    base.SetAllowCursorLock(false);
    EXPECT_EQ(base.lockCursor, (std::vector<bool>{false}));
    base.SetScreenSize(99.5f, 10.4f);
    EXPECT_EQ(base.GetWidth(), 100);
    EXPECT_EQ(base.GetHeight(), 10);
}

TEST_F(ScreenManagerTest, SleepTimeoutFollowsTheIdleTimer) {
    playertest::FakePlatform& platform = playertest::Platform();
    screen.SetSleepTimeout(30);
    EXPECT_FALSE(platform.idleTimerDisabled);
    EXPECT_EQ(screen.GetSleepTimeout(), 15);
    screen.SetSleepTimeout(-1);
    EXPECT_TRUE(platform.idleTimerDisabled);
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    screen.SetSleepTimeout(-2);
    EXPECT_EQ(screen.GetSleepTimeout(), 15);
}

TEST_F(ScreenManagerTest, TheOrientationBelongsToTheView) {
    UpdateSystemScreenSize(750, 1334, orientationPortrait);
    LogCapture log;
    screen.SetScreenOrientation(orientationLandscapeRight);
    EXPECT_EQ(log.Output(), "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    EXPECT_EQ(screen.GetScreenOrientation(), orientationPortrait);
}

TEST_F(ScreenManagerTest, StartUpOrientationFromThePlayerSettings) {
    int refreshes = 0;
    static int* counter = nullptr;
    counter = &refreshes;
    SetInterfaceOrientationRefresh([] { ++*counter; });
    PlayerSettings& settings = GetPlayerSettings();
    const PlayerSettings saved = PlayerSettings(kMemBaseObject, kCreateObjectDefault);
    settings.allowedAutorotateToPortrait = false;
    settings.allowedAutorotateToLandscapeRight = false;
    struct Case {
        int stored, requested;
    } cases[] = {{2, 4}, {3, 3}, {4, 5}, {0, 1}, {1, 2}, {7, 2}};  // 7 requests nothing: the last stays
    for (const Case& c : cases) {
        settings.defaultScreenOrientation = c.stored;
        ApplyPlayerSettingsOrientations();
        EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), c.requested) << c.stored;
    }
    EXPECT_EQ(GetScreenManager().GetAllowedOrientations(), 2 | 4);
    EXPECT_FALSE(AppIsOrientationEnabled(OrientationBit(orientationPortrait)));
    EXPECT_TRUE(AppIsOrientationEnabled(OrientationBit(orientationLandscapeLeft)));
    EXPECT_FALSE(AppIsOrientationEnabled(OrientationBit(orientationLandscapeRight)));
    EXPECT_EQ(refreshes, 4 * int(std::size(cases)));
    settings.allowedAutorotateToPortrait = saved.allowedAutorotateToPortrait;
    settings.allowedAutorotateToLandscapeRight = saved.allowedAutorotateToLandscapeRight;
    settings.defaultScreenOrientation = saved.defaultScreenOrientation;
    ApplyPlayerSettingsOrientations();
}

TEST_F(ScreenManagerTest, TheSurfaceSizeAndTheRenderingResolutionRequest) {
    static float rect[4] = {};
    SetRenderWindowRectSetter([](float x, float y, float w, float h) {
        rect[0] = x;
        rect[1] = y;
        rect[2] = w;
        rect[3] = h;
    });
    SetScreenSizeFromSurface(320, 480);
    EXPECT_EQ(screen.GetWidth(), 320);
    EXPECT_EQ(rect[2], 320.0f);
    EXPECT_EQ(rect[3], 480.0f);

    LogCapture log;
    RequestRenderingResolution(750, 1334);
    EXPECT_EQ(log.Output(), "Requesting Resolution: 750x1334\n");
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), 750);
    EXPECT_EQ(GetScreenManager().GetRequestedFullScreen(), 1);
    EXPECT_EQ(GetScreenManager().GetRequestedRefreshRate(), -1);
    EXPECT_TRUE(GetScreenManager().ApplyRequestedResolution());
}

}  // namespace
