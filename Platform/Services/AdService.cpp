#include "Platform/Services/AdService.h"

namespace services {
namespace {
bool s_AnswersAdType = true;
int s_Created = 0;
int s_Live = 0;
}  // namespace

host::Size AdBannerView::sizeThatFits(host::Size space) const {
    return m_AdType == 1 ? host::Size{300, 250} : host::Size{space.width, 50};
}

bool AdBannerView::answersAdType() { return s_AnswersAdType; }
void AdBannerView::setAnswersAdTypeForTesting(bool answers) { s_AnswersAdType = answers; }

void AdBannerView::loadAd() {
    if (m_Delegate) m_Delegate->bannerViewDidLoadAd(*this);
}

void AdBannerView::failToLoad(const std::string& error) {
    if (m_Delegate) m_Delegate->bannerViewDidFailToReceiveAd(*this, error);
}

bool AdBannerView::beginAction(bool willLeaveApplication) {
    m_ActionRunning = m_Delegate && m_Delegate->bannerViewActionShouldBegin(*this, willLeaveApplication);
    return m_ActionRunning;
}

void AdBannerView::finishAction() {
    if (!m_ActionRunning) return;
    m_ActionRunning = false;
    if (m_Delegate) m_Delegate->bannerViewActionDidFinish(*this);
}

AdInterstitial::AdInterstitial() {
    ++s_Created;
    ++s_Live;
}

AdInterstitial::~AdInterstitial() { --s_Live; }

int AdInterstitial::createdCount() { return s_Created; }
int AdInterstitial::liveCount() { return s_Live; }

void AdInterstitial::presentFromViewController(host::ViewController* controller) {
    m_PresentedFrom = controller;
    m_Presented = true;
}

void AdInterstitial::load() {
    if (m_Delegate) m_Delegate->interstitialAdDidLoad(*this);
}

void AdInterstitial::failToLoad(const std::string& error) {
    if (m_Delegate) m_Delegate->interstitialAdDidFail(*this, error);
}

void AdInterstitial::unload() {
    m_Presented = false;
    if (m_Delegate) m_Delegate->interstitialAdDidUnload(*this);
}

void AdInterstitial::finishAction() {
    m_Presented = false;
    if (m_Delegate) m_Delegate->interstitialAdActionDidFinish(*this);
}

}  // namespace services
