#include "Game/Tween/TweenArgumentTable.h"

#include <initializer_list>
#include <memory>

#include "Game/Tween/TweenArgs.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace Game {

namespace {

using KeyNotFound = System::Collections::Generic::KeyNotFoundException;
using Type = TweenValueType;
namespace A = TweenArg;

// Stands for the nine callback arguments in a kind's row.
constexpr std::string_view kCallbacks = "";

// Every name but Amount has one value type in every kind.
Type TypeOfName(std::string_view name) {
    struct Row {
        std::string_view name;
        Type type;
    };
    static constexpr Row rows[] = {
        {A::AudioSource, Type::AudioSource},
        {A::Volume, Type::Float},
        {A::Pitch, Type::Float},
        {A::Time, Type::Float},
        {A::Delay, Type::Float},
        {A::Ease, Type::EasingKind},
        {A::Loop, Type::LoopMode},
        {A::StartCallback, Type::String},
        {A::StartCallbackTarget, Type::GameObject},
        {A::StartCallbackArgument, Type::String},
        {A::UpdateCallback, Type::String},
        {A::UpdateCallbackTarget, Type::GameObject},
        {A::UpdateCallbackArgument, Type::String},
        {A::CompleteCallback, Type::String},
        {A::CompleteCallbackTarget, Type::GameObject},
        {A::CompleteCallbackArgument, Type::String},
        {A::RealTime, Type::Bool},
        {A::Color, Type::Color},
        {A::Red, Type::Float},
        {A::Green, Type::Float},
        {A::Blue, Type::Float},
        {A::Alpha, Type::Float},
        {A::ColorProperty, Type::String},
        {A::AffectChildren, Type::Bool},
        {A::FadeAlpha, Type::Float},
        {A::FacingTarget, Type::Vector3OrTransform},
        {A::Axis, Type::String},
        {A::Speed, Type::Float},
        {A::X, Type::Float},
        {A::Y, Type::Float},
        {A::Z, Type::Float},
        {A::FaceAlongMotion, Type::Bool},
        {A::FacingTime, Type::Float},
        {A::Space, Type::Space},
        {A::Position, Type::Vector3OrTransform},
        {A::Path, Type::PathPointsOrName},
        {A::ApproachPathStart, Type::Bool},
        {A::FacingLead, Type::Float},
        {A::UseLocal, Type::Bool},
        {A::Rotation, Type::Vector3OrTransform},
        {A::Scale, Type::Vector3OrTransform},
        {A::AudioClip, Type::AudioClip},
    };
    for (const Row& row : rows)
        if (row.name == name) return row.type;
    throw sr::Error<KeyNotFound>();
}

// The fade kinds take their amount as an alpha; every other kind as an offset,
// factor or strength.
bool AmountIsAlpha(TweenPresetKind kind) {
    return kind == TweenPresetKind::ScreenFadeReturn || kind == TweenPresetKind::ScreenFadeToTarget ||
           kind == TweenPresetKind::FadeReturn || kind == TweenPresetKind::FadeToTarget;
}

void Fill(TweenKindArguments& arguments, TweenPresetKind kind, std::initializer_list<std::string_view> row) {
    static constexpr std::string_view callbacks[] = {
        A::StartCallback,    A::StartCallbackTarget,    A::StartCallbackArgument,
        A::UpdateCallback,   A::UpdateCallbackTarget,   A::UpdateCallbackArgument,
        A::CompleteCallback, A::CompleteCallbackTarget, A::CompleteCallbackArgument,
    };
    for (std::string_view name : row) {
        if (name == kCallbacks) {
            for (std::string_view callback : callbacks) arguments.Add(callback, TypeOfName(callback));
        } else if (name == A::Amount) {
            arguments.Add(name, AmountIsAlpha(kind) ? Type::Float : Type::Vector3);
        } else {
            arguments.Add(name, TypeOfName(name));
        }
    }
}

// The rows of kinds 0 to 35, in kind order; kCallbacks stands for the nine
// callback arguments.
void FillAll(TweenArgumentTable::Catalogue& table) {
    using K = TweenPresetKind;
    constexpr std::string_view C = kCallbacks;
    auto fill = [&](K kind, std::initializer_list<std::string_view> row) {
        Fill(table[static_cast<size_t>(kind)], kind, row);
    };
    const std::initializer_list<std::string_view> audio = {A::AudioSource, A::Volume, A::Pitch, A::Time,
                                                           A::Delay,       A::Ease,   A::Loop,  C,
                                                           A::RealTime};
    const std::initializer_list<std::string_view> screenFade = {A::Amount, A::Time, A::Delay,   A::Ease,
                                                                A::Loop,   C,       A::RealTime};
    const std::initializer_list<std::string_view> color = {
        A::Color, A::Red,  A::Green, A::Blue, A::Alpha, A::ColorProperty, A::AffectChildren,
        A::Time,  A::Delay, A::Ease, A::Loop, C,        A::RealTime};
    const std::initializer_list<std::string_view> fade = {A::FadeAlpha, A::Amount, A::AffectChildren,
                                                          A::Time,      A::Delay,  A::Ease,
                                                          A::Loop,      C,         A::RealTime};
    const std::initializer_list<std::string_view> look = {A::FacingTarget, A::Axis, A::Time, A::Speed, A::Delay,
                                                          A::Ease,         A::Loop, C,       A::RealTime};
    const std::initializer_list<std::string_view> moveTo = {
        A::Position, A::Path,     A::ApproachPathStart, A::X,     A::Y,     A::Z,    A::FaceAlongMotion,
        A::FacingTarget, A::FacingTime, A::FacingLead, A::Axis, A::UseLocal, A::Time, A::Speed,
        A::Delay,    A::Ease,     A::Loop,              C,        A::RealTime};
    const std::initializer_list<std::string_view> rotateBy = {A::Amount, A::X,     A::Y,    A::Z,
                                                              A::Space,  A::Time,  A::Speed, A::Delay,
                                                              A::Ease,   A::Loop,  C,       A::RealTime};
    const std::initializer_list<std::string_view> rotateTo = {A::Rotation, A::X,     A::Y,    A::Z,
                                                              A::UseLocal, A::Time,  A::Speed, A::Delay,
                                                              A::Ease,     A::Loop,  C,       A::RealTime};
    const std::initializer_list<std::string_view> scaleBy = {A::Amount, A::X,    A::Y,    A::Z,
                                                             A::Time,   A::Speed, A::Delay, A::Ease,
                                                             A::Loop,   C,       A::RealTime};
    const std::initializer_list<std::string_view> scaleTo = {A::Scale, A::X,    A::Y,    A::Z,
                                                             A::Time,  A::Speed, A::Delay, A::Ease,
                                                             A::Loop,  C,       A::RealTime};

    fill(K::AudioReturn, audio);
    fill(K::AudioToTarget, audio);
    fill(K::AudioStep, {A::AudioSource, A::Volume, A::Pitch, A::Time});
    fill(K::ScreenFadeReturn, screenFade);
    fill(K::ScreenFadeToTarget, screenFade);
    fill(K::ColorReturn, color);
    fill(K::ColorToTarget, color);
    fill(K::ColorStep, {A::Color, A::Red, A::Green, A::Blue, A::Alpha, A::ColorProperty, A::AffectChildren, A::Time});
    fill(K::FadeReturn, fade);
    fill(K::FadeToTarget, fade);
    fill(K::FadeStep, {A::FadeAlpha, A::AffectChildren, A::Time});
    fill(K::LookReturn, look);
    fill(K::LookToTarget, look);
    fill(K::LookStep, {A::FacingTarget, A::Axis, A::Time});
    fill(K::MoveOffset, {A::Amount, A::X, A::Y, A::Z, A::FaceAlongMotion, A::FacingTarget, A::FacingTime, A::Axis,
                         A::Space, A::Time, A::Speed, A::Delay, A::Ease, A::Loop, C, A::RealTime});
    fill(K::MoveRelative, {A::Time, A::Speed, A::Delay, A::Amount, A::X, A::Y, A::Z, A::FaceAlongMotion,
                           A::FacingTarget, A::FacingTime, A::Axis, A::Space, A::Ease, A::Loop, C, A::RealTime});
    fill(K::MoveReturn, moveTo);
    fill(K::MoveToTarget, moveTo);
    fill(K::MoveStep, {A::Position, A::X, A::Y, A::Z, A::FaceAlongMotion, A::FacingTarget, A::FacingTime, A::Axis,
                       A::UseLocal, A::Time});
    fill(K::PositionKick, {A::Position, A::Amount, A::X, A::Y, A::Z, A::Space, A::FacingTarget, A::FacingTime,
                           A::Axis, A::Time, A::Delay, A::Loop, C, A::RealTime});
    fill(K::RotationKick,
         {A::Position, A::Amount, A::X, A::Y, A::Z, A::Space, A::Time, A::Delay, A::Loop, C, A::RealTime});
    fill(K::ScaleKick, {A::Position, A::Amount, A::X, A::Y, A::Z, A::Time, A::Delay, A::Loop, C, A::RealTime});
    fill(K::RotateOffset, rotateBy);
    fill(K::RotateTurns, rotateBy);
    fill(K::RotateReturn, rotateTo);
    fill(K::RotateToTarget, rotateTo);
    fill(K::RotateStep, {A::Rotation, A::X, A::Y, A::Z, A::UseLocal, A::Time});
    fill(K::ScaleOffset, scaleBy);
    fill(K::ScaleFactor, scaleBy);
    fill(K::ScaleReturn, scaleTo);
    fill(K::ScaleToTarget, scaleTo);
    fill(K::ScaleStep, {A::Scale, A::X, A::Y, A::Z, A::Time});
    fill(K::PositionShake, {A::Amount, A::X, A::Y, A::Z, A::Space, A::FaceAlongMotion, A::FacingTarget,
                            A::FacingTime, A::Axis, A::Time, A::Delay, A::Loop, C, A::RealTime});
    fill(K::RotationShake, {A::Amount, A::X, A::Y, A::Z, A::Space, A::Time, A::Delay, A::Loop, C, A::RealTime});
    fill(K::ScaleShake, {A::Amount, A::X, A::Y, A::Z, A::Time, A::Delay, A::Loop, C, A::RealTime});
    fill(K::AudioPlayOnce, {A::AudioClip, A::AudioSource, A::Volume, A::Pitch, A::Delay, C});
}

std::atomic<const TweenArgumentTable::Catalogue*> s_Table{nullptr};

}  // namespace

TweenValueType TweenKindArguments::Get(std::string_view name) const {
    auto found = entries.find(name);
    if (found == entries.end()) throw sr::Error<KeyNotFound>();
    return found->second;
}

TweenValueType TweenKindArguments::Get(const sr::Ref<System::String>& name) const {
    if (name.get() == nullptr) throw sr::Error<System::ArgumentNullException>("Value cannot be null.\nParameter name: key");
    return Get(name->ToUtf8());
}

void TweenKindArguments::Add(std::string_view name, TweenValueType type) {
    if (!entries.emplace(std::string(name), type).second)
        throw sr::Error<System::ArgumentException>("An element with the same key already exists in the dictionary.");
}

TweenArgumentTable::Catalogue* TweenArgumentTable::Build() {
    auto table = std::make_unique<Catalogue>();
    FillAll(*table);
    return table.release();
}

const TweenArgumentTable::Catalogue& TweenArgumentTable::Publish(std::atomic<const Catalogue*>& slot) {
    const Catalogue* current = slot.load(std::memory_order_acquire);
    if (current != nullptr) return *current;
    std::unique_ptr<const Catalogue> built(Build());
    if (slot.compare_exchange_strong(current, built.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *built.release();
    return *current;  // another caller published first; ours goes
}

const TweenArgumentTable::Catalogue& TweenArgumentTable::Table() { return Publish(s_Table); }

const TweenKindArguments& TweenArgumentTable::Get(TweenPresetKind kind) {
    const int32_t index = static_cast<int32_t>(kind);
    if (index < 0 || index >= KindCount) throw sr::Error<KeyNotFound>();
    return Table()[static_cast<size_t>(index)];
}

}  // namespace Game
