#pragma once
#include <cstdint>

#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {
class UILabel;
class UISprite;
class UITexture;
}  // namespace Panelkit

namespace Game {

// A page of a PageSequence: something that fades.
class FadeablePage : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FadeablePage, OrvanEngine::ScriptBehaviour);

public:
    virtual void SetAlpha(float alpha) { (void)alpha; }
};

// The usual page: fades its sprite, label and texture, and every sprite,
// label and texture among the active children of its root. A widget keeps
// its colour; only its alpha changes.
class WidgetFadePage : public FadeablePage {
    SR_CLASS(WidgetFadePage, FadeablePage);

public:
    SR_FIELD(sr::Ref<Panelkit::UISprite>, sprite);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, texture);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, root);

    void SetAlpha(float alpha) override;
    void Show();
};

// A page's settings: where it comes in the sequence, how long it holds and
// fades (seconds), and its id for the page-view reports.
class PageTiming : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PageTiming, OrvanEngine::ScriptBehaviour);

public:
    struct Values {
        int32_t order = 0;
        float holdTime = 1.f;
        float fadeTime = 0.5f;
        int32_t analyticsId = 0;
    };
    SR_FIELD(int32_t, order) = Values{}.order;
    SR_FIELD(float, holdTime) = Values{}.holdTime;
    SR_FIELD(float, fadeTime) = Values{}.fadeTime;
    SR_FIELD(int32_t, analyticsId) = Values{}.analyticsId;

    // The page's timing; the defaults for a page without one.
    static Values Of(const sr::Ref<OrvanEngine::Component>& page);
};

// Plays the pages found among its children one after the other: each fades
// in, holds, fades out, and the next follows, in ascending PageTiming order.
// The last page stays on screen until FinishAfterLastPage is set. The
// final widget, a backdrop under the pages, fades in with the first page
// and out with the last, so nothing behind shows between two pages. A page
// holds while the age gate is up. Every page event gets the page's index
// and the last index. Times are real (unscaled) seconds. From the first
// page's beginning until the last has faded out the sequence covers the
// screen: the panels under it take no touch (AnimatedPanel::CoverScreen).
class PageSequence : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PageSequence, OrvanEngine::ScriptBehaviour);

public:
    using PageCallback = sr::Delegate<void(int32_t, int32_t)>;
    using PageState = sr::Delegate<void()>;
    using PageArray = sr::Array<sr::Ref<FadeablePage>>;
    using SequenceList = System::Collections::Generic::List<sr::Ref<PageSequence>>;

    static constexpr float kStartDelay = 0.5f;

    SR_FIELD(sr::Ref<Panelkit::UIWidget>, finalWidget);  // in with the first page, out with the last; may be empty
    SR_NONSERIALIZED_FIELD(sr::Ref<PageArray>, pages);    // sorted by order, found at start-up
    SR_FIELD(bool, finishAfterLastPage) = false;

    // Starts at the first page, after half a second when withDelay is set.
    void Play(bool withDelay = false);
    // Hides the current page at once and goes on as after its fade-out.
    void Skip();
    bool IsLastPage() const;
    bool get_IsPlaying() const { return state.get() != nullptr; }
    int32_t get_Index() const { return index; }
    int32_t get_PageCount() const { return pages.get() != nullptr ? pages->Length() : 0; }
    float get_Alpha() const { return alpha; }
    float get_HoldTimer() const { return holdTimer; }

    void set_OnPageBegin(const sr::Ref<PageCallback>& callback) { onPageBegin = callback; }
    void set_OnPageShown(const sr::Ref<PageCallback>& callback) { onPageShown = callback; }
    void set_OnPageHiding(const sr::Ref<PageCallback>& callback) { onPageHiding = callback; }
    void set_OnPageHidden(const sr::Ref<PageCallback>& callback) { onPageHidden = callback; }
    bool get_FinishAfterLastPage() const { return finishAfterLastPage; }
    void set_FinishAfterLastPage(bool value) { finishAfterLastPage = value; }

    // Every sequence that has started, destroyed ones included (their
    // entries test null).
    static SequenceList& get_Instances();
    SR_STATIC_FIELD(sr::Ref<SequenceList>, instances);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy() { SetCovering(false); }

private:
    void SetCovering(bool on);
    void StartDelay();
    void WaitDelay();
    void ShowPage();
    void FadeIn();
    void HoldBegin();
    void Hold();
    void FadeOutBegin();
    void FadeOut();
    void NextPage();
    void Next(void (PageSequence::*step)());
    void Call(const sr::Ref<PageCallback>& callback) const;
    sr::Ref<FadeablePage> Current() const;
    // One fade step: by fadeSpeed × the frame's time, clamped to [0, 1]; a
    // page without fade time lands on the end at once.
    float Faded(float from, float direction) const;

    SR_PRIVATE_FIELD(float, pageTime) = 0.f;
    SR_PRIVATE_FIELD(bool, firstView) = true;
    SR_PRIVATE_FIELD(float, alpha) = 0.f;
    SR_PRIVATE_FIELD(float, fadeSpeed) = 2.f;
    SR_PRIVATE_FIELD(float, holdTimer) = 0.f;
    SR_PRIVATE_FIELD(float, delayTimer) = 0.f;
    SR_PRIVATE_FIELD(int32_t, index) = 0;
    SR_PRIVATE_FIELD(float, frameTime) = 0.f;
    SR_PRIVATE_FIELD(sr::Ref<PageCallback>, onPageBegin);
    SR_PRIVATE_FIELD(sr::Ref<PageCallback>, onPageShown);
    SR_PRIVATE_FIELD(sr::Ref<PageCallback>, onPageHiding);
    SR_PRIVATE_FIELD(sr::Ref<PageCallback>, onPageHidden);
    SR_PRIVATE_FIELD(sr::Ref<PageState>, state);
    SR_PRIVATE_FIELD(bool, covering) = false;
};

}  // namespace Game
