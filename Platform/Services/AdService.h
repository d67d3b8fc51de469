#pragma once
#include <string>
#include <vector>

#include "Platform/Host/View.h"

namespace host {
class ViewController;
}

namespace services {

class AdBannerView;

// What the platform tells a banner's delegate.
class AdBannerViewDelegate {
public:
    virtual bool bannerViewActionShouldBegin(AdBannerView& banner, bool willLeaveApplication) = 0;
    virtual void bannerViewActionDidFinish(AdBannerView& banner) = 0;
    virtual void bannerViewDidLoadAd(AdBannerView& banner) = 0;
    virtual void bannerViewDidFailToReceiveAd(AdBannerView& banner, const std::string& error) = 0;

protected:
    ~AdBannerViewDelegate() = default;
};

// The ad framework's banner view (a recording fake): a test makes it load,
// fail or run an action, and the delegate hears it. Ad types: 0 banner,
// 1 medium rectangle.
class AdBannerView : public host::View {
public:
    AdBannerView() = default;
    explicit AdBannerView(int adType) : m_AdType(adType) {}

    int adType() const { return m_AdType; }
    AdBannerViewDelegate* delegate() const { return m_Delegate; }
    void setDelegate(AdBannerViewDelegate* delegate) { m_Delegate = delegate; }
    // A standard banner is as wide as the space and 50 high; a medium
    // rectangle is 300 x 250.
    host::Size sizeThatFits(host::Size space) const;
    // Whether banners of this system answer the ad type (false on old ones).
    static bool answersAdType();
    static void setAnswersAdTypeForTesting(bool answers);

    // --- What a test makes happen ---
    void loadAd();
    void failToLoad(const std::string& error);
    // False when the delegate refused the action.
    bool beginAction(bool willLeaveApplication);
    void finishAction();
    bool actionRunning() const { return m_ActionRunning; }

private:
    int m_AdType = 0;
    AdBannerViewDelegate* m_Delegate = nullptr;
    bool m_ActionRunning = false;
};

class AdInterstitial;

class AdInterstitialDelegate {
public:
    virtual bool interstitialAdActionShouldBegin(AdInterstitial& ad, bool willLeaveApplication) = 0;
    virtual void interstitialAdDidFail(AdInterstitial& ad, const std::string& error) = 0;
    virtual void interstitialAdDidUnload(AdInterstitial& ad) = 0;
    virtual void interstitialAdActionDidFinish(AdInterstitial& ad) = 0;
    virtual void interstitialAdDidLoad(AdInterstitial& ad) = 0;

protected:
    ~AdInterstitialDelegate() = default;
};

// The full-screen ad (a recording fake); every instance made is counted.
class AdInterstitial {
public:
    AdInterstitial();
    ~AdInterstitial();
    AdInterstitial(const AdInterstitial&) = delete;
    AdInterstitial& operator=(const AdInterstitial&) = delete;

    AdInterstitialDelegate* delegate() const { return m_Delegate; }
    void setDelegate(AdInterstitialDelegate* delegate) { m_Delegate = delegate; }
    void presentFromViewController(host::ViewController* controller);
    host::ViewController* presentedFrom() const { return m_PresentedFrom; }
    bool presented() const { return m_Presented; }

    // --- What a test makes happen ---
    void load();
    void failToLoad(const std::string& error);
    void unload();
    void finishAction();

    static int createdCount();
    static int liveCount();

private:
    AdInterstitialDelegate* m_Delegate = nullptr;
    host::ViewController* m_PresentedFrom = nullptr;
    bool m_Presented = false;
};

}  // namespace services
