#include "Game/Menus/SmallUi.h"

#include <algorithm>
#include <vector>

#include "Game/Boosts/Loadout.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Random.h"

namespace Game {

// --- CentredRow ------------------------------------------------------------------

void CentredRow::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    children = TransformList::New();
    childObjects = ObjectList::New();
    widths = FloatList::New();
}

float CentredRow::GetWidth(const sr::Ref<OrvanEngine::Transform>& child) {
    const auto widgets = child->GetComponentsInChildren<Panelkit::UIWidget>(true);
    if (widgets == nullptr || widgets->Length() == 0 || (*widgets)[0] == nullptr) return 0;
    return float((*widgets)[0]->get_width());
}

void CentredRow::SetLocalX(const sr::Ref<OrvanEngine::Transform>& child, float x) {
    OrvanEngine::Vector3 position = child->get_localPosition();
    position.x = x;
    child->set_localPosition(position);
}

int32_t CentredRow::CompareX(const sr::Ref<OrvanEngine::Transform>& a, const sr::Ref<OrvanEngine::Transform>& b) {
    const float ax = a->get_localPosition().x, bx = b->get_localPosition().x;
    return ax < bx ? -1 : (ax > bx ? 1 : 0);
}

void CentredRow::Start() {
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    std::vector<sr::Ref<OrvanEngine::Transform>> sorted;
    for (int32_t i = 0; i < self->get_childCount(); ++i) sorted.push_back(self->GetChild(i));
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return CompareX(a, b) < 0; });
    children->Clear();
    for (const auto& child : sorted) children->Add(child);
    if (children->get_Count() < 2) return;
    float gapSum = 0;
    for (int32_t i = 0; i < children->get_Count(); ++i) {
        const sr::Ref<OrvanEngine::Transform>& child = (*children)[i];
        const float w = GetWidth(child);
        childObjects->Add(child->get_gameObject());
        widths->Add(w);
        if (i + 1 < children->get_Count()) {
            const float x = child->get_localPosition().x;
            gapSum += std::max((*children)[i + 1]->get_localPosition().x - (w + x), 0.f);
        }
    }
    gap = gapSum / float(children->get_Count() - 1);
    laidOut = true;
}

void CentredRow::Update() {
    if (!laidOut) return;
    int32_t mask = 0, count = 0, last = -1;
    float total = 0, first = 0;
    for (int32_t i = 0; i < childObjects->get_Count(); ++i) {
        if (!(*childObjects)[i]->get_activeSelf()) continue;
        mask |= 1 << i;
        if (count == 0) first = (*widths)[i];
        ++count;
        total += (*widths)[i];
        last = i;
    }
    if (mask == visibleMask || count == 0) return;
    float x = first * 0.5f - (total + float(count - 1) * gap) * 0.5f;
    for (int32_t i = 0; i < childObjects->get_Count(); ++i) {
        if ((mask & (1 << i)) == 0) continue;
        SetLocalX((*children)[i], x);
        x += (*widths)[i] + (i != last ? gap : 0.f);
    }
    visibleMask = mask;
}

// --- HighlightToggle -------------------------------------------------------------

void HighlightToggle::SetHighlighted(bool on) {
    if (highlight != nullptr) highlight->SetActive(on);
    if (offsetTarget == nullptr) return;
    offsetTarget->set_localPosition(on ? OrvanEngine::Vector3() : restOffset);
    if (panel == nullptr || !panel->get_enabled() || panel->panelObject == nullptr) return;
    const sr::Ref<System::String> message = sr::Str(Names::TriggerMessage);
    for (int n = 0; n < 2; ++n) panel->panelObject->SendMessage(message, nullptr, OrvanEngine::SendMessageOptions::RequireReceiver);
}

// --- BlinkScaler -----------------------------------------------------------------

float BlinkScaler::EaseOutExpo(float start, float end, float t) {
    return start + (end - start) * (1.f - OrvanEngine::Mathf::Pow(2.f, -10.f * t));
}

void BlinkScaler::Start() {
    timer = OrvanEngine::Random::Range(openWaitMin, openWaitMax) - firstWaitOffset;
    openness = 1;
    state = 0;
    speed = 1.f / stepDuration;
}

void BlinkScaler::ApplyBaseScale() { get_transform()->set_localScale(baseScale); }

void BlinkScaler::RequestClose() {
    if (timer <= 0) state = 1;
}

void BlinkScaler::RequestOpen() {
    if (timer <= 0) state = 3;
}

void BlinkScaler::ApplyHeight(float e) {
    get_transform()->set_localScale(OrvanEngine::Vector3(baseScale.x, e * baseScale.y, baseScale.z));
}

void BlinkScaler::Update() {
    const float delta = UnscaledTime::get_DeltaTime();
    timer -= delta;
    switch (state) {
    case 0:
        if (timer <= 0) state = 1;
        break;
    case 1: {
        openness = OrvanEngine::Mathf::Clamp(openness - speed * delta, 0.f, 1.f);
        float e = EaseOutExpo(0, 1, openness);
        if (e < 0.001f) {
            state = 2;
            timer = OrvanEngine::Random::Range(closedWaitMin, closedWaitMax);
            e = 0;
        }
        ApplyHeight(e);
        break;
    }
    case 2:
        if (timer <= 0) state = 3;
        break;
    case 3: {
        openness = OrvanEngine::Mathf::Clamp(openness + speed * delta, 0.f, 1.f);
        float e = EaseOutExpo(0, 1, openness);
        if (e > 0.999f) {
            state = 0;
            timer = OrvanEngine::Random::Range(openWaitMin, openWaitMax);
            e = 1;
        }
        ApplyHeight(e);
        break;
    }
    default:
        break;
    }
}

// --- The social state and the loadout label --------------------------------------

bool SocialAvailability::IsAvailable() {
    if (!FeatureRestrictions::IsFeatureBlocked(1)) return true;
    if (FeatureRestrictions::IsFeatureBlocked(7)) return false;
    return RivalTracker::LocalUserAuthenticated();
}

void SocialStateMirror::Update() {
    const bool available = SocialAvailability::IsAvailable();
    if (available == lastState) return;
    lastState = available;
    if (target != nullptr) target->SetActive(available);
}

void LoadoutValueLabel::Refresh() {
    if (label == nullptr) return;
    const sr::Ref<LocalizedLabel> localized = label->get_gameObject()->GetComponent<LocalizedLabel>();
    if (localized == nullptr) return;
    const sr::Ref<System::String> format = localized->GetText();
    if (format.get() == nullptr) return;
    label->set_text(System::String::Format(format, sr::Box(Loadout::GetRow15Value())));
}

}  // namespace Game
