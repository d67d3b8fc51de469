#include "Plugins/Device/ShareAndWebView.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/ViewController.h"
#include "Platform/Host/WebViews.h"
#include "Platform/Host/Window.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

constexpr int kNavigationLinkActivated = 0;
constexpr int kNavigationReload = 3;

class OverlayDelegate final : public host::WebViewDelegate {
public:
    void webViewDidFailLoad(host::WebView&, const std::string&) override { WebOverlayDidFailLoad(); }
};

OverlayDelegate s_OverlayDelegate;
std::unique_ptr<host::WebView> s_WebView;

host::View* RootView() {
    std::vector<host::Window*> windows = host::Window::windows();
    if (windows.empty() || !windows[0]->rootViewController()) return nullptr;
    return windows[0]->rootViewController()->view();
}

// Off the screen at once; the view itself goes on the next main-queue turn,
// since a failing load closes it from inside its own call.
void CloseOverlay() {
    if (!s_WebView) return;
    s_WebView->removeFromSuperview();
    std::shared_ptr<host::WebView> closed(std::move(s_WebView));
    host::RunLoop::main().post([closed] {});
}

}  // namespace

std::string ShareLink() {
    if (std::string stored = plugins::PluginSettings::shared().get(plugins::kSettingSocialLink); !stored.empty()) return stored;
    // The deployment's link, else the game server's page for a shared score,
    // else our own.
    if (const char* link = std::getenv("ORVAN_SOCIAL_LINK"); link && *link) return link;
    if (const char* server = std::getenv("ORVAN_GAME_SERVER_ADDRESS"); server && *server) {
        std::string base = server;
        if (base.back() != '/') base += '/';
        return base + kSharedScorePath;
    }
    return kDefaultShareLink;
}

ShareSheets& ShareSheets::shared() {
    static ShareSheets sheets;
    return sheets;
}

bool ShareSheets::finish(const std::string& activityType, bool completed) {
    if (m_Shown.empty()) return false;
    ShareSheet sheet = std::move(m_Shown.back());
    m_Shown.pop_back();
    if (sheet.completion) sheet.completion(activityType, completed);
    return true;
}

host::WebView* CurrentWebView() { return s_WebView.get(); }

bool WebOverlayShouldStartLoad(int navigationType) {
    if (navigationType != kNavigationLinkActivated && navigationType != kNavigationReload) return true;
    CloseOverlay();
    return false;
}

void WebOverlayDidFailLoad() { CloseOverlay(); }

extern "C" {

int32_t shareIsAvailable() { return ShareSheets::shared().available ? 1 : 0; }

void shareShowSheet(const char* text) {
    if (!ShareSheets::shared().available) return;
    ShareSheet sheet;
    sheet.items = {plugins::PluginText(text), ShareLink()};
    sheet.excludedActivities = {kCopyToPasteboardActivity};
    sheet.completion = [](const std::string& activityType, bool completed) {
        host::RunLoop::main().post([completed] {
            PluginSendMessage("Community", "OnShareMessageComplete", completed ? "true" : "false");
        });
        if (completed) attributionTrackEvent("SocialPost", activityType.c_str());
    };
    // The sheet stays until the player picks an activity or cancels; the log
    // says what it offers, as the system's sheet shows it.
    host::HostLog("Share sheet shown: \"%s\" with the link \"%s\"", sheet.items[0].c_str(), sheet.items[1].c_str());
    ShareSheets::shared().present(std::move(sheet));
}

void webViewShow(const char* url) {
    CloseOverlay();  // one overlay at a time: the one shown before goes
    host::View* root = RootView();
    s_WebView = std::make_unique<host::WebView>();
    if (root) s_WebView->setFrame(root->frame());
    s_WebView->setScalesPageToFit(true);
    s_WebView->setDelegate(&s_OverlayDelegate);
    s_WebView->loadRequest(plugins::PluginText(url));
    if (root && s_WebView) root->addSubview(s_WebView.get());  // a failed load closed it already
}

}  // extern "C"
