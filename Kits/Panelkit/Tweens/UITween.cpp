#include "Kits/Panelkit/Tweens/UITween.h"

#include <cmath>

#include "Kits/Panelkit/Tools/PanelkitTime.h"
#include "Platform/ScriptRuntime/FrameCallbacks.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Panelkit {

using TweenRefList = System::Collections::Generic::List<sr::Ref<UITween>>;

// A wrapper still linked to its native object is alive under the engine's
// liveness hook (a destroyed object unlinks its wrapper first): the test
// every tween and its transform meet each frame, without the call.
namespace {
bool IsLinked(const OrvanEngine::Object& wrapper) { return wrapper.GetCachedPtr() != nullptr; }
}  // namespace

// The enabled tweens, moved on once a frame by one frame callback rather
// than by one engine call of an Update each. Entries of tweens disabled
// since are left null and dropped at the next frame.
class TweenRunner {
public:
    static void Join(UITween& tween) {
        if (Find(tween) != nullptr) return;
        static const bool registered = (sr::SetFrameCallback("Panelkit.UITween", &TweenRunner::Run), true);
        (void)registered;
        TweenRefList& waiting = List(s_Waiting);
        tween.m_RunSlot = -2 - waiting.Count();
        waiting.Add(sr::Ref<UITween>(&tween));
    }

    static void Leave(UITween& tween) {
        if (sr::Ref<UITween>* entry = Find(tween)) *entry = nullptr;
        tween.m_RunSlot = -1;
    }

    static void Run() {
        TweenRefList& running = List(s_Running);
        TweenRefList& waiting = List(s_Waiting);
        // Compacted first, so the list stays as long as the running tweens.
        int32_t kept = 0;
        sr::Ref<UITween>* items = running.Data();
        for (int32_t i = 0; i < running.Count(); ++i) {
            if (items[i].get() == nullptr) continue;
            items[i]->m_RunSlot = kept;
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
        while (running.Count() > kept) running.RemoveAt(running.Count() - 1);
        for (int32_t i = 0; i < waiting.Count(); ++i) {
            sr::Ref<UITween>& tween = waiting[i];
            if (tween.get() == nullptr) continue;
            tween->m_RunSlot = running.Count();
            running.Add(std::move(tween));
        }
        waiting.Clear();
        // Those enabled from here on wait; those disabled from here on are
        // not called (their entries go null).
        const int32_t count = running.Count();
        if (count == 0) return;
        // One frame's clock for all: neither changes within a frame.
        const int32_t frame = OrvanEngine::Time::get_frameCount();
        const float seconds = PanelkitTime::get_DeltaTime();
        // Every entry is a component: asked of the engine straight away.
        const sr::LivenessFunction isAlive = sr::GetLivenessHook();
        // Read without a counted copy: an entry let go of during its Step
        // only queues the tween, which is freed at a later safe point, and
        // a Step that lets its entry go (a tween finishing) holds itself.
        for (int32_t i = 0; i < count; ++i) {
            UITween* const tween = running.Data()[i].get();
            if (tween == nullptr) continue;
            // One destroyed without leaving (its entry kept it) is dropped.
            if (!IsLinked(*tween) && isAlive != nullptr && !isAlive(tween)) {
                running.Data()[i] = nullptr;
                tween->m_RunSlot = -1;
                continue;
            }
            try {
                tween->Step(frame, seconds);
            } catch (const sr::ScriptError& error) {
                OrvanEngine::Debug::LogException(sr::Ref<System::Exception>(error.Exception()),
                                                 sr::Ref<OrvanEngine::Object>(tween));
            }
        }
    }

private:
    static TweenRefList& List(sr::SharedStatic<TweenRefList>& shared) {
        if (!shared) shared.Set(TweenRefList::New());
        return *shared.Get();
    }

    // The tween's entry, or null when it is not listed (or the lists were let
    // go of since: a runtime started again).
    static sr::Ref<UITween>* Find(UITween& tween) {
        const int32_t slot = tween.m_RunSlot;
        if (slot == -1) return nullptr;
        TweenRefList& list = List(slot >= 0 ? s_Running : s_Waiting);
        const int32_t index = slot >= 0 ? slot : -2 - slot;
        if (index >= list.Count() || list.Data()[index].get() != &tween) return nullptr;
        return &list.Data()[index];
    }

    static inline sr::SharedStatic<TweenRefList> s_Running{"Panelkit.UITween.running"};
    static inline sr::SharedStatic<TweenRefList> s_Waiting{"Panelkit.UITween.waiting"};
};

void UITween::ResetToBeginning() {
    startFrame = OrvanEngine::Time::get_frameCount();
    factor = direction > 0 ? 0.0f : 1.0f;
    Sample(factor, false);
}

void UITween::Play(bool forward) {
    direction = forward ? 1 : -1;
    set_enabled(true);
}

void UITween::Sample(float value, bool isFinished) {
    // Clamped to 0..1, not a number to 0 (as fmin(fmax(value, 0), 1)).
    OnUpdate(value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f, isFinished);
}

void UITween::OnUpdate(float, bool) {}

OrvanEngine::Transform& UITween::RefreshTransform() {
    // An engine object: asked whether it lives without the class test.
    if (sr::IsNullOrDeadEngineObject(m_Transform.get())) m_Transform = get_transform();
    return *m_Transform;
}

void UITween::VisitReferences(sr::RefVisitor& visitor) const {
    ScriptBehaviour::VisitReferences(visitor);
    visitor.Visit(m_Transform.get());
}

void UITween::OnEnable() {
    startFrame = OrvanEngine::Time::get_frameCount();
    TweenRunner::Join(*this);
}

void UITween::OnDisable() { TweenRunner::Leave(*this); }

// Both run once a tween a frame from the runner's loop alone: folded into it.
[[gnu::always_inline]] inline void UITween::Step(int32_t frame, float seconds) {
    // The frame it started in has already gone by when it starts.
    const bool started = frame != startFrame;
    const bool finished = Advance(started ? seconds : 0.0f);
    Sample(factor, finished);
    if (!finished) return;
    // Held while it leaves the runner's list and its callback runs (which
    // may collect garbage).
    const sr::Ref<UITween> keep(this);
    // Disabled first, so a callback that plays it again is not undone.
    set_enabled(false);
    UICallback::Execute(onFinished);
}

[[gnu::always_inline]] inline bool UITween::Advance(float seconds) {
    const bool instant = !(duration > 0.0f);
    if (style == TweenStyle::Once) {
        factor = instant ? (direction > 0 ? 1.0f : 0.0f) : factor + direction * seconds / duration;
        if (direction > 0 && factor >= 1.0f) {
            factor = 1.0f;
            return true;
        }
        if (direction < 0 && factor <= 0.0f) {
            factor = 0.0f;
            return true;
        }
        return false;
    }
    if (instant) {
        // Without a duration a repeating tween rests at its far end.
        factor = direction > 0 ? 1.0f : 0.0f;
        return false;
    }
    const float step = seconds / duration;
    if (style == TweenStyle::Loop) {
        factor += direction * step;
        factor -= std::floor(factor);
        return false;
    }
    // Ping-pong: one round trip is 2 on an unfolded line, 0..1 out and 1..2 back.
    float unfolded = (direction > 0 ? factor : 2.0f - factor) + step;
    unfolded = std::fmod(unfolded, 2.0f);
    if (unfolded <= 1.0f) {
        factor = unfolded;
        direction = 1;
    } else {
        factor = 2.0f - unfolded;
        direction = -1;
    }
    return false;
}

}  // namespace Panelkit
