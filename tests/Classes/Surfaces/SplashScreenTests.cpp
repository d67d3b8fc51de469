// The splash screen's launch settings, images and orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/Screen.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = host::GetBundleFolder();
    }
    void TearDown() override {
        HideSplashScreen();
        host::SetBundleFolder(previous);
        host::Bundle::resetMain();
        host::Screen::configureMain(host::Size{375, 667}, 2);
        host::Device::current().reset();
        InitSystemVersionFlags("9.0");
    }
    void UseBundle(const host::Value& info, bool launchScreenFile) {
        const std::string bundle = folder.file("bundle" + std::to_string(count++));
        std::filesystem::create_directories(bundle);
        ASSERT_TRUE(host::WritePropertyListFileAtomically(bundle + "/Info.plist", info));
        if (launchScreenFile) classestest::WriteText(bundle + "/LaunchScreen.storyboardc", "");
        host::SetBundleFolder(bundle);
        host::Bundle::resetMain();
    }
    static host::Value Orientations(std::initializer_list<const char*> names) {
        host::Value::Array list;
        for (const char* n : names) list.push_back(host::Value::String(n));
        return host::Value::MakeArray(std::move(list));
    }
    classestest::TempFolder folder;
    std::string previous;
    int count = 0;
};

TEST_F(SplashTest, ALandscapeOnlyLaunchScreenFileIsTurnedToLandscapeLeft) {
    UseBundle(host::Value::MakeDictionary(
                  {{"UILaunchStoryboardName", host::Value::String("LaunchScreen")},
                   {"UISupportedInterfaceOrientations", Orientations({"UIInterfaceOrientationLandscapeLeft"})}}),
              true);
    InitSystemVersionFlags("8.0");
    // The player core reads the name once per process: the test names it.
    SetLaunchStoryboardNameSource([]() -> const char* { return "LaunchScreen"; });
    ShowSplashScreen(nullptr);
    SetLaunchStoryboardNameSource(nullptr);
    const SplashLaunchSettings& s = GetSplashLaunchSettings();
    EXPECT_TRUE(s.useLaunchScreenFile);
    EXPECT_TRUE(s.launchScreenLandscapeOnly);
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash->interfaceView(), nullptr);
    const host::AffineTransform t = splash->transform();
    EXPECT_NEAR(t.b, 1.0, 1e-9);  // a quarter turn: landscape left (3)
    EXPECT_NEAR(splash->bounds().size.width, 667, 1e-6);
    EXPECT_NEAR(splash->bounds().size.height, 375, 1e-6);
}

TEST_F(SplashTest, APhoneWithPortraitAndLandscapeGetsAPortraitOnlySplash) {
    UseBundle(host::Value::MakeDictionary({{"UISupportedInterfaceOrientations",
                                            Orientations({"UIInterfaceOrientationPortrait",
                                                          "UIInterfaceOrientationLandscapeLeft",
                                                          "UIInterfaceOrientationLandscapeRight"})}}),
              false);
    ShowSplashScreen(nullptr);
    EXPECT_EQ(SplashScreenController::Instance()->supportedInterfaceOrientations(), 2u);
    EXPECT_FALSE(GetSplashLaunchSettings().orientationSpecificSplash);
}

TEST_F(SplashTest, LaunchImageNamesFollowScreenSystemAndOrientation) {
    UseBundle(host::Value::MakeDictionary({{"UISupportedInterfaceOrientations",
                                            Orientations({"UIInterfaceOrientationPortrait",
                                                          "UIInterfaceOrientationLandscapeLeft"})}}),
              false);
    struct Case {
        double w, h, scale;
        const char* system;
        const char* model;
        int orientation;
        const char* name;
    } cases[] = {
        {375, 667, 2, "8.0", "iPhone7,2", 1, "LaunchImage-800-667h@2x"},
        {320, 568, 2, "7.0", "iPhone6,1", 1, "LaunchImage-700-568h@2x"},
        {414, 736, 3, "8.0", "iPhone7,1", 1, "LaunchImage-800-Portrait-736h@3x"},
        {768, 1024, 2, "7.0", "iPad4,1", 3, "LaunchImage-700-Landscape@2x~ipad"},
        {375, 667, 3, "8.0", "iPhone7,2", 1, "LaunchImage-800-667h@2x"},  // zoomed: still @2x
    };
    for (const Case& c : cases) {
        host::Screen::configureMain(host::Size{c.w, c.h}, c.scale);
        InitSystemVersionFlags(c.system);
        host::Device::current().setModel(c.model);
        ShowSplashScreen(nullptr);
        EXPECT_EQ(LaunchImageName(c.orientation), c.name);
        HideSplashScreen();
    }
}

TEST_F(SplashTest, TheActivityIndicatorIsCentredOnTheSplashAndGoesWithIt) {
    UseBundle(host::Value::MakeDictionary({{"CFBundleName", host::Value::String("game")}}), false);
    ShowSplashScreen(nullptr);
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    ShowActivityIndicator(splash, -1);  // a negative style shows none
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    ShowActivityIndicator(splash, 2);
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    ShowActivityIndicator(splash, 0);  // one at a time
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);
    EXPECT_EQ(indicator->style(), 2);
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_EQ(indicator->superview(), splash);
    EXPECT_EQ(indicator->contentScaleFactor(), host::Screen::main()->nativeScale());
    EXPECT_NEAR(indicator->center().x, splash->bounds().size.width * 0.5, 1e-9);
    EXPECT_NEAR(indicator->center().y, splash->bounds().size.height * 0.5, 1e-9);
    HideSplashScreen();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
}

}  // namespace
