// The transform entry points: position, scale and rotation to, from, add
// and by; facing to and from; shakes and punches.
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTableReads.h"
#include "Game/Tween/TweenDefaults.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

namespace A = TweenArg;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using TweenTable::Cast;
using TweenTable::Destination;
using TweenTable::LocalScale;
using TweenTable::WorldAngles;
using TweenTable::WorldPosition;
using TweenTable::ObjectRef;
using TweenTable::ValueOr;
using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
using Table = sr::Ref<DictionaryWrapper>;
using Complete = void (*)(const GameObjectRef&, DictionaryWrapper&);

Table TransformPack(std::string_view key, Vector3 value, float duration) {
    return TweenTable::Pack({{key, sr::Box(value)}, {A::Time, sr::Box(duration)}});
}

bool IsExactlyOf(const ObjectRef& value, const sr::Class* klass) { return value.get() && value->GetClass() == klass; }

// A transform given as destination is read once, now: its position,
// angles and scale.
void CaptureTransform(std::string_view key, DictionaryWrapper& table) {
    const ObjectRef value = table.TryGet(key);
    if (!IsExactlyOf(value, sr::ClassOf<Transform>())) return;
    const sr::Ref<Transform> given = Cast<Transform>(value);
    table.Set(A::Position, sr::Box(given->get_position()));
    table.Set(A::Rotation, sr::Box(given->get_eulerAngles()));
    table.Set(A::Scale, sr::Box(given->get_localScale()));
}

void CapturePosition(const GameObjectRef&, DictionaryWrapper& table) { CaptureTransform(A::Position, table); }
void CaptureScale(const GameObjectRef&, DictionaryWrapper& table) { CaptureTransform(A::Scale, table); }
void CaptureRotation(const GameObjectRef&, DictionaryWrapper& table) { CaptureTransform(A::Rotation, table); }

void CaptureFacing(const GameObjectRef&, DictionaryWrapper& table) {
    const ObjectRef value = table.TryGet(A::FacingTarget);
    if (!IsExactlyOf(value, sr::ClassOf<Transform>())) return;
    const sr::Ref<Transform> given = Cast<Transform>(value);
    table.Set(A::Position, sr::Box(given->get_position()));
    table.Set(A::Rotation, sr::Box(given->get_eulerAngles()));
}

// The points of a path: a copy of a vector array, or the world positions
// of a transform array.
std::vector<Vector3> PathPoints(const ObjectRef& value) {
    std::vector<Vector3> points;
    if (IsExactlyOf(value, sr::ClassOf<TweenEngine::Vector3Array>())) {
        const auto array = Cast<TweenEngine::Vector3Array>(value);
        for (int32_t i = 0; i < array->Length(); ++i) points.push_back((*array)[i]);
        return points;
    }
    const auto transforms = Cast<sr::Array<sr::Ref<Transform>>>(value);
    for (int32_t i = 0; i < transforms->Length(); ++i) points.push_back((*transforms)[i]->get_position());
    return points;
}

sr::Ref<TweenEngine::Vector3Array> ArrayOf(const std::vector<Vector3>& points) {
    auto array = TweenEngine::Vector3Array::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) (*array)[static_cast<int32_t>(i)] = points[i];
    return array;
}

// The object starts at the path's first point and travels it to where it
// stood (the path ends there); without a path it jumps to the start and
// moves back.
void CapturePositionFrom(const GameObjectRef& target, DictionaryWrapper& table) {
    const sr::Ref<Transform> transform = target->get_transform();
    const bool local = ValueOr(table, A::UseLocal, TweenDefaults::isLocal);
    const Vector3 current = local ? transform->get_localPosition() : transform->get_position();
    auto place = [&](Vector3 at) { local ? transform->set_localPosition(at) : transform->set_position(at); };
    if (table.ContainsKey(A::Path)) {
        std::vector<Vector3> points = PathPoints(table.TryGet(A::Path));
        const Vector3 first = (*ArrayOf(points))[0];  // no point: an index failure
        if (points.back() != transform->get_position()) points.push_back(current);
        place(first);
        table.Set(A::Path, ArrayOf(points));
        return;
    }
    place(Destination(table, A::Position, current, WorldPosition));
    table.Set(A::Position, sr::Box(current));
}

void CaptureScaleFrom(const GameObjectRef& target, DictionaryWrapper& table) {
    const sr::Ref<Transform> transform = target->get_transform();
    const Vector3 current = transform->get_localScale();
    transform->set_localScale(Destination(table, A::Scale, current, LocalScale));
    table.Set(A::Scale, sr::Box(current));
}

void CaptureRotationFrom(const GameObjectRef& target, DictionaryWrapper& table) {
    const sr::Ref<Transform> transform = target->get_transform();
    const bool local = ValueOr(table, A::UseLocal, TweenDefaults::isLocal);
    const Vector3 current = local ? transform->get_localEulerAngles() : transform->get_eulerAngles();
    const Vector3 start = Destination(table, A::Rotation, current, WorldAngles);
    if (local) transform->set_localEulerAngles(start);
    else transform->set_eulerAngles(start);
    table.Set(A::Rotation, sr::Box(current));
}

// Turns the object to face the target at once (on one axis with
// "faceaxis"), then rotates it back from there.
void CaptureFacingFrom(const GameObjectRef& target, DictionaryWrapper& table) {
    const sr::Ref<Transform> transform = target->get_transform();
    const Vector3 before = transform->get_eulerAngles();
    if (!table.ContainsKey(A::FacingTarget)) sr::detail::ThrowNullReference();
    const Vector3 up = table.ContainsKey(A::Up) ? sr::Unbox<Vector3>(table.TryGet(A::Up)) : TweenDefaults::up;
    const ObjectRef facing = table.TryGet(A::FacingTarget);
    if (IsExactlyOf(facing, sr::ClassOf<Transform>())) transform->LookAt(Cast<Transform>(facing), up);
    else if (IsExactlyOf(facing, sr::ClassOf<Vector3>())) transform->LookAt(sr::Unbox<Vector3>(facing), up);
    if (table.ContainsKey(A::Axis)) {
        const std::string axis = Cast<System::String>(table.TryGet(A::Axis))->ToUtf8();
        const Vector3 after = transform->get_eulerAngles();
        Vector3 result = after;
        const std::string_view axes[] = {A::X, A::Y, A::Z};
        for (int32_t i = 0; i < 3; ++i) {
            if (axis != axes[i]) continue;
            result = before;
            result[i] = after[i];
        }
        transform->set_eulerAngles(result);
    }
    table.Set(A::Rotation, sr::Box(before));
}

// Every table form: normalise, complete, name the kind and method (the
// punches their own easing), launch.
void Launch(const GameObjectRef& target, const Table& given, TweenKind kind, TweenMethod method,
            Complete complete = nullptr) {
    const Table table = TweenEngine::NormalizeArgs(given);
    if (complete) complete(target, *table);
    if (kind == TweenKind::Punch) table->Set(A::Ease, sr::Box(EasingKind::Punch));
    table->Set(A::Kind, sr::Str(TweenText::Kind(kind)));
    table->Set(A::Method, sr::Str(TweenText::Method(method)));
    TweenEngine::LaunchTween(target, table);
}

}  // namespace

#define TWEEN_ENTRY_POINT(Name, key, kind, method, complete)                                 \
    void TweenEngine::Name(const GameObjectRef& target, Vector3 value, float duration) {     \
        Name(target, TransformPack(key, value, duration));                                            \
    }                                                                                        \
    void TweenEngine::Name(const GameObjectRef& target, const sr::Ref<ArgumentTable>& table) { \
        Launch(target, table, TweenKind::kind, TweenMethod::method, complete);               \
    }

TWEEN_ENTRY_POINT(TweenPositionTo, A::Position, Move, To, CapturePosition)
TWEEN_ENTRY_POINT(TweenPositionFrom, A::Position, Move, To, CapturePositionFrom)
TWEEN_ENTRY_POINT(TweenPositionAdd, A::Amount, Move, Add, nullptr)
TWEEN_ENTRY_POINT(TweenPositionBy, A::Amount, Move, By, nullptr)
TWEEN_ENTRY_POINT(TweenScaleTo, A::Scale, Scale, To, CaptureScale)
TWEEN_ENTRY_POINT(TweenScaleFrom, A::Scale, Scale, To, CaptureScaleFrom)
TWEEN_ENTRY_POINT(TweenScaleAdd, A::Amount, Scale, Add, nullptr)
TWEEN_ENTRY_POINT(TweenScaleBy, A::Amount, Scale, By, nullptr)
TWEEN_ENTRY_POINT(TweenRotationTo, A::Rotation, Rotate, To, CaptureRotation)
TWEEN_ENTRY_POINT(TweenRotationFrom, A::Rotation, Rotate, To, CaptureRotationFrom)
TWEEN_ENTRY_POINT(TweenRotationAdd, A::Amount, Rotate, Add, nullptr)
TWEEN_ENTRY_POINT(TweenRotationBy, A::Amount, Rotate, By, nullptr)
TWEEN_ENTRY_POINT(TweenFacingTo, A::FacingTarget, Look, To, CaptureFacing)
TWEEN_ENTRY_POINT(TweenFacingFrom, A::FacingTarget, Rotate, To, CaptureFacingFrom)
TWEEN_ENTRY_POINT(TweenShakePosition, A::Amount, Shake, Position, nullptr)
TWEEN_ENTRY_POINT(TweenShakeScale, A::Amount, Shake, Scale, nullptr)
TWEEN_ENTRY_POINT(TweenShakeRotation, A::Amount, Shake, Rotation, nullptr)
TWEEN_ENTRY_POINT(TweenPunchPosition, A::Amount, Punch, Position, nullptr)
TWEEN_ENTRY_POINT(TweenPunchRotation, A::Amount, Punch, Rotation, nullptr)
TWEEN_ENTRY_POINT(TweenPunchScale, A::Amount, Punch, Scale, nullptr)

#undef TWEEN_ENTRY_POINT

void TweenEngine::WarmUp(const GameObjectRef& target) { TweenPositionBy(target, Vector3::get_zero(), 0.0f); }

}  // namespace Game
