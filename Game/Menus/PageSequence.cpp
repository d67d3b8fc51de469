#include "Game/Menus/PageSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Game/Menus/PresentationServices.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

template <class W>
void FadeWidgets(const sr::Ref<OrvanEngine::Transform>& root, float alpha) {
    for (const sr::Ref<W>& widget : *root->GetComponentsInChildren<W>(false))
        if (widget != nullptr) widget->set_alpha(alpha);
}

}  // namespace

void WidgetFadePage::SetAlpha(float alpha) {
    if (sprite != nullptr) sprite->set_alpha(alpha);
    if (label != nullptr) label->set_alpha(alpha);
    if (texture != nullptr) texture->set_alpha(alpha);
    if (root == nullptr) return;
    FadeWidgets<Panelkit::UISprite>(root, alpha);
    FadeWidgets<Panelkit::UILabel>(root, alpha);
    FadeWidgets<Panelkit::UITexture>(root, alpha);
}

void WidgetFadePage::Show() {
    if (root != nullptr) root->get_gameObject()->SetActive(true);
}

PageSequence::SequenceList& PageSequence::get_Instances() {
    if (instances.get() == nullptr) instances = SequenceList::New();
    return *instances;
}

PageTiming::Values PageTiming::Of(const sr::Ref<OrvanEngine::Component>& page) {
    if (page == nullptr) return {};
    const sr::Ref<PageTiming> timing = page->GetComponent<PageTiming>();
    if (timing == nullptr) return {};
    return {timing->order, timing->holdTime, timing->fadeTime, timing->analyticsId};
}

void PageSequence::Awake() {
    get_Instances().Add(sr::Ref<PageSequence>(this));
    std::vector<sr::Ref<FadeablePage>> found;
    for (const sr::Ref<FadeablePage>& page : *GetComponentsInChildren<FadeablePage>(true)) {
        if (page == nullptr) continue;
        page->SetAlpha(0.f);
        page->get_gameObject()->SetActive(false);
        found.push_back(page);
    }
    std::stable_sort(found.begin(), found.end(), [](const sr::Ref<FadeablePage>& a, const sr::Ref<FadeablePage>& b) {
        return PageTiming::Of(a).order < PageTiming::Of(b).order;
    });
    pages = PageArray::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i) (*pages)[static_cast<int32_t>(i)] = found[i];
}

void PageSequence::Update() {
    if (state.get() == nullptr) return;
    frameTime = OrvanEngine::Time::get_unscaledDeltaTime();
    pageTime += frameTime;
    const sr::Ref<PageState> step = state;
    step->Invoke();
}

void PageSequence::Play(bool withDelay) {
    index = 0;
    if (get_PageCount() == 0) {
        state = nullptr;
        return;
    }
    // Without the delay the first page begins now.
    if (withDelay)
        StartDelay();
    else
        ShowPage();
}

void PageSequence::Skip() {
    if (state.get() == nullptr) return;
    alpha = 0.f;
    if (IsLastPage() && finalWidget != nullptr) finalWidget->set_alpha(0.f);
    if (const sr::Ref<FadeablePage> page = Current(); page != nullptr) page->SetAlpha(0.f);
    if (IsLastPage()) SetCovering(false);
    Next(&PageSequence::NextPage);
    Call(onPageHidden);
}

void PageSequence::SetCovering(bool on) {
    if (covering == on) return;
    covering = on;
    AnimatedPanel::CoverScreen(on);
}

bool PageSequence::IsLastPage() const { return index + 1 == get_PageCount(); }

void PageSequence::Next(void (PageSequence::*step)()) { state = PageState::FromMethod(sr::Ref<PageSequence>(this), step); }

void PageSequence::Call(const sr::Ref<PageCallback>& callback) const {
    if (callback.get() != nullptr) callback->Invoke(index, get_PageCount() - 1);
}

sr::Ref<FadeablePage> PageSequence::Current() const {
    if (pages.get() == nullptr || index < 0 || index >= pages->Length()) return nullptr;
    return (*pages)[index];
}

float PageSequence::Faded(float from, float direction) const {
    if (std::isinf(fadeSpeed)) return direction > 0.f ? 1.f : 0.f;
    return std::clamp(from + direction * fadeSpeed * frameTime, 0.f, 1.f);
}

void PageSequence::StartDelay() {
    delayTimer = 0.f;
    Next(&PageSequence::WaitDelay);
}

void PageSequence::WaitDelay() {
    delayTimer += frameTime;
    if (delayTimer >= kStartDelay) Next(&PageSequence::ShowPage);
}

void PageSequence::ShowPage() {
    alpha = 0.f;
    const sr::Ref<FadeablePage> page = Current();
    if (page != nullptr) {
        page->get_gameObject()->SetActive(true);
        page->SetAlpha(0.f);
    }
    const float fadeTime = PageTiming::Of(page).fadeTime;
    fadeSpeed = fadeTime > 0.f ? 1.f / fadeTime : std::numeric_limits<float>::infinity();
    if (index == 0) SetCovering(true);
    Next(&PageSequence::FadeIn);
    Call(onPageBegin);
    pageTime = 0.f;
}

void PageSequence::FadeIn() {
    alpha = Faded(alpha, 1.f);
    // The final widget comes in with the first page (an earlier sequence may
    // have left it up) and stays through the gaps between the pages.
    if (index == 0 && finalWidget != nullptr && finalWidget->get_alpha() < alpha) finalWidget->set_alpha(alpha);
    if (const sr::Ref<FadeablePage> page = Current(); page != nullptr) page->SetAlpha(alpha);
    if (alpha != 1.f) return;
    Call(onPageShown);
    Next(&PageSequence::HoldBegin);
}

void PageSequence::HoldBegin() {
    holdTimer = 0.f;
    Next(&PageSequence::Hold);
}

void PageSequence::Hold() {
    holdTimer += frameTime;
    if (IsLastPage() && !finishAfterLastPage) return;
    if (AgeGateScreen::get_IsShowing()) return;
    if (holdTimer < PageTiming::Of(Current()).holdTime) return;
    Next(&PageSequence::FadeOutBegin);
}

void PageSequence::FadeOutBegin() {
    alpha = 1.f;
    Next(&PageSequence::FadeOut);
    Call(onPageHiding);
}

void PageSequence::FadeOut() {
    alpha = Faded(alpha, -1.f);
    if (IsLastPage() && finalWidget != nullptr) finalWidget->set_alpha(alpha);
    if (const sr::Ref<FadeablePage> page = Current(); page != nullptr) page->SetAlpha(alpha);
    if (alpha != 0.f) return;
    if (IsLastPage()) SetCovering(false);
    Next(&PageSequence::NextPage);
    Call(onPageHidden);
}

void PageSequence::NextPage() {
    const sr::Ref<FadeablePage> page = Current();
    if (page != nullptr) page->get_gameObject()->SetActive(false);
    if (IsLastPage()) {
        state = nullptr;
    } else {
        ++index;
        Next(&PageSequence::ShowPage);
    }
    AnalyticsManager::LogSequenceStep(PageTiming::Of(page).analyticsId, firstView, pageTime);
    firstView = false;
}

}  // namespace Game
