#include "Classes/Ads/OrvanAds.h"

#include <cstdio>

#include "Classes/OrvanAppController.h"
#include "Classes/Sensors/MotionSensors.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/View.h"
#include "Platform/Host/ViewController.h"
#include "Runtime/Player/ApplicationEvents.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/PlayerPause.h"

namespace {

int s_PresentationState = 0;
void (*s_Pause)(bool) = &AppSetPlayerPause;

void UpdateOrientationFromRoot() {
    if (OrvanAppController* controller = OrvanAppController::Shared())
        controller->updateOrientationFromController(controller->rootViewController());
}

}  // namespace

int GetInterstitialPresentationState() { return s_PresentationState; }
void ResetInterstitialPresentationStateForTesting() { s_PresentationState = 0; }
void SetAdPauseForTesting(void (*pause)(bool)) { s_Pause = pause ? pause : &AppSetPlayerPause; }

// --- banner ------------------------------------------------------------------

OrvanADBanner::OrvanADBanner(host::View* parent, int layout, int adType) {
    m_View = services::AdBannerView::answersAdType() ? std::make_unique<services::AdBannerView>(adType)
                                                     : std::make_unique<services::AdBannerView>();
    host::Screen* screen = host::Screen::main();
    m_View->setContentScaleFactor(screen ? screen->scale() : 1.0);
    if (parent) m_View->setFrame(parent->bounds());
    m_View->setAutoresizingMask(host::View::FlexibleWidth | host::View::FlexibleHeight);
    m_View->setDelegate(this);
    m_BannerLayout = layout;
    m_ShowingBanner = false;
    if (parent) parent->addSubview(m_View.get());
    host::Application* app = host::Application::shared();
    orientBannerImpl(app ? app->statusBarOrientation() : 1);
    layoutBannerImpl();
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    m_WillRotate = center.addObserver("kOrvanViewWillRotate", [this](const host::Notification&) {
        m_View->setHidden(true);
    });
    m_DidRotate = center.addObserver("kOrvanViewDidRotate", [this](const host::Notification&) {
        if (m_ShowingBanner) m_View->setHidden(false);
        orientBannerImpl(OrvanCurrentOrientation());
        layoutBannerImpl();
    });
    AppSetViewTouchMode(m_View.get(), 1);
}

OrvanADBanner::~OrvanADBanner() {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    center.remove(m_WillRotate);
    center.remove(m_DidRotate);
    AppClearViewTouchMode(m_View.get());
    m_View->setDelegate(nullptr);
    m_View->removeFromSuperview();
}

bool OrvanADBanner::isMediumRectangle() const { return services::AdBannerView::answersAdType() && m_View->adType() == 1; }

void OrvanADBanner::layoutBanner(int layout) {
    m_BannerLayout = layout;
    layoutBannerImpl();
}

void OrvanADBanner::positionForUserLayout(host::Point center) {
    m_UserLayoutCenter = center;
    layoutBannerImpl();
}

void OrvanADBanner::showBanner(bool show) {
    m_View->setHidden(false);
    m_ShowingBanner = show;
    layoutBannerImpl();
}

float OrvanADBanner::layoutXImpl(const host::View& parent) const {
    const bool medium = isMediumRectangle();
    const double width = parent.bounds().size.width;
    const double banner = m_View->bounds().size.width;
    if (m_BannerLayout == -1) return float(medium ? m_UserLayoutCenter.x : width / 2);
    if (!medium) return float(width / 2);
    switch ((m_BannerLayout >> 2) & 3) {
        case 0: return float(banner / 2);
        case 1: return float(width - banner / 2);
        case 2: return float(width / 2);
        default: return float(m_UserLayoutCenter.x);
    }
}

float OrvanADBanner::layoutYImpl(const host::View& parent) const {
    const double height = parent.bounds().size.height;
    const double banner = m_View->bounds().size.height;
    if (!m_ShowingBanner) return float(height + banner);
    if (m_BannerLayout == -1) return float(m_UserLayoutCenter.y);
    switch (m_BannerLayout & (isMediumRectangle() ? 3 : 1)) {
        case 0: return float(banner / 2);
        case 1: return float(height - banner / 2);
        case 2: return float(height / 2);
        default: return float(m_UserLayoutCenter.y);
    }
}

void OrvanADBanner::layoutBannerImpl() {
    host::View* parent = m_View->superview();
    if (!parent) return;
    // The size first: the centre depends on it.
    const host::Size size = m_View->sizeThatFits(parent->bounds().size);
    m_View->setBoundsSize(size);
    const double x = layoutXImpl(*parent), y = layoutYImpl(*parent);
    m_View->setFrame(host::Rect{{x - size.width / 2, y - size.height / 2}, size});
    parent->layoutSubviews();
}

bool OrvanADBanner::bannerViewActionShouldBegin(services::AdBannerView&, bool willLeaveApplication) {
    if (!willLeaveApplication) s_Pause(true);
    return true;
}

void OrvanADBanner::bannerViewActionDidFinish(services::AdBannerView& banner) {
    UpdateOrientationFromRoot();
    s_Pause(false);
    AppBannerWasClicked(&banner);
}

void OrvanADBanner::bannerViewDidLoadAd(services::AdBannerView& banner) { AppBannerWasLoaded(&banner); }

void OrvanADBanner::bannerViewDidFailToReceiveAd(services::AdBannerView&, const std::string& error) {
    std::printf("ADBannerView error: %s\n", error.c_str());
    std::fflush(stdout);
    m_ShowingBanner = false;
    layoutBannerImpl();
}

// --- interstitial -----------------------------------------------------------------

OrvanInterstitialAd::OrvanInterstitialAd(host::ViewController* presentController, bool autoReload)
    : m_PresentController(presentController), m_AutoReload(autoReload) {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    m_Disappear = center.addObserver("kOrvanMainViewDidDisappear", [this](const host::Notification&) {
        viewDidDisappear();
    });
    m_Appear = center.addObserver("kOrvanMainViewWillAppear", [this](const host::Notification&) { viewWillAppear(); });
    m_View = std::make_unique<services::AdInterstitial>();
    m_View->setDelegate(this);
}

OrvanInterstitialAd::~OrvanInterstitialAd() {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    center.remove(m_Disappear);
    center.remove(m_Appear);
    if (m_View) m_View->setDelegate(nullptr);
}

void OrvanInterstitialAd::show() {
    s_PresentationState = 1;
    if (m_View) m_View->presentFromViewController(m_PresentController);
}

void OrvanInterstitialAd::unloadAD() {
    if (m_View) m_View->setDelegate(nullptr);
    m_View.reset();
}

void OrvanInterstitialAd::reloadAD() {
    unloadAD();
    m_View = std::make_unique<services::AdInterstitial>();
    m_View->setDelegate(this);
}

void OrvanInterstitialAd::interstitialAdDidFail(services::AdInterstitial&, const std::string& error) {
    std::printf("ADInterstitialAd error: %s\n", error.c_str());
    std::fflush(stdout);
    reloadAD();
}

void OrvanInterstitialAd::finished() {
    UpdateOrientationFromRoot();
    if (m_AutoReload)
        reloadAD();
    else
        unloadAD();
}

void OrvanInterstitialAd::interstitialAdDidUnload(services::AdInterstitial&) { finished(); }
void OrvanInterstitialAd::interstitialAdActionDidFinish(services::AdInterstitial&) { finished(); }
void OrvanInterstitialAd::interstitialAdDidLoad(services::AdInterstitial& ad) { AppInterstitialWasLoaded(&ad); }

void OrvanInterstitialAd::viewDidDisappear() {
    if (s_PresentationState != 1) return;
    s_Pause(true);
    s_PresentationState = 2;
}

void OrvanInterstitialAd::viewWillAppear() {
    if (s_PresentationState != 2) return;
    s_Pause(false);
    s_PresentationState = 0;
}
