#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Coro.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "UI/Core/UIEvents.h"

namespace OrvanEngine::UI {

// What the tween driver needs of a tween value.
class ITweenable {
public:
    virtual void TweenValue(float fraction) = 0;
    virtual bool get_ignoreTimeScale() const = 0;
    virtual float get_duration() const = 0;
    virtual bool ValidTarget() const = 0;

protected:
    ~ITweenable() = default;
};

enum class ColorTweenChannels : int32_t { All = 0, RGB = 1, Alpha = 2 };

// Receives every colour a tween produces.
class ColorTweenEvent final : public ScriptEvent<Color> {
    SR_CLASS_IN("OrvanEngine.UI", ColorTweenEvent, ScriptEvent<Color>);
};

// One colour tween, copied by value: start and target, the channels that
// change, how long, and on which clock.
struct ColorTweenDesc final : ITweenable {
    sr::Ref<ColorTweenEvent> m_Target;
    Color m_StartColor{};
    Color m_TargetColor{};
    ColorTweenChannels m_TweenMode = ColorTweenChannels::All;
    float m_Duration = 0;
    bool m_IgnoreTimeScale = false;

    Color get_startColor() const { return m_StartColor; }
    void set_startColor(Color value) { m_StartColor = value; }
    Color get_targetColor() const { return m_TargetColor; }
    void set_targetColor(Color value) { m_TargetColor = value; }
    ColorTweenChannels get_tweenMode() const { return m_TweenMode; }
    void set_tweenMode(ColorTweenChannels value) { m_TweenMode = value; }
    float get_duration() const override { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() const override { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }

    // The colour at the clamped fraction, with the channel rule applied.
    Color ColorAt(float fraction) const;
    void TweenValue(float fraction) override;
    void AddOnChangedCallback(const sr::Ref<ScriptAction<Color>>& callback);
    bool ValidTarget() const override { return m_Target.get() != nullptr; }
};

// Runs one tween at a time as a coroutine of its host; a new tween stops
// the one still running, and a host that is not active in the hierarchy
// gets the final value at once.
template <class T>
class TweenDriver {
public:
    // The host owns the driver: it is held without a count, so that the
    // two do not keep each other alive.
    void Init(ScriptBehaviour* host) { m_CoroutineContainer = host; }
    void StartTween(T value);
    void Reset() {
        m_CoroutineContainer = nullptr;
        m_Tween = nullptr;
    }

private:
    static sr::Coro Run(T value);
    ScriptBehaviour* m_CoroutineContainer = nullptr;
    sr::Ref<Coroutine> m_Tween;
};

// The warning of a tween started before the driver knows its host.
void WarnTweenWithoutHost();

template <class T>
sr::Coro TweenDriver<T>::Run(T value) {
    if (!value.ValidTarget()) co_return;
    float elapsed = 0;
    while (elapsed < value.get_duration()) {
        elapsed += value.get_ignoreTimeScale() ? Time::get_unscaledDeltaTime() : Time::get_deltaTime();
        float fraction = elapsed / value.get_duration();
        value.TweenValue(fraction < 0 ? 0 : fraction > 1 ? 1 : fraction);
        co_yield nullptr;
    }
    value.TweenValue(1.0f);
}

template <class T>
void TweenDriver<T>::StartTween(T value) {
    const sr::Ref<ScriptBehaviour> host(m_CoroutineContainer);
    if (host == nullptr) {
        WarnTweenWithoutHost();
        return;
    }
    if (m_Tween) {
        host->StopCoroutine(m_Tween);
        m_Tween = nullptr;
    }
    if (!host->get_gameObject()->get_activeInHierarchy()) {
        value.TweenValue(1.0f);
        return;
    }
    m_Tween = host->StartCoroutine(Run(value));
}

}  // namespace OrvanEngine::UI
