#include "Kits/Panelkit/Tweens/UITween.h"

#include <cmath>

#include "Kits/Panelkit/Tools/PanelkitTime.h"
#include "ScriptAPI/Time.h"

namespace Panelkit {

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
    OnUpdate(std::fmin(std::fmax(value, 0.0f), 1.0f), isFinished);
}

void UITween::OnUpdate(float, bool) {}

OrvanEngine::Transform& UITween::OwnTransform() {
    if (m_Transform == nullptr) m_Transform = get_transform();
    return *m_Transform;
}

void UITween::VisitReferences(sr::RefVisitor& visitor) const {
    ScriptBehaviour::VisitReferences(visitor);
    visitor.Visit(m_Transform.get());
}

void UITween::OnEnable() { startFrame = OrvanEngine::Time::get_frameCount(); }

void UITween::Update() {
    // The frame it started in has already gone by when it starts.
    const bool started = OrvanEngine::Time::get_frameCount() != startFrame;
    const bool finished = Advance(started ? PanelkitTime::get_DeltaTime() : 0.0f);
    Sample(factor, finished);
    if (!finished) return;
    // Disabled first, so a callback that plays it again is not undone.
    set_enabled(false);
    UICallback::Execute(onFinished);
}

bool UITween::Advance(float seconds) {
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
