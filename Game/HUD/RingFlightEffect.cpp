#include "Game/HUD/RingFlightEffect.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

using OrvanEngine::Time;
using OrvanEngine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kArcEnd = 0.86956525f;   // the arc's parameter reaches pi
constexpr float kLineEnd = 0.6666667f;  // the line's parameter reaches pi
template<class W>
sr::Ref<W> WidgetOf(const sr::Ref<OrvanEngine::GameObject>& go) {
    if (go == nullptr) return nullptr;
    sr::Ref<W> widget = go->GetComponent<W>();
    return widget != nullptr ? widget : go->GetComponentInChildren<W>();
}
bool Differ(Vector3 a, Vector3 b) {
    const Vector3 d(a.x - b.x, a.y - b.y, a.z - b.z);
    return d.x * d.x + d.y * d.y + d.z * d.z >= 9.99999944e-11f;
}
}  // namespace

sr::Ref<Panelkit::UIWidget> RingFlight::Widget() const {
    if (direction == kLine) return sr::Ref<Panelkit::UIWidget>(widgetB.get());
    return sr::Ref<Panelkit::UIWidget>(widgetA.get());
}

void RingFlight::SetWidgetsEnabled(bool enabled) {
    if (widgetA != nullptr) widgetA->set_enabled(enabled);
    if (widgetB != nullptr) widgetB->set_enabled(enabled);
}

RingFlightEffect::RingFlightEffect(ObjectRef templateA, ObjectRef templateB, int32_t poolSize,
                                   sr::Ref<System::String> anchorName, ObjectRef targetA, ObjectRef targetB,
                                   float duration)
    : templateA(std::move(templateA)),
      templateB(std::move(templateB)),
      poolSize(std::max(1, poolSize)),
      anchorName(std::move(anchorName)),
      targetA(targetA != nullptr ? targetA->get_transform() : nullptr),
      duration(duration),
      targetB(std::move(targetB)) {}

void RingFlightEffect::Build() {
    lineRate = 50.f;
    BuildPool(poolSize);
    cameras->Find();
    Reset();
    EventBus::Listen<Events::RingTransfer>(sr::Ref<System::Object>(this), EventBusPriority::First);
}

void RingFlightEffect::BuildPool(int32_t size) {
    flights = sr::NewArray<sr::Ref<RingFlight>>(size);
    const auto fill = [](const sr::Ref<RingFlight>& flight, const ObjectRef& a, const ObjectRef& b) {
        flight->imageObjectA = a;
        flight->imageObjectB = b;
        flight->widgetA = WidgetOf<Panelkit::UITexture>(a);
        flight->widgetB = WidgetOf<Panelkit::UISprite>(b);
    };
    (*flights)[0] = sr::New<RingFlight>();
    fill((*flights)[0], templateA, templateB);
    (*flights)[0]->SetWidgetsEnabled(true);
    const sr::Ref<OrvanEngine::Transform> a = templateA->get_transform(), b = templateB->get_transform();
    for (int32_t i = 1; i < size; ++i) {
        const ObjectRef cloneB = OrvanEngine::Object::Instantiate(templateB);
        const sr::Ref<OrvanEngine::Transform> tb = cloneB->get_transform();
        tb->set_parent(a->get_parent());
        tb->set_localScale(b->get_localScale());
        tb->set_localRotation(b->get_localRotation());
        tb->set_localPosition(b->get_localPosition());
        tb->Rotate(0.f, 0.f, static_cast<float>((140 * (i - 1)) % 360));
        const ObjectRef cloneA = OrvanEngine::Object::Instantiate(templateA);
        const sr::Ref<OrvanEngine::Transform> ta = cloneA->get_transform();
        ta->set_parent(a->get_parent());
        ta->set_localScale(a->get_localScale());
        ta->set_localRotation(a->get_localRotation());
        ta->set_localPosition(a->get_localPosition());
        (*flights)[i] = sr::New<RingFlight>();
        fill((*flights)[i], cloneA, cloneB);
    }
}

void RingFlightEffect::Reset() {
    for (int32_t i = 0; i < flights->Length(); ++i) {
        const sr::Ref<RingFlight>& flight = (*flights)[i];
        flight->done = true;
        flight->time = 0.f;
        flight->SetWidgetsEnabled(false);
    }
    cursor = 0;
    pending = 0.f;
    arcDelay = 0.f;
    tallyDue = false;
}

void RingFlightEffect::SetHidden(bool value) {
    hidden = value;
    for (int32_t i = 0; i < flights->Length(); ++i) {
        const sr::Ref<RingFlight>& flight = (*flights)[i];
        if (flight->done) continue;
        if (const sr::Ref<Panelkit::UIWidget> widget = flight->Widget(); widget != nullptr) widget->set_enabled(!value);
    }
}

void RingFlightEffect::TransferAll() {
    const int32_t count = std::min(poolSize, RunStats::get_CounterH());
    arcRate = static_cast<float>(count) / (duration - 0.4f);
    pending = static_cast<float>(count);
    arcDelay = 0.f;
    modeWord = kArcPending;
    tallyDue = true;
}

void RingFlightEffect::ReleaseTally() {
    if (!tallyDue) return;
    tallyDue = false;
    EventBus::Send<Events::TallyProceed>();
}

void RingFlightEffect::Step() {
    if (hidden) return;
    DetectGrowth();
    Launch();
    Fly();
}

void RingFlightEffect::DetectGrowth() {
    const int32_t held = RunStats::get_CounterH();
    if (lastCounter < held && !MarkerEventState::get_IsActive() && !TimedEffectState::get_IsActive()) {
        modeWord = kLinePending;
        const int32_t count = std::min(poolSize, held - lastCounter);
        pending = static_cast<float>(count);
        lineRate = static_cast<float>(count) / duration;
    }
    lastCounter = held;
}

void RingFlightEffect::Launch() {
    if (pending == 0.f) {
        modeWord = 0;
        ReleaseTally();  // a bank with no rings to fly
        return;
    }
    const bool arc = (modeWord & kArcPending) != 0;
    if (arc && arcDelay < kArcDelay) {
        arcDelay += Time::get_deltaTime();
        return;
    }
    if (arc) ReleaseTally();
    const float before = pending;
    const float after = before - (arc ? arcRate : lineRate) * Time::get_deltaTime();
    pending = after;
    int32_t count = static_cast<int32_t>(std::floor(before) - std::floor(after));
    if (after < 0.f) {
        pending = 0.f;
        --count;
    }
    for (int32_t i = 0; i < count; ++i) LaunchOne();
}

bool RingFlightEffect::ProjectAnchor(const sr::Ref<Panelkit::UIWidget>& widget, Vector3& point) {
    const sr::Ref<OrvanEngine::Transform> anchor = PlayerCharacter::FindTransform(anchorName);
    cameras->Find();
    if (anchor == nullptr || !cameras->Ready() || widget == nullptr) return false;
    const Vector3 p = cameras->Project(anchor->get_position());
    point = Vector3(p.x, p.y, widget->get_transform()->get_position().z);
    return true;
}

void RingFlightEffect::LaunchOne() {
    cursor = (cursor + 1) % flights->Length();
    const sr::Ref<RingFlight> flight = (*flights)[cursor];
    const bool arc = (modeWord & kArcPending) != 0;
    flight->direction = arc ? RingFlight::kArc : RingFlight::kLine;
    const sr::Ref<Panelkit::UIWidget> widget = flight->Widget();
    Vector3 start;
    // Without the hero's anchor there is nowhere to start from.
    if (!ProjectAnchor(widget, start)) return;
    flight->done = false;
    flight->start = start;
    flight->targetTransform = arc ? targetA : (targetB != nullptr ? targetB->get_transform() : nullptr);
    flight->target = flight->targetTransform != nullptr ? flight->targetTransform->get_position() : start;
    widget->set_alpha(0.f);
    widget->set_enabled(true);
    widget->get_transform()->set_position(start);
    InitPath(flight, true);
    widget->set_alpha(1.f);
}

void RingFlightEffect::InitPath(const sr::Ref<RingFlight>& flight, bool randomize) {
    const Vector3 d(flight->target.x - flight->start.x, flight->target.y - flight->start.y,
                    flight->target.z - flight->start.z);
    flight->centre = Vector3((flight->start.x + flight->target.x) / 2.f, (flight->start.y + flight->target.y) / 2.f,
                             (flight->start.z + flight->target.z) / 2.f);
    flight->semiAxis = -0.5f * std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float s;
    if (flight->direction == RingFlight::kLine) {
        flight->bulge = 0.f;
        s = -kPi;
        flight->sweep = 4.71238898038469;
    } else {
        if (randomize) flight->bulge = 0.5f * flight->semiAxis * (OrvanEngine::Random::get_value() - 0.5f);
        s = kPi;
        flight->sweep = 3.6128314767268566;
    }
    flight->baseAngle =
        OrvanEngine::Vector2::Angle(OrvanEngine::Vector2(1.f, 0.f), OrvanEngine::Vector2(d.x, d.y)) * s / 180.f;
}

void RingFlightEffect::Fly() {
    const float dt = Time::get_deltaTime();
    for (int32_t i = 0; i < flights->Length(); ++i) FlyOne((*flights)[i], dt);
}

void RingFlightEffect::FlyOne(const sr::Ref<RingFlight>& flight, float dt) {
    const auto setActive = [](const ObjectRef& go, bool active) {
        if (go != nullptr && go->get_activeSelf() != active) go->SetActive(active);
    };
    setActive(flight->imageObjectB, !flight->done);
    setActive(flight->imageObjectA, !flight->done);
    if (flight->done) return;
    if (flight->targetTransform != nullptr && Differ(flight->targetTransform->get_position(), flight->target)) {
        flight->target = flight->targetTransform->get_position();
        InitPath(flight, false);
    }
    flight->time += dt;
    const float end = flight->direction == RingFlight::kArc ? kArcEnd : kLineEnd;
    if (flight->time >= end) {
        flight->done = true;
        flight->SetWidgetsEnabled(false);
        flight->time = 0.f;
        return;
    }
    const double a = flight->time * flight->sweep;
    const float b = flight->baseAngle;
    const sr::Ref<OrvanEngine::Transform> transform = flight->Widget()->get_transform();
    const float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
    const Vector3 at(flight->centre.x + flight->semiAxis * ca * std::cos(b) - flight->bulge * sa * std::sin(b),
                     flight->centre.y + flight->semiAxis * ca * std::sin(b) + flight->bulge * sa * std::cos(b),
                     transform->get_position().z);
    transform->set_position(at);
}

}  // namespace Game
