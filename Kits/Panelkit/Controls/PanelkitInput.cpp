#include "Kits/Panelkit/Controls/PanelkitInput.h"

#include <cmath>

#include "Kits/Panelkit/Controls/PanelkitMessages.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/RaycastHit.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

using OrvanEngine::Collider;
using OrvanEngine::GameObject;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

namespace {

bool Reachable(const sr::Ref<GameObject>& go) { return go != nullptr && go->get_activeInHierarchy(); }

void Send(const sr::Ref<GameObject>& go, const char* name, const sr::Ref<System::Object>& value = nullptr) {
    if (!Reachable(go)) return;
    go->SendMessage(sr::Str(name), value, OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

// How a hit object lies among the widgets: panel depth, then widget depth.
struct Rank {
    bool widget = false;
    int32_t panelDepth = 0;
    int32_t widgetDepth = 0;

    bool Above(const Rank& other) const {
        if (widget != other.widget) return widget;
        if (panelDepth != other.panelDepth) return panelDepth > other.panelDepth;
        return widgetDepth > other.widgetDepth;
    }
    bool Level(const Rank& other) const {
        return widget == other.widget && panelDepth == other.panelDepth && widgetDepth == other.widgetDepth;
    }
};

// The enabled widgets of one object raise best to the highest of them.
void RankWidgetsOf(const sr::Ref<GameObject>& go, Rank& best) {
    for (const sr::Ref<UIWidget>& widget : *go->GetComponents<UIWidget>()) {
        if (widget == nullptr || !widget->get_enabled()) continue;
        const sr::Ref<UIPanel> panel = widget->get_panel();
        Rank rank{true, panel != nullptr ? panel->get_depth() : 0, widget->get_depth()};
        if (rank.Above(best)) best = rank;
    }
}

// The widgets of the objects below a collider's object, those below another
// collider excepted: they are that collider's.
void RankBelow(const sr::Ref<OrvanEngine::Transform>& parent, Rank& best) {
    const int32_t count = parent->get_childCount();
    for (int32_t i = 0; i < count; ++i) {
        const sr::Ref<OrvanEngine::Transform> child = parent->GetChild(i);
        const sr::Ref<GameObject> go = child->get_gameObject();
        if (!go->get_activeSelf() || go->GetComponent<Collider>() != nullptr) continue;
        RankWidgetsOf(go, best);
        RankBelow(child, best);
    }
}

// A collider lies where its own widgets lie; one without a widget of its
// own where the widgets below it do. A picture with buttons over it (in a
// deeper panel, below the picture's object) thus stays under them.
Rank RankOf(const sr::Ref<GameObject>& go) {
    Rank best;
    RankWidgetsOf(go, best);
    if (!best.widget) RankBelow(go->get_transform(), best);
    return best;
}

// Virtual pixels per screen pixel where the camera sees the object: one
// screen pixel up measured in its UI root's space (1 without a root).
float PixelScaleOf(const sr::Ref<OrvanEngine::Camera>& camera, const sr::Ref<GameObject>& go, Vector2 at) {
    const sr::Ref<UIRoot> root = go->GetComponentInParent<UIRoot>();
    if (root == nullptr || camera == nullptr) return 1.f;
    const float depth = camera->WorldToScreenPoint(go->get_transform()->get_position()).z;
    const sr::Ref<OrvanEngine::Transform> space = root->get_transform();
    const Vector3 a = space->InverseTransformPoint(camera->ScreenToWorldPoint(Vector3(at.x, at.y, depth)));
    const Vector3 b = space->InverseTransformPoint(camera->ScreenToWorldPoint(Vector3(at.x, at.y + 1.f, depth)));
    const float scale = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    return std::isfinite(scale) && scale > 0.f ? scale : 1.f;
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Whether the panel that draws the object shows it at the world point: a
// panel that clips (a scrolled list) shows only what lies inside its clip
// region, its edges included, as its clipped shaders do. A row scrolled out
// of the list, or the part of one past the list's edge, takes no touch.
bool ShownAt(const sr::Ref<GameObject>& go, Vector3 point) {
    const sr::Ref<UIPanel> panel = go->GetComponentInParent<UIPanel>();
    if (panel == nullptr || panel->get_clipping() == 0) return true;
    const OrvanEngine::Vector4 clip = panel->get_clipRegion();
    const Vector3 p = panel->get_transform()->InverseTransformPoint(point);
    return p.x >= clip.x - clip.z * 0.5f && p.x <= clip.x + clip.z * 0.5f && p.y >= clip.y - clip.w * 0.5f &&
           p.y <= clip.y + clip.w * 0.5f;
}

}  // namespace

sr::Ref<GameObject> PanelkitInput::Raycast(Vector2 screenPoint) {
    const sr::Ref<OrvanEngine::Camera> camera = get_camera();
    if (camera == nullptr || !camera->get_enabled() || !camera->get_pixelRect().Contains(screenPoint)) return nullptr;
    const OrvanEngine::Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.f));
    const auto hits = OrvanEngine::Physics::RaycastAll(ray, camera->get_farClipPlane(), camera->get_cullingMask());
    sr::Ref<GameObject> found;
    Rank foundRank;
    float foundDistance = 0.f;
    for (int32_t i = 0; hits.get() != nullptr && i < hits->Length(); ++i) {
        const OrvanEngine::RaycastHit& hit = (*hits)[i];
        const sr::Ref<Collider> collider = hit.get_collider();
        if (collider == nullptr) continue;
        const sr::Ref<GameObject> go = collider->get_gameObject();
        if (!ShownAt(go, hit.get_point())) continue;
        const Rank rank = RankOf(go);
        const bool nearer = hit.get_distance() < foundDistance;
        if (found == nullptr || rank.Above(foundRank) || (rank.Level(foundRank) && nearer)) {
            found = go;
            foundRank = rank;
            foundDistance = hit.get_distance();
        }
    }
    return found;
}

PanelkitInput::Press* PanelkitInput::Find(int32_t finger) {
    for (Press& press : m_Touches)
        if (press.finger == finger) return &press;
    return nullptr;
}

bool PanelkitInput::Take(int32_t finger, Press& out) {
    for (auto it = m_Touches.begin(); it != m_Touches.end(); ++it) {
        if (it->finger != finger) continue;
        out = *it;
        m_Touches.erase(it);
        return true;
    }
    return false;
}

void PanelkitInput::ProcessTouch(int32_t fingerId, Vector2 screenPoint, int32_t phase) {
    if (phase == kBegan) {
        // A finger that comes down again lost its end on the way.
        Press lost;
        if (Take(fingerId, lost)) Release(lost, screenPoint, false);
        Begin(fingerId, screenPoint);
        return;
    }
    Press* press = Find(fingerId);
    if (press == nullptr) return;
    press->seen = true;
    if (!Reachable(press->target)) {
        // Gone or hidden while pressed: it takes nothing more of this touch.
        Press gone;
        Take(fingerId, gone);
        return;
    }
    if (phase == kEnded || phase == kCancelled) {
        Press ended;
        Take(fingerId, ended);
        Release(ended, screenPoint, phase == kEnded);
        return;
    }
    Move(*press, screenPoint);
}

void PanelkitInput::Begin(int32_t finger, Vector2 screenPoint) {
    const sr::Ref<GameObject> target = Raycast(screenPoint);
    if (target == nullptr) return;
    Press press;
    press.finger = finger;
    press.target = target;
    press.start = press.last = screenPoint;
    press.virtualPerScreen = PixelScaleOf(get_camera(), target, screenPoint);
    press.seen = true;
    m_Touches.push_back(press);
    Send(target, Messages::kHover, sr::Box(true));
    Send(target, Messages::kPress, sr::Box(true));
}

void PanelkitInput::Move(Press& press, Vector2 screenPoint) {
    // The record is brought up to date before anything is sent: a receiver
    // may end this press or disable the input.
    const Press before = press;
    const Vector2 moved(screenPoint.x - before.start.x, screenPoint.y - before.start.y);
    const bool begins = !before.dragging && Length(moved) * before.virtualPerScreen > dragThreshold;
    const bool drags = (before.dragging || begins) && !(screenPoint == before.last);
    const bool over = Raycast(screenPoint) == before.target;
    press.dragging = before.dragging || begins;
    press.last = screenPoint;
    press.over = over;
    const sr::Ref<GameObject> target = before.target;
    if (begins) Send(target, Messages::kBeginDrag);
    if (drags) {
        const float s = before.virtualPerScreen;
        Send(target, Messages::kDrag,
             sr::Box(Vector2((screenPoint.x - before.last.x) * s, (screenPoint.y - before.last.y) * s)));
    }
    if (over != before.over) Send(target, Messages::kHover, sr::Box(over));
}

void PanelkitInput::Release(const Press& press, Vector2 screenPoint, bool lifted) {
    const bool over = Raycast(screenPoint) == press.target;
    if (press.dragging) Send(press.target, Messages::kEndDrag);
    Send(press.target, Messages::kPress, sr::Box(false));
    // A button that shrinks while pressed (UIButtonScale) is back at its
    // size once the press ends: a touch lifted at its edge, inside the
    // button as it was touched, is over it again.
    const bool click = lifted && !press.dragging && (over || Raycast(screenPoint) == press.target);
    if (click) Send(press.target, Messages::kTrigger);
    if (press.over) Send(press.target, Messages::kHover, sr::Box(false));
}

void PanelkitInput::CancelTouches() {
    while (!m_Touches.empty()) {
        const Press press = m_Touches.front();
        m_Touches.erase(m_Touches.begin());
        Release(press, press.last, false);
    }
}

void PanelkitInput::Update() {
    for (Press& press : m_Touches) press.seen = false;
    const int32_t count = OrvanEngine::Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i) {
        const OrvanEngine::Touch touch = OrvanEngine::Input::GetTouch(i);
        ProcessTouch(touch.get_fingerId(), touch.get_position(), touch.get_phase());
    }
    // A touch the frame no longer reports ended without an end: no click.
    for (size_t i = 0; i < m_Touches.size();) {
        if (m_Touches[i].seen) {
            ++i;
            continue;
        }
        const Press lost = m_Touches[i];
        m_Touches.erase(m_Touches.begin() + std::ptrdiff_t(i));
        Release(lost, lost.last, false);
        i = 0;
    }
}

void PanelkitInput::OnDisable() { CancelTouches(); }

void PanelkitInput::VisitReferences(sr::RefVisitor& visitor) const {
    ScriptBehaviour::VisitReferences(visitor);
    for (const Press& press : m_Touches) visitor.Visit(press.target.get());
}

}  // namespace Panelkit
