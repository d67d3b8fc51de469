#pragma once
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreSeenMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreSeenMarker, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StoreItemKind, kind) = StoreItemKind::Character;
    // The first marker that woke: it hosts the saves and never marks.
    SR_STATIC_FIELD(sr::Ref<StoreSeenMarker>, instance);
    SR_STATIC_FIELD(int32_t, resets) = 0;  // every ResetAll, with a marker or not

    // The seen key of a kind (for upgrades, of the current character).
    static StringRef GetKey(StoreItemKind kind);
    static StringRef GetKeyFor(StoreItemKind kind, int32_t character);
    static void MarkSeen(StoreItemKind kind);
    // Every record back to not seen; nothing without a live marker.
    static void ResetAll();
    static bool IsSeen(StoreItemKind kind);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    void Awake();
    void OnEnable();

private:
    static void SaveSoon();
};

}  // namespace Game
