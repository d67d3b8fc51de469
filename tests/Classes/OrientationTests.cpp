// The view controllers' orientation answers, the root controller choice,
// the auto-rotation request and the status bar from the property list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/UI/OrvanView.h"
#include "Classes/UI/OrvanViewController.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/PropertyList.h"
#include "Runtime/Player/ScreenManager.h"
#include "tests/Classes/ClassesTestSupport.h"

namespace {

class OrientationTest : public ::testing::Test {
protected:
    void SetUp() override {
        hadScreenManager = GetScreenManagerPtr() != nullptr;
        GetScreenManager();
        saved = GetIPhoneScreenState();
        savedAllowed = GetScreenManager().GetAllowedOrientations();
    }
    void TearDown() override {
        GetIPhoneScreenState() = saved;
        for (int o = 1; o <= 4; ++o) GetScreenManager().SetAllowedOrientation(OrientationBit(o), savedAllowed & OrientationBit(o));
        InitSystemVersionFlags("9.0");
        if (!hadScreenManager) ReleaseScreenManager();
    }
    static void Request(int orientation) { GetIPhoneScreenState().requestedOrientation = orientation; }
    bool hadScreenManager = false;
    IPhoneScreenState saved;
    int savedAllowed = 0;
};

TEST_F(OrientationTest, TheRootControllerFollowsTheRequestAndTheSystem) {
    OrvanView view(host::Rect{{0, 0}, {10, 20}});
    InitSystemVersionFlags("8.0");
    Request(3);
    auto fixed = CreateRootViewController(&view);
    ASSERT_NE(dynamic_cast<OrvanLandscapeLeftOnlyViewController*>(fixed.get()), nullptr);
    EXPECT_EQ(fixed->supportedInterfaceOrientations(), 8u);
    EXPECT_EQ(fixed->orvanView(), &view);

    InitSystemVersionFlags("7.1");
    auto old = CreateRootViewController(&view);
    ASSERT_NE(dynamic_cast<OrvanDefaultViewController*>(old.get()), nullptr);
    EXPECT_EQ(old->supportedInterfaceOrientations(), 8u);
    EXPECT_TRUE(old->shouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(old->shouldAutorotateToInterfaceOrientation(1));

    // Auto-rotation: the mask of the allowed orientations, 0 when none is.
    InitSystemVersionFlags("9.0");
    Request(5);
    for (int o = 1; o <= 4; ++o) GetScreenManager().SetAllowedOrientation(OrientationBit(o), false);
    EXPECT_EQ(SupportedInterfaceOrientationsImpl(), 0u);
    GetScreenManager().SetAllowedOrientation(OrientationBit(1), true);
    GetScreenManager().SetAllowedOrientation(OrientationBit(4), true);
    EXPECT_EQ(SupportedInterfaceOrientationsImpl(), 2u | 16u);
    EXPECT_TRUE(ShouldAutorotateToInterfaceOrientationImpl(4));
    EXPECT_FALSE(ShouldAutorotateToInterfaceOrientationImpl(3));
}

TEST_F(OrientationTest, ConversionsKeepAutoRotationPortrait) {
    unsigned bit = 0;
    EXPECT_EQ(ConvertToOrvanOrientation(4, &bit), 4);
    EXPECT_EQ(bit, 8u);
    EXPECT_EQ(ConvertToOrvanOrientation(9, &bit), 1);
    EXPECT_EQ(bit, 1u);
    EXPECT_EQ(ConvertToIOSOrientation(5), 1);
    EXPECT_EQ(InterfaceOrientationMask(2), 4u);
}

TEST_F(OrientationTest, RequestingAutoRotationTwiceInstallsTheControllerOnce) {
    OrvanAppController controller;
    Request(5);
    controller.checkOrientationRequest();
    host::ViewController* installed = controller.rootViewController();
    ASSERT_NE(dynamic_cast<OrvanDefaultViewController*>(installed), nullptr);
    EXPECT_TRUE(controller.autorotationActive());
    controller.checkOrientationRequest();
    EXPECT_EQ(controller.rootViewController(), installed);
    // A fixed request ends auto-rotation.
    Request(1);
    controller.checkOrientationRequest();
    EXPECT_FALSE(controller.autorotationActive());
}

TEST(StatusBar, ThePropertyListDecides) {
    classestest::TempFolder folder;
    const std::string previous = host::GetBundleFolder();
    struct Case {
        host::Value info;
        bool hidden;
        int style;
    } cases[] = {
        {host::Value::MakeDictionary(), true, 0},
        {host::Value::MakeDictionary({{"UIStatusBarHidden", host::Value::Bool(false)},
                                      {"UIStatusBarStyle", host::Value::String("UIStatusBarStyleBlackTranslucent")}}),
         false, 1},
        {host::Value::MakeDictionary({{"UIStatusBarStyle", host::Value::String("UIStatusBarStyleDefault")}}), true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string bundle = folder.file("bundle" + std::to_string(n++));
        std::filesystem::create_directories(bundle);
        ASSERT_TRUE(host::WritePropertyListFileAtomically(bundle + "/Info.plist", c.info));
        host::SetBundleFolder(bundle);
        host::Bundle::resetMain();
        ResetStatusBarCacheForTesting();
        EXPECT_EQ(PrefersStatusBarHiddenImpl(), c.hidden);
        EXPECT_EQ(PreferredStatusBarStyleImpl(), c.style);
    }
    host::SetBundleFolder(previous);
    host::Bundle::resetMain();
    ResetStatusBarCacheForTesting();
}

}  // namespace
