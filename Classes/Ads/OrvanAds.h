#pragma once
#include <memory>

#include "Platform/Host/Geometry.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Services/AdService.h"

namespace host {
class View;
class ViewController;
}  // namespace host

// A banner ad placed in a parent view at a layout position, kept in place
// across rotations, shown or hidden. Layout -1 is manual; otherwise bits 0-1
// are the vertical place (0 top, 1 bottom, 2 centre, 3 manual) and bits 2-3
// the horizontal one (0 left, 1 right, 2 centre, 3 manual). A standard
// banner reads only bit 0 and is always centred; a medium rectangle reads
// all four. While an action that stays in the application runs, the engine
// is paused. Main thread.
class OrvanADBanner final : public services::AdBannerViewDelegate {
public:
    OrvanADBanner(host::View* parent, int layout, int adType = 0);
    ~OrvanADBanner();
    OrvanADBanner(const OrvanADBanner&) = delete;
    OrvanADBanner& operator=(const OrvanADBanner&) = delete;

    services::AdBannerView* view() const { return m_View.get(); }
    void layoutBanner(int layout);
    void positionForUserLayout(host::Point center);
    // Un-hides the view and places it: at its layout place when shown, below
    // the parent when not.
    void showBanner(bool show);
    bool adVisible() const { return m_ShowingBanner; }

    float layoutXImpl(const host::View& parent) const;
    float layoutYImpl(const host::View& parent) const;
    void layoutBannerImpl();
    void orientBannerImpl(int) {}

    bool bannerViewActionShouldBegin(services::AdBannerView& banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(services::AdBannerView& banner) override;
    void bannerViewDidLoadAd(services::AdBannerView& banner) override;
    void bannerViewDidFailToReceiveAd(services::AdBannerView& banner, const std::string& error) override;

private:
    bool isMediumRectangle() const;

    std::unique_ptr<services::AdBannerView> m_View;
    host::Point m_UserLayoutCenter;
    int m_BannerLayout = 0;
    bool m_ShowingBanner = false;
    host::NotificationCenter::Token m_WillRotate = 0, m_DidRotate = 0;
};

// A full-screen ad presented from a view controller; while it hides the main
// view the engine is paused. Main thread.
class OrvanInterstitialAd final : public services::AdInterstitialDelegate {
public:
    OrvanInterstitialAd(host::ViewController* presentController, bool autoReload);
    ~OrvanInterstitialAd();
    OrvanInterstitialAd(const OrvanInterstitialAd&) = delete;
    OrvanInterstitialAd& operator=(const OrvanInterstitialAd&) = delete;

    services::AdInterstitial* view() const { return m_View.get(); }
    void show();
    void unloadAD();
    void reloadAD();

    bool interstitialAdActionShouldBegin(services::AdInterstitial&, bool) override { return true; }
    void interstitialAdDidFail(services::AdInterstitial& ad, const std::string& error) override;
    void interstitialAdDidUnload(services::AdInterstitial& ad) override;
    void interstitialAdActionDidFinish(services::AdInterstitial& ad) override;
    void interstitialAdDidLoad(services::AdInterstitial& ad) override;
    void viewDidDisappear();
    void viewWillAppear();

private:
    void finished();

    std::unique_ptr<services::AdInterstitial> m_View;
    host::ViewController* m_PresentController;
    bool m_AutoReload;
    host::NotificationCenter::Token m_Disappear = 0, m_Appear = 0;
};

// 0 idle, 1 presented, 2 the engine was paused behind the interstitial.
int GetInterstitialPresentationState();
void ResetInterstitialPresentationStateForTesting();
// Replaces the engine pause the ads ask for (null: the player's).
void SetAdPauseForTesting(void (*pause)(bool));
