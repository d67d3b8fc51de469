#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The tween kinds a preset plays, one per entry point of the tween engine.
SR_ENUM_CLASS(TweenPresetKind, int32_t, "", AudioReturn = 0, AudioToTarget = 1, AudioStep = 2,
              ScreenFadeReturn = 3, ScreenFadeToTarget = 4, ColorReturn = 5, ColorToTarget = 6, ColorStep = 7,
              FadeReturn = 8, FadeToTarget = 9, FadeStep = 10, LookReturn = 11, LookToTarget = 12, LookStep = 13,
              MoveOffset = 14, MoveRelative = 15, MoveReturn = 16, MoveToTarget = 17, MoveStep = 18,
              PositionKick = 19, RotationKick = 20, ScaleKick = 21, RotateOffset = 22, RotateTurns = 23,
              RotateReturn = 24, RotateToTarget = 25, RotateStep = 26, ScaleOffset = 27, ScaleFactor = 28,
              ScaleReturn = 29, ScaleToTarget = 30, ScaleStep = 31, PositionShake = 32, RotationShake = 33,
              ScaleShake = 34, AudioPlayOnce = 35);

// The type an argument's value must have. The last two are choices: the
// value's own type says which form it took (Vector3OrTransform: a Vector3
// or a Transform; PathPointsOrName: an array of Vector3, an array of
// Transform, or the name of a stored path).
SR_ENUM_CLASS(TweenValueType, int32_t, "", Float = 0, Bool = 1, String = 2, Vector3 = 3, Color = 4, Space = 5,
              GameObject = 6, AudioSource = 7, AudioClip = 8, EasingKind = 9, LoopMode = 10,
              Vector3OrTransform = 11, PathPointsOrName = 12);

// The arguments one kind accepts: name to value type.
class TweenKindArguments {
public:
    using Entries = std::map<std::string, TweenValueType, std::less<>>;

    // The value type of a name; KeyNotFoundException when the kind has no
    // such argument, ArgumentNullException for a null name.
    TweenValueType Get(std::string_view name) const;
    TweenValueType Get(const sr::Ref<System::String>& name) const;
    bool ContainsKey(std::string_view name) const { return entries.find(name) != entries.end(); }
    int32_t get_Count() const { return static_cast<int32_t>(entries.size()); }
    Entries::const_iterator begin() const { return entries.begin(); }
    Entries::const_iterator end() const { return entries.end(); }

    // While the catalogue is filled: a name twice is an error.
    void Add(std::string_view name, TweenValueType type);

private:
    Entries entries;
};

// The static catalogue of the tween arguments: for each kind the names it
// accepts and the type of each value. It comes into being complete on first
// use, from any thread, and never changes.
class TweenArgumentTable {
public:
    static constexpr int32_t KindCount = 36;
    using Catalogue = std::array<TweenKindArguments, KindCount>;

    // The arguments of a kind; KeyNotFoundException outside 0 to 35.
    static const TweenKindArguments& Get(TweenPresetKind kind);
    // Get(kind).Get(name).
    static TweenValueType ValueTypeOf(TweenPresetKind kind, std::string_view name) { return Get(kind).Get(name); }
    static TweenValueType ValueTypeOf(TweenPresetKind kind, const sr::Ref<System::String>& name) {
        return Get(kind).Get(name);
    }

    // The whole catalogue (filled on the first call).
    static const Catalogue& Table();
    // A new, complete catalogue.
    static Catalogue* Build();
    // The catalogue in the slot, built and published there when the slot is
    // empty. Callers that race publish one catalogue: the losers' copies are
    // discarded and every caller answers the winner's.
    static const Catalogue& Publish(std::atomic<const Catalogue*>& slot);
};

}  // namespace Game
