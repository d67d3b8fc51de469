#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(MapRewardKind, int32_t, "", Empty = 0, Goal = 1, Item = 2, Figure = 3);

// One reward along a stage: what it is, the store item it carries
// (normalised) and where it lies, 0 at the stage's start and 1 at its end.
class MapReward : public System::Object {
    SR_CLASS(MapReward, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr float kGrantDelay = 0.6f;
    // The reason the purchase flow is given for a map reward.
    static constexpr int32_t kGrantReason = 3;

    MapReward() = default;
    explicit MapReward(MapRewardKind kind) : kind(kind) {}
    MapReward(MapRewardKind kind, StringRef itemId) : kind(kind), itemId(std::move(itemId)) {}

    SR_NONSERIALIZED_FIELD(MapRewardKind, kind) = MapRewardKind::Empty;
    SR_NONSERIALIZED_FIELD(StringRef, itemId);
    SR_NONSERIALIZED_FIELD(float, position) = 0.f;

    float get_Position() const { return position; }
    void set_Position(float value) { position = value; }
    // The reward sound; a goal announces itself; an item or a figure's item
    // shows the reward pop-up and is granted 0.6 s of real time later, but
    // only an item the map may give (see MapRewardTracks::MayGrant).
    void Grant();
};

}  // namespace Game
