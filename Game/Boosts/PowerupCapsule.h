#pragma once
// The collectable capsules the templates lay on the track: each carries
// what the hero gets from it (the magnet, the shield, a draw of the two, or
// a ring bonus), rises into view when placed and hides when collected. The
// spawner places them from its own pool and grants the ring bonus when the
// hero completes the spring gestures.

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class PowerupItem : public ContactSpawnable {
    SR_CLASS(PowerupItem, ContactSpawnable);

public:
    SR_FIELD(PowerupItemKind, kind) = PowerupItemKind::RingBonus;

    PowerupItemKind get_Kind() const { return kind; }
    void set_Kind(PowerupItemKind value) { kind = value; }
    // Neither the magnet, the shield nor a draw of them: a ring bonus.
    bool get_IsRingBonus() const {
        return kind != PowerupItemKind::Random && kind != PowerupItemKind::Magnet && kind != PowerupItemKind::Shield;
    }
    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;
    virtual void OnPlaced(const sr::Ref<System::Object>& owner, const sr::Ref<System::Object>& data) {
        (void)owner, (void)data;
    }
    virtual void OnCollected() {}
};

class PowerupCapsule : public PowerupItem {
    SR_CLASS(PowerupCapsule, PowerupItem);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, SpawnData);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, SpawnOwner);

    // Stores the spawn's references, rises one unit along its own up and shows.
    void OnPlaced(const sr::Ref<System::Object>& owner, const sr::Ref<System::Object>& data) override;
    void OnCollected() override { Hide(); }
    // The renderers and colliders of the active children, its own included.
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

private:
    void SetShown(bool shown);
};

}  // namespace Game
