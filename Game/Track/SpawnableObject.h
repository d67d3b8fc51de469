#pragma once
// The objects gameplay places on the track: each hands itself back to the
// generator that spawned it when it is done. Contact spawnables carry what
// decides a contact with the hero; template spawnables carry the placement
// kinds, variant and group by which templates pick prefabs.
#include <cstdint>

#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SpawnableObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpawnableObject, OrvanEngine::ScriptBehaviour);

public:
    using ReleaseHandler = sr::Delegate<void(sr::Ref<SpawnableObject>)>;

    SR_NONSERIALIZED_FIELD(sr::Ref<ReleaseHandler>, ReleaseRequested);

    // The generator hands out the object: by default it only keeps the handler.
    virtual void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                           const sr::Ref<System::Object>& source);
    // Asks whoever spawned the object to take it back; nothing without one.
    virtual void Release();

    void add_ReleaseRequested(const sr::Ref<ReleaseHandler>& handler) {
        ReleaseRequested = sr::Combine(ReleaseRequested, handler);
    }
    void remove_ReleaseRequested(const sr::Ref<ReleaseHandler>& handler) {
        ReleaseRequested = sr::Remove(ReleaseRequested, handler);
    }
    void AddReleaseHandler(const sr::Ref<ReleaseHandler>& handler) { add_ReleaseRequested(handler); }
    void RequestRelease() { Release(); }
    // Hands the object back to whoever spawned it, whatever its own release
    // does once it is used (a used pad only switches its collider off); the
    // track does this as the piece it lies on goes back to the pool.
    void GiveBack();
};

// An object the hero can run into; its resolver decides the outcome.
class ContactSpawnable : public SpawnableObject {
    SR_CLASS(ContactSpawnable, SpawnableObject);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, Resolver);

    sr::Ref<System::Object> get_Resolver() const { return Resolver; }
    void set_Resolver(const sr::Ref<System::Object>& value) { Resolver = value; }

protected:
    SR_METHOD(Awake);
    virtual void Awake() {}
};

// A hazard whose hits the player's statistics count.
class CountedHazard : public ContactSpawnable {
    SR_CLASS(CountedHazard, ContactSpawnable);
};

// A hazard block: the hero's block-contact state runs into it while it
// touches him, and one of mode 3 passed in his hazard-pass state counts.
class HazardBlock : public ContactSpawnable {
    SR_CLASS(HazardBlock, ContactSpawnable);

public:
    static constexpr int32_t kCountedMode = 3;
    SR_FIELD(int32_t, Mode) = 0;
};

class TemplateSpawnable : public ContactSpawnable {
    SR_CLASS(TemplateSpawnable, ContactSpawnable);

public:
    // Placement kinds, one bit each.
    SR_ENUM_CLASS_NESTED(PlacementFlags, int32_t, "", KindA = 1, KindB = 2);
    static constexpr int32_t PlacementFlagCount = 2;

    SR_FIELD(int32_t, Placement) = 0;
    SR_FIELD(int32_t, Variant) = 1;
    SR_FIELD(int32_t, Group) = -1;

    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    virtual void OnPlaced(const sr::Ref<System::Object>&, const sr::Ref<System::Object>&) {}

    // The first PlacementFlagCount bits of the mask equal the placement's.
    bool MatchesPlacement(int32_t mask) const;
    bool OverlapsPlacement(int32_t mask) const { return MatchesPlacement(mask) || (mask & Placement) != 0; }
    // Every placement kind has its bit in the mask.
    static bool HasAllPlacementFlags(int32_t mask);
    int32_t get_Variant() const { return Variant; }
    int32_t get_Group() const { return Group; }
    bool get_IsAnyGroup() const { return Group < 0; }
};

// A marker prefabs may carry; it does nothing itself.
class TrackObjectMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackObjectMarker, OrvanEngine::ScriptBehaviour);
};

}  // namespace Game
