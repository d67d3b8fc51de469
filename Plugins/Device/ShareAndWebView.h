#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {
class WebView;
}

// The system share sheet as the headless host shows it: each sheet is kept
// with its items until a test (or the player) finishes it. Main thread.
struct ShareSheet {
    std::vector<std::string> items;           // the text, the link
    std::vector<std::string> excludedActivities;
    std::function<void(const std::string& activityType, bool completed)> completion;
};

class ShareSheets {
public:
    static ShareSheets& shared();
    bool available = true;  // whether the system has a share sheet
    void present(ShareSheet sheet) { m_Shown.push_back(std::move(sheet)); }
    const std::vector<ShareSheet>& shown() const { return m_Shown; }
    // Ends the newest sheet; false when none is shown.
    bool finish(const std::string& activityType, bool completed);
    void clear() { m_Shown.clear(); }

private:
    std::vector<ShareSheet> m_Shown;
};

inline constexpr const char* kCopyToPasteboardActivity = "CopyToPasteboard";

// The link a share carries: the plug-ins' "SocialLink" setting when the game
// stored one, else the deployment's ORVAN_SOCIAL_LINK, else the page for a
// shared score on the game server the deployment names, else our own page.
std::string ShareLink();
inline constexpr const char* kSharedScorePath = "share/score";
inline constexpr const char* kDefaultShareLink = "https://play.orvan-games.example/score";

// The in-app web view overlay on screen, or null.
host::WebView* CurrentWebView();
// The overlay's answer to a load: link activations (0) and reloads (3)
// close it and are refused; other loads are followed.
bool WebOverlayShouldStartLoad(int navigationType);
void WebOverlayDidFailLoad();
