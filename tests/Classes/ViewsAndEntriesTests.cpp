// The web view, the store page, URL opening, the render delegate's
// selectors and the uncaught-exception handler on the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AppControllerEntries.h"
#include "Classes/OrvanAppController.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/WebViewController.h"
#include "Classes/UncaughtException.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PlatformException.h"
#include "Platform/Host/WebViews.h"
#include "Runtime/Player/PlayerPause.h"

namespace {

TEST(RenderDelegateEntries, WithoutADelegateNothingIsPerformed) {
    RenderPluginDelegate* previous = GetRenderDelegate();
    SetRenderDelegate(nullptr);
    EXPECT_EQ(AppRenderDelegatePerform("surfaceRecreated"), nullptr);
    AppRenderDelegatePerformWithArg("orientationChanged", nullptr);

    struct Answering : RenderPluginDelegate {
        int performed = 0;
        bool respondsToSelector(const char* s) const override { return std::string(s) == "known"; }
        void* performSelector(const char*, void*) override {
            ++performed;
            return this;
        }
    } delegate;
    SetRenderDelegate(&delegate);
    EXPECT_EQ(AppRenderDelegatePerform("unknown"), nullptr);
    EXPECT_EQ(AppRenderDelegatePerform("known"), &delegate);
    EXPECT_EQ(delegate.performed, 1);
    SetRenderDelegate(previous);
}

TEST(WebViewControllerTest, ClosingResumesTheEngineAndFailuresShowAnEscapedErrorPage) {
    PlayerSetPause(2);
    WebViewController controller;
    EXPECT_EQ(controller.webView().frame(), (host::Rect{{0, 16}, {320, 432}}));
    host::WebView::FailLoadsOf("https://bad.invalid/", "<b>gone</b> & lost");
    controller.load("https://bad.invalid/");
    ASSERT_EQ(controller.webView().loadedHTML().size(), 1u);
    EXPECT_EQ(controller.webView().loadedHTML()[0],
              "<html><center><font size=+5 color='red'>An error occurred:<br>&lt;b&gt;gone&lt;/b&gt; &amp; lost"
              "</font></center></html>");
    host::WebView::ClearScriptedFailures();
    controller.action();
    EXPECT_EQ(GetPlayerPauseState(), 0);
}

TEST(StorePage, WithoutTheStoreViewTheWebPageOpens) {
    host::HostOptions options;
    OrvanAppController controller;
    host::Application app(options, &controller);
    host::StoreProductViewController::SetAvailable(false);
    OpenAppStore("123");
    host::StoreProductViewController::SetAvailable(true);
    ASSERT_EQ(app.openedURLs().size(), 1u);
    EXPECT_EQ(app.openedURLs()[0], GetStoreWebHost() + "/app/id123");

    host::StoreProductViewController::SetLoadOutcome(false);
    OpenAppStore("5");
    EXPECT_EQ(controller.storeController(), nullptr);
    host::StoreProductViewController::SetLoadOutcome(true);
    OpenAppStore("5");
    ASSERT_NE(controller.storeController(), nullptr);
    EXPECT_TRUE(controller.storeController()->presented);
    controller.productViewControllerDidFinish(controller.storeController());
    EXPECT_EQ(controller.storeController(), nullptr);
    EXPECT_EQ(app.openedURLs().size(), 1u);
}

std::vector<std::string> s_PreviousHandlerNames;
void PreviousHandler(const host::PlatformException& e) { s_PreviousHandlerNames.push_back(e.name()); }

TEST(UncaughtException, LoggedThenHandedToThePreviousHandler) {
    std::vector<std::string> lines;
    host::SetHostLogSink([&](const std::string& line) { lines.push_back(line); });
    host::SetUncaughtExceptionHandler(&PreviousHandler);
    InstallUncaughtExceptionHandler();
    InstallUncaughtExceptionHandler();
    host::DeliverUncaughtException(host::PlatformException("RangeError", "index 3 beyond bounds", {"0 main", "1 start"}));
    host::SetHostLogSink(nullptr);
    host::SetUncaughtExceptionHandler(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Uncaught exception: RangeError: index 3 beyond bounds\n(\n\t0 main\n\t1 start\n)", 0), 0u)
        << lines[0];
    EXPECT_EQ(s_PreviousHandlerNames, (std::vector<std::string>{"RangeError"}));
}

}  // namespace
