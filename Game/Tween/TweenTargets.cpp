// Start and end values and the per-kind application: the generator of a
// kind and method runs once, at the tween's first start, and binds the
// step that the run then applies with its progress.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTableReads.h"
#include "Game/Tween/TweenDefaults.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

namespace A = TweenArg;
using OrvanEngine::Color;
using OrvanEngine::Rect;
using OrvanEngine::Transform;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;
using TweenTable::Cast;
using TweenTable::Components;
using TweenTable::Destination;
using TweenTable::LocalScale;
using TweenTable::WorldAngles;
using TweenTable::WorldPosition;
using TweenTable::Replace;
using TweenTable::Holds;
using TweenTable::ObjectRef;
using TweenTable::ValueOr;

constexpr std::array<std::string_view, 3> kAxes = {A::X, A::Y, A::Z};
constexpr float kPunchPeriod = 0.3f;
constexpr float kTargetTwoPi = 6.2831855f;

bool TextIs(const sr::Ref<System::String>& text, std::string_view expected) {
    return text.get() && text->ToUtf8() == expected;
}

// The amount rule: "amount" combined with every component of base, else
// the components there.
Vector3 Amounted(const DictionaryWrapper& table, Vector3 base, float (*combine)(float, float)) {
    if (!table.ContainsKey(A::Amount)) return Components(table, base, combine);
    const Vector3 amount = sr::Unbox<Vector3>(table.TryGet(A::Amount));
    for (int32_t i = 0; i < 3; ++i) base[i] = combine(base[i], amount[i]);
    return base;
}

float Plus(float a, float b) { return a + b; }
float Times(float a, float b) { return a * b; }
float Turns(float a, float b) { return a + 360.0f * b; }

// The end angles turned the short way round from the start, once per axis.
void WrapAngles(Vector3 start, Vector3& end) {
    for (int32_t i = 0; i < 3; ++i) {
        if (end[i] - start[i] < -180.0f) end[i] += 360.0f;
        else if (end[i] - start[i] > 180.0f) end[i] -= 360.0f;
    }
}

float Punch(float strength, float v) {
    if (v == 0.0f || v == 1.0f) return 0.0f;
    return strength * std::exp2(-10.0f * v) * std::sin(v * kTargetTwoPi / kPunchPeriod);
}

float TargetClamp01(float t) { return std::min(1.0f, std::max(0.0f, t)); }

}  // namespace

// One row per kind and method: the generator and the step it binds. A
// move-to has two rows, along a path or straight.
void TweenEngine::GenerateTargets() {
    enum class Path { Any, With, Without };
    struct Row {
        TweenKind kind;
        TweenMethod method;
        Path path;
        Step generate;
        Step apply;
    };
    using K = TweenKind;
    using M = TweenMethod;
    using E = TweenEngine;
    static const Row rows[] = {
        {K::Value, M::Float, Path::Any, &E::GenerateFloatTargets, &E::ApplyFloat},
        {K::Value, M::Vector2, Path::Any, &E::GenerateVector2Targets, &E::ApplyVector2},
        {K::Value, M::Vector3, Path::Any, &E::GenerateVector3Targets, &E::ApplyVector3},
        {K::Value, M::Color, Path::Any, &E::GenerateColorValueTargets, &E::ApplyColorValue},
        {K::Value, M::Rect, Path::Any, &E::GenerateRectTargets, &E::ApplyRect},
        {K::Color, M::To, Path::Any, &E::GenerateColorTargets, &E::ApplyColor},
        {K::Audio, M::To, Path::Any, &E::GenerateAudioTargets, &E::ApplyAudio},
        {K::Move, M::To, Path::With, &E::GeneratePathTargets, &E::ApplyPath},
        {K::Move, M::To, Path::Without, &E::GenerateMoveToTargets, &E::ApplyMoveTo},
        {K::Move, M::By, Path::Any, &E::GenerateMoveByTargets, &E::ApplyMoveBy},
        {K::Move, M::Add, Path::Any, &E::GenerateMoveByTargets, &E::ApplyMoveBy},
        {K::Scale, M::To, Path::Any, &E::GenerateScaleToTargets, &E::ApplyScale},
        {K::Scale, M::By, Path::Any, &E::GenerateScaleByTargets, &E::ApplyScale},
        {K::Scale, M::Add, Path::Any, &E::GenerateScaleAddTargets, &E::ApplyScale},
        {K::Rotate, M::To, Path::Any, &E::GenerateRotateToTargets, &E::ApplyRotateTo},
        {K::Rotate, M::Add, Path::Any, &E::GenerateRotateAddTargets, &E::ApplyRotateAdd},
        {K::Rotate, M::By, Path::Any, &E::GenerateRotateByTargets, &E::ApplyRotateAdd},
        {K::Shake, M::Position, Path::Any, &E::GenerateShakePositionTargets, &E::ApplyShakePosition},
        {K::Shake, M::Scale, Path::Any, &E::GenerateShakeScaleTargets, &E::ApplyShakeScale},
        {K::Shake, M::Rotation, Path::Any, &E::GenerateShakeRotationTargets, &E::ApplyShakeRotation},
        {K::Punch, M::Position, Path::Any, &E::GeneratePunchPositionTargets, &E::ApplyPunchPosition},
        {K::Punch, M::Rotation, Path::Any, &E::GeneratePunchRotationTargets, &E::ApplyPunchRotation},
        {K::Punch, M::Scale, Path::Any, &E::GeneratePunchScaleTargets, &E::ApplyPunchScale},
        {K::Look, M::To, Path::Any, &E::GenerateLookTargets, &E::ApplyLook},
    };
    if (!kindName.get()) return;
    const std::string kind = kindName->ToUtf8();
    if (kind == TweenText::Kind(K::PlayClip)) {
        GeneratePlayClipTargets();
        applyStep = ApplyFunction::FromCallable([self = this] { self->ApplyPlayClip(); });
        return;
    }
    if (!methodName.get()) return;
    const std::string method = methodName->ToUtf8();
    const bool hasPath = args->ContainsKey(A::Path);
    for (const Row& row : rows) {
        if (kind != TweenText::Kind(row.kind) || method != TweenText::Method(row.method)) continue;
        if ((row.path == Path::With && !hasPath) || (row.path == Path::Without && hasPath)) continue;
        (this->*row.generate)();
        // The component owns its step; the step holds no reference back.
        applyStep = ApplyFunction::FromCallable([self = this, apply = row.apply] { (self->*apply)(); });
        return;
    }
}

void TweenEngine::TakeSpeed(float distance) {
    if (args->ContainsKey(A::Speed)) duration = std::fabs(distance) / sr::Unbox<float>(args->TryGet(A::Speed));
}

// Plain values between "from" and "to".

void TweenEngine::GenerateFloatTargets() {
    floatWork = FloatArray::New(3);
    (*floatWork)[0] = sr::Unbox<float>(args->TryGet(A::From));
    (*floatWork)[1] = sr::Unbox<float>(args->TryGet(A::To));
    TakeSpeed((*floatWork)[1] - (*floatWork)[0]);
}

void TweenEngine::GenerateVector2Targets() {
    vec2Work = Vector2Array::New(3);
    (*vec2Work)[0] = sr::Unbox<Vector2>(args->TryGet(A::From));
    (*vec2Work)[1] = sr::Unbox<Vector2>(args->TryGet(A::To));
    TakeSpeed(((*vec2Work)[1] - (*vec2Work)[0]).get_magnitude());
}

void TweenEngine::GenerateVector3Targets() {
    vec3Work = Vector3Array::New(3);
    (*vec3Work)[0] = sr::Unbox<Vector3>(args->TryGet(A::From));
    (*vec3Work)[1] = sr::Unbox<Vector3>(args->TryGet(A::To));
    TakeSpeed(Vector3::Distance((*vec3Work)[0], (*vec3Work)[1]));
}

void TweenEngine::GenerateColorValueTargets() {
    colorWork = ColorRows::New(1);
    (*colorWork)[0] = ColorRow::New(3);
    (*(*colorWork)[0])[0] = sr::Unbox<Color>(args->TryGet(A::From));
    (*(*colorWork)[0])[1] = sr::Unbox<Color>(args->TryGet(A::To));
}

void TweenEngine::GenerateRectTargets() {
    rectWork = RectArray::New(3);
    (*rectWork)[0] = sr::Unbox<Rect>(args->TryGet(A::From));
    (*rectWork)[1] = sr::Unbox<Rect>(args->TryGet(A::To));
}

bool TweenEngine::GuiColor(const GameObjectRef& object, Color& color) {
    if (sr::Ref<OrvanEngine::GUITexture> texture = object->get_guiTexture(); texture != nullptr) {
        color = texture->get_color();
        return true;
    }
    if (sr::Ref<OrvanEngine::GUIText> text = object->get_guiText(); text != nullptr) {
        color = text->get_material()->get_color();
        return true;
    }
    return false;
}

bool TweenEngine::SetGuiColor(const GameObjectRef& object, Color color) {
    if (sr::Ref<OrvanEngine::GUITexture> texture = object->get_guiTexture(); texture != nullptr) {
        texture->set_color(color);
        return true;
    }
    if (sr::Ref<OrvanEngine::GUIText> text = object->get_guiText(); text != nullptr) {
        text->get_material()->set_color(color);
        return true;
    }
    return false;
}

// Colours of the object: its GUI element's, else its renderer's materials
// (one row each), else its light's, else one row of zeros; all to one end
// colour.
void TweenEngine::GenerateColorTargets() {
    std::vector<Color> starts;
    const sr::Ref<System::String> property = sr::Str(TweenText::PropertyName(colorProperty));
    if (Color gui; GuiColor(get_gameObject(), gui)) {
        starts.push_back(gui);
    } else if (sr::Ref<OrvanEngine::Renderer> renderer = get_renderer(); renderer != nullptr) {
        const sr::Ref<OrvanEngine::Renderer::MaterialArray> materials = renderer->get_materials();
        for (int32_t i = 0; i < materials->Length(); ++i)
            starts.push_back((*materials)[i]->GetColor(property));
    } else if (sr::Ref<OrvanEngine::Light> light = get_light(); light != nullptr) {
        starts.push_back(light->get_color());
    } else {
        starts.push_back(Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    Color end = starts.front();
    const bool wholeColor = args->ContainsKey(A::Color);
    if (wholeColor) end = sr::Unbox<Color>(args->TryGet(A::Color));
    colorWork = ColorRows::New(static_cast<int32_t>(starts.size()));
    for (size_t row = 0; row < starts.size(); ++row) {
        Color rowEnd = wholeColor ? end : starts[row];
        if (!wholeColor) {
            rowEnd.r = ValueOr(*args, A::Red, rowEnd.r);
            rowEnd.g = ValueOr(*args, A::Green, rowEnd.g);
            rowEnd.b = ValueOr(*args, A::Blue, rowEnd.b);
            rowEnd.a = ValueOr(*args, A::Alpha, rowEnd.a);
        }
        if (args->ContainsKey(A::Amount)) rowEnd.a = sr::Unbox<float>(args->TryGet(A::Amount));
        else if (args->ContainsKey(A::FadeAlpha)) rowEnd.a = sr::Unbox<float>(args->TryGet(A::FadeAlpha));
        sr::Ref<ColorRow> columns = ColorRow::New(3);
        (*columns)[0] = starts[row];
        (*columns)[1] = rowEnd;
        (*colorWork)[static_cast<int32_t>(row)] = columns;
    }
}

void TweenEngine::GenerateAudioTargets() {
    audioSource = args->ContainsKey(A::AudioSource) ? Cast<OrvanEngine::AudioSource>(args->TryGet(A::AudioSource))
                                                    : get_audio();
    if (audioSource == nullptr) {
        Discard();
        return;
    }
    vec2Work = Vector2Array::New(3);
    (*vec2Work)[0] = Vector2(audioSource->get_volume(), audioSource->get_pitch());
    Vector2 end = (*vec2Work)[0];
    end.x = ValueOr(*args, A::Volume, end.x);
    end.y = ValueOr(*args, A::Pitch, end.y);
    (*vec2Work)[1] = end;
}

// Moves and turns.

void TweenEngine::GeneratePathTargets() {
    const ObjectRef given = args->TryGet(A::Path);
    std::vector<Vector3> points;
    if (Holds<Vector3Array>(given)) {
        const sr::Ref<Vector3Array> array = Cast<Vector3Array>(given);
        for (int32_t i = 0; i < array->Length(); ++i) points.push_back((*array)[i]);
    } else {
        const auto transforms = Cast<sr::Array<sr::Ref<Transform>>>(given);
        for (int32_t i = 0; i < transforms->Length(); ++i) points.push_back((*transforms)[i]->get_position());
    }
    sr::Ref<Vector3Array> path = Vector3Array::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) (*path)[static_cast<int32_t>(i)] = points[i];
    const Vector3 here = get_transform()->get_position();
    if (here != (*path)[0] && ValueOr(*args, A::ApproachPathStart, true)) {
        sr::Ref<Vector3Array> longer = Vector3Array::New(path->Length() + 1);
        (*longer)[0] = here;
        for (int32_t i = 0; i < path->Length(); ++i) (*longer)[i + 1] = (*path)[i];
        path = longer;
    }
    vec3Work = MakeControlPoints(path);
    pathSpline = sr::New<PathSpline>(vec3Work);
    // The length of the curve the object travels.
    TakeSpeed(MeasurePath(path));
}

void TweenEngine::GenerateMoveToTargets() {
    vec3Work = Vector3Array::New(3);
    Vector3* w = vec3Work->Data();
    w[0] = w[1] = Position();
    w[1] = Destination(*args, A::Position, w[1], WorldPosition);
    if (ValueOr(*args, A::FaceAlongMotion, false)) args->Set(A::FacingTarget, sr::Box(w[1]));
    TakeSpeed(Vector3::Distance(w[0], w[1]));
}

void TweenEngine::GenerateMoveByTargets() {
    vec3Work = Vector3Array::New(5);
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    w[4] = transform->get_eulerAngles();
    w[0] = w[1] = w[3] = transform->get_position();
    w[1] = Amounted(*args, w[0], Plus);
    if (ValueOr(*args, A::FaceAlongMotion, false)) args->Set(A::FacingTarget, sr::Box(w[1]));
    TakeSpeed(Vector3::Distance(w[0], w[1]));
}

void TweenEngine::GenerateScaleToTargets() {
    vec3Work = Vector3Array::New(3);
    Vector3* w = vec3Work->Data();
    w[0] = w[1] = get_transform()->get_localScale();
    w[1] = Destination(*args, A::Scale, w[1], LocalScale);
    TakeSpeed(Vector3::Distance(w[0], w[1]));
}

void TweenEngine::GenerateScaleTargets(float (*combine)(float, float)) {
    vec3Work = Vector3Array::New(3);
    Vector3* w = vec3Work->Data();
    w[0] = w[1] = get_transform()->get_localScale();
    w[1] = Amounted(*args, w[0], combine);
    TakeSpeed(Vector3::Distance(w[0], w[1]));
}

void TweenEngine::GenerateScaleByTargets() { GenerateScaleTargets(Times); }
void TweenEngine::GenerateScaleAddTargets() { GenerateScaleTargets(Plus); }

void TweenEngine::GenerateRotateToTargets() {
    vec3Work = Vector3Array::New(3);
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    w[0] = w[1] = useLocal ? transform->get_localEulerAngles() : transform->get_eulerAngles();
    w[1] = Destination(*args, A::Rotation, w[1], WorldAngles);
    WrapAngles(w[0], w[1]);
    TakeSpeed(Vector3::Distance(w[0], w[1]));
}

void TweenEngine::GenerateRotateAmount(float (*combine)(float, float)) {
    vec3Work = Vector3Array::New(4);
    Vector3* w = vec3Work->Data();
    w[0] = w[1] = w[3] = get_transform()->get_eulerAngles();
    w[1] = Amounted(*args, w[0], combine);
    TakeSpeed(Vector3::Distance(w[0], w[1]));
}

void TweenEngine::GenerateRotateAddTargets() { GenerateRotateAmount(Plus); }
void TweenEngine::GenerateRotateByTargets() { GenerateRotateAmount(Turns); }

// Shakes and punches: the start value and a strength per axis (the axes
// not given stay still).
void TweenEngine::GenerateStrength(Vector3 start, int32_t slots) {
    vec3Work = Vector3Array::New(slots);
    Vector3* w = vec3Work->Data();
    w[0] = start;
    w[1] = Amounted(*args, Vector3::get_zero(), Replace);
}

void TweenEngine::GenerateShakePositionTargets() {
    // The start in the space the step writes.
    GenerateStrength(Position(), 4);
    (*vec3Work)[3] = get_transform()->get_eulerAngles();
}

void TweenEngine::GenerateShakeScaleTargets() { GenerateStrength(get_transform()->get_localScale(), 3); }
void TweenEngine::GenerateShakeRotationTargets() { GenerateStrength(get_transform()->get_eulerAngles(), 3); }

void TweenEngine::GeneratePunchPositionTargets() {
    GenerateStrength(get_transform()->get_position(), 5);
    (*vec3Work)[4] = get_transform()->get_eulerAngles();
}

void TweenEngine::GeneratePunchRotationTargets() { GenerateStrength(get_transform()->get_eulerAngles(), 4); }
void TweenEngine::GeneratePunchScaleTargets() { GenerateStrength(get_transform()->get_localScale(), 3); }

// The angles that face "facetarget", found by turning the object there and
// back; without one the tween is discarded and ends where it began.
void TweenEngine::GenerateLookTargets() {
    vec3Work = Vector3Array::New(3);
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    w[0] = transform->get_eulerAngles();
    const ObjectRef upValue = args->TryGet(A::Up);
    const Vector3 up = Holds<Vector3>(upValue) ? sr::Unbox<Vector3>(upValue) : TweenDefaults::up;
    if (args->ContainsKey(A::FacingTarget)) {
        const ObjectRef facing = args->TryGet(A::FacingTarget);
        if (Holds<Transform>(facing)) transform->LookAt(Cast<Transform>(facing), up);
        else if (Holds<Vector3>(facing)) transform->LookAt(sr::Unbox<Vector3>(facing), up);
    } else {
        Discard();
    }
    w[1] = transform->get_eulerAngles();
    transform->set_eulerAngles(w[0]);
    if (args->ContainsKey(A::Axis)) {
        const sr::Ref<System::String> axis = Cast<System::String>(args->TryGet(A::Axis));
        for (int32_t i = 0; i < 3; ++i)
            if (TextIs(axis, kAxes[i]))
                for (int32_t other = 0; other < 3; ++other)
                    if (other != i) w[1][other] = w[0][other];
    }
    WrapAngles(w[0], w[1]);
    TakeSpeed(Vector3::Distance(w[0], w[1]));
}

void TweenEngine::GeneratePlayClipTargets() {
    if (args->ContainsKey(A::AudioSource)) audioSource = Cast<OrvanEngine::AudioSource>(args->TryGet(A::AudioSource));
    else audioSource = get_audio();
    if (audioSource == nullptr) {
        audioSource = get_gameObject()->AddComponent<OrvanEngine::AudioSource>();
        audioSource->set_playOnAwake(false);
    }
    audioSource->set_clip(Cast<OrvanEngine::AudioClip>(args->TryGet(A::AudioClip)));
    if (args->ContainsKey(A::Pitch)) audioSource->set_pitch(sr::Unbox<float>(args->TryGet(A::Pitch)));
    if (args->ContainsKey(A::Volume)) audioSource->set_volume(sr::Unbox<float>(args->TryGet(A::Volume)));
    duration = audioSource->get_clip()->get_length() / audioSource->get_pitch();
}

// The steps.

Vector3 TweenEngine::Eased(Vector3 start, Vector3 end) const {
    return Vector3(easingCurve->Invoke(start.x, end.x, progress), easingCurve->Invoke(start.y, end.y, progress),
                   easingCurve->Invoke(start.z, end.z, progress));
}

Color TweenEngine::Eased(Color start, Color end) const {
    return Color(easingCurve->Invoke(start.r, end.r, progress), easingCurve->Invoke(start.g, end.g, progress),
                 easingCurve->Invoke(start.b, end.b, progress), easingCurve->Invoke(start.a, end.a, progress));
}

Vector3 TweenEngine::Position() const {
    const sr::Ref<Transform> transform = const_cast<TweenEngine*>(this)->get_transform();
    return useLocal ? transform->get_localPosition() : transform->get_position();
}

void TweenEngine::SetPosition(Vector3 position) {
    if (useLocal) get_transform()->set_localPosition(position);
    else get_transform()->set_position(position);
}

// A body moves in the physics step: the transform goes back to where the
// step found it and the rigidbody is sent to where the step put it.
void TweenEngine::HandOverPosition() {
    const sr::Ref<Transform> transform = get_transform();
    positionAfter = transform->get_position();
    if (!usesRigidbody) return;
    transform->set_position(positionBefore);
    get_rigidbody()->MovePosition(positionAfter);
}

void TweenEngine::HandOverRotation() {
    const sr::Ref<Transform> transform = get_transform();
    positionAfter = transform->get_eulerAngles();
    if (!usesRigidbody) return;
    transform->set_eulerAngles(positionBefore);
    get_rigidbody()->MoveRotation(OrvanEngine::Quaternion::Euler(positionAfter));
}

// A relative move in the object's own axes uses the orientation it had
// when the tween began, whatever facing turns happen meanwhile.
void TweenEngine::MoveWithFacingKept(int32_t anglesSlot, Step move) {
    positionBefore = get_transform()->get_position();
    if (args->ContainsKey(A::FacingTarget)) {
        const sr::Ref<Transform> transform = get_transform();
        const Vector3 saved = transform->get_eulerAngles();
        transform->set_eulerAngles((*vec3Work)[anglesSlot]);
        (this->*move)();
        transform->set_eulerAngles(saved);
    } else {
        (this->*move)();
    }
    HandOverPosition();
}

void TweenEngine::ApplyFloat() {
    FloatArray& w = *floatWork;
    w[2] = easingCurve->Invoke(w[0], w[1], progress);
    args->Set(A::UpdateCallbackArgument, sr::Box(progress == 1.0f ? w[1] : w[2]));
}

void TweenEngine::ApplyVector2() {
    Vector2Array& w = *vec2Work;
    w[2] = Vector2(easingCurve->Invoke(w[0].x, w[1].x, progress), easingCurve->Invoke(w[0].y, w[1].y, progress));
    args->Set(A::UpdateCallbackArgument, sr::Box(progress == 1.0f ? w[1] : w[2]));
}

void TweenEngine::ApplyVector3() {
    Vector3* w = vec3Work->Data();
    w[2] = Eased(w[0], w[1]);
    args->Set(A::UpdateCallbackArgument, sr::Box(progress == 1.0f ? w[1] : w[2]));
}

void TweenEngine::ApplyColorValue() {
    ColorRow& w = *(*colorWork)[0];
    w[2] = Eased(w[0], w[1]);
    args->Set(A::UpdateCallbackArgument, sr::Box(progress == 1.0f ? w[1] : w[2]));
}

void TweenEngine::ApplyRect() {
    RectArray& w = *rectWork;
    auto ease = [&](float s, float e) { return easingCurve->Invoke(s, e, progress); };
    w[2] = Rect(ease(w[0].x, w[1].x), ease(w[0].y, w[1].y), ease(w[0].width, w[1].width),
                ease(w[0].height, w[1].height));
    args->Set(A::UpdateCallbackArgument, sr::Box(progress == 1.0f ? w[1] : w[2]));
}

// The column's colours to the object's renderer materials (row by row) or
// its light (row 0).
void TweenEngine::WriteColor(int32_t column) {
    const ColorRows& rows = *colorWork;
    if (SetGuiColor(get_gameObject(), (*rows[0])[column])) return;
    if (sr::Ref<OrvanEngine::Renderer> renderer = get_renderer(); renderer != nullptr) {
        const sr::Ref<OrvanEngine::Renderer::MaterialArray> materials = renderer->get_materials();
        const sr::Ref<System::String> property = sr::Str(TweenText::PropertyName(colorProperty));
        for (int32_t j = 0; j < std::min(rows.Length(), materials->Length()); ++j)
            (*materials)[j]->SetColor(property, (*rows[j])[column]);
    } else if (sr::Ref<OrvanEngine::Light> light = get_light(); light != nullptr) {
        light->set_color((*rows[0])[column]);
    }
}

void TweenEngine::ApplyColor() {
    for (int32_t j = 0; j < colorWork->Length(); ++j) {
        ColorRow& row = *(*colorWork)[j];
        row[2] = Eased(row[0], row[1]);
    }
    WriteColor(2);
    if (progress == 1.0f) WriteColor(1);
}

void TweenEngine::ApplyAudio() {
    Vector2Array& w = *vec2Work;
    w[2] = Vector2(easingCurve->Invoke(w[0].x, w[1].x, progress), easingCurve->Invoke(w[0].y, w[1].y, progress));
    const Vector2 value = progress == 1.0f ? w[1] : w[2];
    audioSource->set_volume(value.x);
    audioSource->set_pitch(value.y);
}

void TweenEngine::ApplyPath() {
    positionBefore = get_transform()->get_position();
    SetPosition(pathSpline->Interpolate(TargetClamp01(easingCurve->Invoke(0.0f, 1.0f, progress))));
    if (ValueOr(*args, A::FaceAlongMotion, false)) {
        const float ahead = ValueOr(*args, A::FacingLead, TweenDefaults::lookAhead);
        const float t = easingCurve->Invoke(0.0f, 1.0f, std::min(1.0f, progress + ahead));
        args->Set(A::FacingTarget, sr::Box(pathSpline->Interpolate(TargetClamp01(t))));
    }
    HandOverPosition();
}

void TweenEngine::ApplyMoveTo() {
    Vector3* w = vec3Work->Data();
    positionBefore = get_transform()->get_position();
    w[2] = Eased(w[0], w[1]);
    SetPosition(progress == 1.0f ? w[1] : w[2]);
    HandOverPosition();
}

// Only the change since the last step: other motion of the object adds
// to the tween's.
void TweenEngine::TranslateBySteps() {
    Vector3* w = vec3Work->Data();
    get_transform()->Translate(w[2] - w[3], space);
    w[3] = w[2];
}

void TweenEngine::ApplyMoveBy() {
    (*vec3Work)[2] = Eased((*vec3Work)[0], (*vec3Work)[1]);
    MoveWithFacingKept(4, &TweenEngine::TranslateBySteps);
}

void TweenEngine::ApplyScale() {
    Vector3* w = vec3Work->Data();
    w[2] = Eased(w[0], w[1]);
    get_transform()->set_localScale(progress == 1.0f ? w[1] : w[2]);
}

void TweenEngine::ApplyRotateTo() {
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    positionBefore = transform->get_eulerAngles();
    w[2] = Eased(w[0], w[1]);
    const OrvanEngine::Quaternion rotation = OrvanEngine::Quaternion::Euler(progress == 1.0f ? w[1] : w[2]);
    if (useLocal) transform->set_localRotation(rotation);
    else transform->set_rotation(rotation);
    HandOverRotation();
}

void TweenEngine::ApplyRotateAdd() {
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    positionBefore = transform->get_eulerAngles();
    w[2] = Eased(w[0], w[1]);
    transform->Rotate(w[2] - w[3], space);
    w[3] = w[2];
    HandOverRotation();
}

void TweenEngine::ApplyLook() {
    Vector3* w = vec3Work->Data();
    w[2] = Eased(w[0], w[1]);
    const OrvanEngine::Quaternion rotation = OrvanEngine::Quaternion::Euler(w[2]);
    if (useLocal) get_transform()->set_localRotation(rotation);
    else get_transform()->set_rotation(rotation);
}

// A random offset per axis within the strength, shrinking to none at the
// end of the run.
Vector3 TweenEngine::ShakeOffset() const {
    const Vector3 strength = (*vec3Work)[1];
    const float left = 1.0f - progress;
    Vector3 offset;
    for (int32_t i = 0; i < 3; ++i)
        offset[i] = OrvanEngine::Random::Range(-strength[i] * left, strength[i] * left);
    return offset;
}

void TweenEngine::ShakePositionStep() {
    Vector3* w = vec3Work->Data();
    SetPosition(w[0]);
    w[2] = ShakeOffset();
    SetPosition(Position() + w[2]);
}

void TweenEngine::ApplyShakePosition() { MoveWithFacingKept(3, &TweenEngine::ShakePositionStep); }

void TweenEngine::ApplyShakeScale() {
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    transform->set_localScale(w[0]);
    w[2] = ShakeOffset();
    transform->set_localScale(transform->get_localScale() + w[2]);
}

void TweenEngine::ApplyShakeRotation() {
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    positionBefore = transform->get_eulerAngles();
    transform->set_eulerAngles(w[0]);
    w[2] = ShakeOffset();
    transform->Rotate(w[2], space);
    HandOverRotation();
}

// The decaying punch per axis; an axis without strength keeps its offset.
Vector3 TweenEngine::PunchOffset() const {
    const Vector3 strength = (*vec3Work)[1];
    Vector3 offset = (*vec3Work)[2];
    for (int32_t i = 0; i < 3; ++i) {
        if (strength[i] > 0.0f) offset[i] = Punch(strength[i], progress);
        else if (strength[i] < 0.0f) offset[i] = -Punch(-strength[i], progress);
    }
    return offset;
}

void TweenEngine::ApplyPunchPosition() {
    (*vec3Work)[2] = PunchOffset();
    MoveWithFacingKept(4, &TweenEngine::TranslateBySteps);
}

void TweenEngine::ApplyPunchRotation() {
    Vector3* w = vec3Work->Data();
    const sr::Ref<Transform> transform = get_transform();
    positionBefore = transform->get_eulerAngles();
    w[2] = PunchOffset();
    transform->Rotate(w[2] - w[3], space);
    w[3] = w[2];
    HandOverRotation();
}

void TweenEngine::ApplyPunchScale() {
    Vector3* w = vec3Work->Data();
    w[2] = PunchOffset();
    get_transform()->set_localScale(w[0] + w[2]);
}

}  // namespace Game
