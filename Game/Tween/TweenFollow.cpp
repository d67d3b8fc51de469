// Following a target a frame at a time: called once per frame by their
// caller, these move a value one step towards a target that may change
// from frame to frame, keeping no state of their own.
#include <array>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTableReads.h"
#include "Game/Tween/TweenDefaults.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

namespace A = TweenArg;
using OrvanEngine::Color;
using OrvanEngine::Transform;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;
using TweenTable::Cast;
using TweenTable::Destination;
using TweenTable::LocalScale;
using TweenTable::VectorOr;
using TweenTable::WorldAngles;
using TweenTable::WorldPosition;
using TweenTable::Holds;
using TweenTable::ObjectRef;
using TweenTable::ValueOr;
using Table = sr::Ref<DictionaryWrapper>;
using ObjectArray = sr::Array<sr::Ref<System::Object>>;

// The smoothing time: a share of the table's duration, else the default.
float SmoothingTime(const DictionaryWrapper& table) {
    if (!table.ContainsKey(A::Time)) return TweenDefaults::updateTime;
    return sr::Unbox<float>(table.TryGet(A::Time)) * TweenDefaults::updateTimeFraction;
}

// One damped step from start to end, each call starting at rest.
float Damped(float start, float end, float time) {
    float velocity = 0.0f;
    return OrvanEngine::Mathf::SmoothDamp(start, end, velocity, time);
}

float DampedAngle(float start, float end, float time) {
    float velocity = 0.0f;
    return OrvanEngine::Mathf::SmoothDampAngle(start, end, velocity, time);
}

Vector3 Damped(Vector3 start, Vector3 end, float time, float (*step)(float, float, float)) {
    return Vector3(step(start.x, end.x, time), step(start.y, end.y, time), step(start.z, end.z, time));
}

// The pairs of a plain form, as a table.
Table FollowPack(std::initializer_list<sr::Ref<System::Object>> items) {
    sr::Ref<ObjectArray> pairs = ObjectArray::New(static_cast<int32_t>(items.size()));
    int32_t i = 0;
    for (const sr::Ref<System::Object>& item : items) (*pairs)[i++] = item;
    return TweenEngine::MakeArgs(pairs);
}

sr::Ref<System::Object> Key(std::string_view key) { return sr::Str(key); }

}  // namespace

float TweenEngine::FollowFloat(float current, float target, float speed) {
    return current + (target - current) * speed * OrvanEngine::Time::get_deltaTime();
}

Vector2 TweenEngine::FollowVector2(Vector2 current, Vector2 target, float speed) {
    return Vector2(FollowFloat(current.x, target.x, speed), FollowFloat(current.y, target.y, speed));
}

Vector3 TweenEngine::FollowVector3(Vector3 current, Vector3 target, float speed) {
    return Vector3(FollowFloat(current.x, target.x, speed), FollowFloat(current.y, target.y, speed),
                   FollowFloat(current.z, target.z, speed));
}

OrvanEngine::Rect TweenEngine::FollowRect(OrvanEngine::Rect current, OrvanEngine::Rect target, float speed) {
    return OrvanEngine::Rect(FollowFloat(current.x, target.x, speed), FollowFloat(current.y, target.y, speed),
                             FollowFloat(current.width, target.width, speed),
                             FollowFloat(current.height, target.height, speed));
}

// The object's GUI element's colour, else its renderer's main colour, else
// its light's; every child too unless "children" is false.
void TweenEngine::FollowColor(const GameObjectRef& target, const Table& table) {
    NormalizeArgs(table);
    if (ValueOr(*table, A::AffectChildren, true)) {
        const sr::Ref<Transform> transform = target->get_transform();
        for (int32_t i = 0; i < transform->get_childCount(); ++i)
            FollowColor(transform->GetChild(i)->get_gameObject(), table);
    }
    const float time = SmoothingTime(*table);
    const sr::Ref<OrvanEngine::Renderer> renderer = target->GetComponent<OrvanEngine::Renderer>();
    const sr::Ref<OrvanEngine::Light> light = target->GetComponent<OrvanEngine::Light>();
    Color start(0.0f, 0.0f, 0.0f, 0.0f);
    const bool gui = GuiColor(target, start);
    if (!gui && renderer != nullptr) start = renderer->get_material()->get_color();
    else if (!gui && light != nullptr) start = light->get_color();
    Color end = start;
    if (table->ContainsKey(A::Color)) {
        end = sr::Unbox<Color>(table->TryGet(A::Color));
    } else {
        end.r = ValueOr(*table, A::Red, end.r);
        end.g = ValueOr(*table, A::Green, end.g);
        end.b = ValueOr(*table, A::Blue, end.b);
        end.a = ValueOr(*table, A::Alpha, end.a);
    }
    const Color result(Damped(start.r, end.r, time), Damped(start.g, end.g, time), Damped(start.b, end.b, time),
                       Damped(start.a, end.a, time));
    if (gui) SetGuiColor(target, result);
    else if (renderer != nullptr) renderer->get_material()->set_color(result);
    else if (light != nullptr) light->set_color(result);
}

void TweenEngine::FollowColor(const GameObjectRef& target, Color color, float duration) {
    FollowColor(target, FollowPack({Key(A::Color), sr::Box(color), Key(A::Time), sr::Box(duration)}));
}

// Without an alpha there is nothing to follow.
void TweenEngine::FollowAlpha(const GameObjectRef& target, const Table& table) {
    if (!table->ContainsKey(A::FadeAlpha)) return;
    table->Set(A::Alpha, table->TryGet(A::FadeAlpha));
    FollowColor(target, table);
}

void TweenEngine::FollowAlpha(const GameObjectRef& target, float alpha, float duration) {
    FollowAlpha(target, FollowPack({Key(A::FadeAlpha), sr::Box(alpha), Key(A::Time), sr::Box(duration)}));
}

void TweenEngine::FollowAudio(const GameObjectRef& target, const Table& table) {
    NormalizeArgs(table);
    const float time = SmoothingTime(*table);
    const sr::Ref<OrvanEngine::AudioSource> source =
        table->ContainsKey(A::AudioSource) ? Cast<OrvanEngine::AudioSource>(table->TryGet(A::AudioSource))
                                           : target->GetComponent<OrvanEngine::AudioSource>();
    if (source == nullptr) return;
    const Vector2 start(source->get_volume(), source->get_pitch());
    const Vector2 end(ValueOr(*table, A::Volume, start.x), ValueOr(*table, A::Pitch, start.y));
    source->set_volume(DampedAngle(start.x, end.x, time));
    source->set_pitch(DampedAngle(start.y, end.y, time));
}

void TweenEngine::FollowAudio(const GameObjectRef& target, float volume, float pitch, float duration) {
    FollowAudio(target, FollowPack({Key(A::Volume), sr::Box(volume), Key(A::Pitch), sr::Box(pitch), Key(A::Time),
                              sr::Box(duration)}));
}

// Towards "rotation" the short way round, (0, 0, 0) without one.
void TweenEngine::FollowRotation(const GameObjectRef& target, const Table& table) {
    NormalizeArgs(table);
    const sr::Ref<Transform> transform = target->get_transform();
    const Vector3 before = transform->get_eulerAngles();
    const bool local = ValueOr(*table, A::UseLocal, TweenDefaults::isLocal);
    const float time = SmoothingTime(*table);
    const Vector3 start = local ? transform->get_localEulerAngles() : before;
    const Vector3 end = VectorOr(table->TryGet(A::Rotation), Vector3::get_zero(), WorldAngles);
    const Vector3 result = Damped(start, end, time, DampedAngle);
    if (local) transform->set_localEulerAngles(result);
    else transform->set_eulerAngles(result);
    if (const sr::Ref<OrvanEngine::Rigidbody> body = target->GetComponent<OrvanEngine::Rigidbody>(); body != nullptr) {
        const Vector3 goal = transform->get_eulerAngles();
        transform->set_eulerAngles(before);
        body->MoveRotation(OrvanEngine::Quaternion::Euler(goal));
    }
}

void TweenEngine::FollowRotation(const GameObjectRef& target, Vector3 rotation, float duration) {
    FollowRotation(target, FollowPack({Key(A::Rotation), sr::Box(rotation), Key(A::Time), sr::Box(duration)}));
}

void TweenEngine::FollowScale(const GameObjectRef& target, const Table& table) {
    NormalizeArgs(table);
    const sr::Ref<Transform> transform = target->get_transform();
    const float time = SmoothingTime(*table);
    const Vector3 start = transform->get_localScale();
    const Vector3 end = Destination(*table, A::Scale, start, LocalScale);
    transform->set_localScale(Damped(start, end, time, Damped));
}

void TweenEngine::FollowScale(const GameObjectRef& target, Vector3 scale, float duration) {
    FollowScale(target, FollowPack({Key(A::Scale), sr::Box(scale), Key(A::Time), sr::Box(duration)}));
}

// With "facepath" the object faces where it goes: the point is kept in
// the caller's table, so later calls face it too.
void TweenEngine::FollowPosition(const GameObjectRef& target, const Table& table) {
    NormalizeArgs(table);
    const sr::Ref<Transform> transform = target->get_transform();
    const Vector3 before = transform->get_position();
    const bool local = ValueOr(*table, A::UseLocal, TweenDefaults::isLocal);
    const float time = SmoothingTime(*table);
    const Vector3 start = local ? transform->get_localPosition() : before;
    const Vector3 end = Destination(*table, A::Position, start, WorldPosition);
    const Vector3 result = Damped(start, end, time, Damped);
    if (ValueOr(*table, A::FaceAlongMotion, false)) table->Set(A::FacingTarget, sr::Box(result));
    if (table->ContainsKey(A::FacingTarget)) FollowFacing(target, table);
    if (local) transform->set_localPosition(result);
    else transform->set_position(result);
    if (const sr::Ref<OrvanEngine::Rigidbody> body = target->GetComponent<OrvanEngine::Rigidbody>(); body != nullptr) {
        const Vector3 goal = transform->get_position();
        transform->set_position(before);
        body->MovePosition(goal);
    }
}

void TweenEngine::FollowPosition(const GameObjectRef& target, Vector3 position, float duration) {
    FollowPosition(target, FollowPack({Key(A::Position), sr::Box(position), Key(A::Time), sr::Box(duration)}));
}

// Turns towards "facetarget" (a transform or a point), on one axis only
// when "faceaxis" names it.
void TweenEngine::FollowFacing(const GameObjectRef& target, const Table& table) {
    NormalizeArgs(table);
    float time = TweenDefaults::updateTime;
    if (table->ContainsKey(A::FacingTime))
        time = sr::Unbox<float>(table->TryGet(A::FacingTime)) * TweenDefaults::updateTimeFraction;
    else if (table->ContainsKey(A::Time))
        time = sr::Unbox<float>(table->TryGet(A::Time)) * 0.15f * TweenDefaults::updateTimeFraction;
    const sr::Ref<Transform> transform = target->get_transform();
    const Vector3 start = transform->get_eulerAngles();
    if (!table->ContainsKey(A::FacingTarget)) return;
    const Vector3 up = table->ContainsKey(A::Up) ? sr::Unbox<Vector3>(table->TryGet(A::Up)) : TweenDefaults::up;
    const ObjectRef facing = table->TryGet(A::FacingTarget);
    if (Holds<Transform>(facing)) transform->LookAt(Cast<Transform>(facing), up);
    else if (Holds<Vector3>(facing)) transform->LookAt(sr::Unbox<Vector3>(facing), up);
    const Vector3 end = transform->get_eulerAngles();
    transform->set_eulerAngles(start);
    transform->set_eulerAngles(Damped(start, end, time, DampedAngle));
    if (!table->ContainsKey(A::Axis)) return;
    const std::string axis = Cast<System::String>(table->TryGet(A::Axis))->ToUtf8();
    const std::array<std::string_view, 3> axes = {A::X, A::Y, A::Z};
    Vector3 turned = transform->get_eulerAngles();
    for (int32_t i = 0; i < 3; ++i) {
        if (axis != axes[i]) continue;
        const float kept = turned[i];
        turned = start;
        turned[i] = kept;
    }
    transform->set_eulerAngles(turned);
}

void TweenEngine::FollowFacing(const GameObjectRef& target, Vector3 point, float duration) {
    FollowFacing(target, FollowPack({Key(A::FacingTarget), sr::Box(point), Key(A::Time), sr::Box(duration)}));
}

}  // namespace Game
