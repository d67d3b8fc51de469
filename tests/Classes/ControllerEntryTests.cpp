// Entry points of the controller that need no running engine: URL opening
// and the render-plugin delegates' fan-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DisplaySurface.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Value.h"
#include "Plugins/Shell/PluginServices.h"

namespace {

TEST(ControllerEntry, OpeningAnURLPostsOnlyTheGivenParts) {
    std::vector<std::vector<std::string>> posted;
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    auto token = center.addObserver("kOrvanOnOpenURL",
                                    [&](const host::Notification& n) { posted.push_back(n.userInfo.keys()); });
    OrvanAppController controller;
    EXPECT_TRUE(controller.openURL("game://open%20this", nullptr, nullptr));
    const host::Value annotation = host::Value::String("note");
    EXPECT_TRUE(controller.openURL("game://x", "com.example.app", &annotation));
    center.remove(token);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (std::vector<std::string>{"url"}));
    EXPECT_EQ(posted[1], (std::vector<std::string>{"url", "sourceApplication", "annotation"}));
}

// The plugins' object as a plugin library would install it.
struct RecordingPlugins final : NullPluginServices {
    std::vector<std::string> calls;
    void facebookHandleOpenUrl(const char* url, const char* source) override {
        calls.push_back(std::string("facebook ") + url + " " + (source ? source : "-"));
    }
    void storeLaunchUrl(const char* url) override { calls.push_back(std::string("store ") + url); }
};

TEST(ControllerEntry, OpenedURLsReachTheInstalledPlugins) {
    RecordingPlugins plugins;
    IPluginServices* previous = SetPluginServices(&plugins);
    OrvanAppController controller;
    EXPECT_TRUE(controller.openURL("game://open%20this%2", "com.example.app", nullptr));
    SetPluginServices(previous);
    EXPECT_EQ(plugins.calls, (std::vector<std::string>{"facebook game://open%20this%2 com.example.app",
                                                       "store game://open this%2"}));
    EXPECT_NE(&GetPluginServices(), static_cast<IPluginServices*>(&plugins));
}

struct RecordingDelegate : RenderPluginDelegate {
    std::vector<std::string>* log = nullptr;
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* p) override {
        log->push_back("before");
        p->renderWidth = 100;
    }
    void onFrameResolved() override { log->push_back("resolved"); }
};

TEST(ControllerEntry, TheArrayDelegateFansOutInOrder) {
    std::vector<std::string> log;
    RecordingDelegate first, second;
    first.log = second.log = &log;
    RenderPluginArrayDelegate array;
    OrvanDisplaySurfaceGLES surface;
    array.mainDisplayInited(&surface);  // an empty array still keeps it
    EXPECT_EQ(array.mainDisplaySurface(), &surface);
    array.setDelegateArray({&first, &second});
    array.mainDisplayInited(&surface);
    EXPECT_EQ(second.mainDisplaySurface(), &surface);
    RenderingSurfaceParams params;
    array.onBeforeMainDisplaySurfaceRecreate(&params);
    array.onFrameResolved();
    array.onOrientationChange(3);  // answered by neither
    EXPECT_EQ(log, (std::vector<std::string>{"before", "before", "resolved", "resolved"}));
    EXPECT_EQ(params.renderWidth, 100);
}

struct ActiveOnlyDelegate : RenderPluginDelegate {
    std::vector<std::string> heard;
    uint32_t answeredLifeCycleMethods() const override { return kDidBecomeActive; }
    void didBecomeActive(const host::Notification& n) override { heard.push_back(n.name); }
    void willTerminate(const host::Notification& n) override { heard.push_back(n.name); }  // not answered
};

TEST(ControllerEntry, ADelegateHearsOnlyTheLifeCycleNoticesItAnswers) {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    OrvanDisplaySurfaceGLES surface;
    {
        ActiveOnlyDelegate element;
        RenderPluginArrayDelegate array;
        array.setDelegateArray({&element});
        center.post(host::kApplicationDidBecomeActiveNotification);  // before the surface: not yet
        array.mainDisplayInited(&surface);
        array.mainDisplayInited(&surface);  // subscribed once
        center.post(host::kApplicationDidBecomeActiveNotification);
        center.post(host::kApplicationWillTerminateNotification);
        center.post(host::kApplicationWillResignActiveNotification);
        EXPECT_EQ(element.heard, (std::vector<std::string>{host::kApplicationDidBecomeActiveNotification}));
    }
    // A destroyed delegate is no longer an observer.
    center.post(host::kApplicationDidBecomeActiveNotification);
}

}  // namespace
