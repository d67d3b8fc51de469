#pragma once
// What the track asks of the downloadable content and the spline camera,
// each in the least form the track needs: absent, they answer none (the
// store, the device table, the frame budget and the bundle cache are their
// own headers'). Each class keeps the name and the calls its
// owner will give it; the owner fills the body.
#include <cstdint>
#include <functional>

#include "Game/Framework/FrameBudget.h"  // the track's tasks ask it
#include "Game/Services/BundleCache.h"
#include "Game/Store/Settings/DeviceSettings.h"
#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// A downloadable content's record: the store item it is for, its status
// (1: the character's own content), whether it is blocked and its two
// readiness flags.
class PlayerRecord : public System::Object {
    SR_CLASS(PlayerRecord, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, itemId);
    SR_NONSERIALIZED_FIELD(int32_t, status) = 0;
    SR_NONSERIALIZED_FIELD(bool, blocked) = false;
    SR_NONSERIALIZED_FIELD(bool, downloaded) = false;
    SR_NONSERIALIZED_FIELD(bool, unpacked) = false;
    bool get_IsStatusOne() const { return status == 1; }
    bool get_IsReady() const { return !blocked && downloaded && unpacked; }
};

// The bundle manager's second record: a code, 0 while nothing is pending.
class BundleRecordB : public System::Object {
    SR_CLASS(BundleRecordB, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, code) = 0;
    int32_t get_Code() const { return code; }
};

// The downloadable content in play: none until the bundle manager loads
// one. It knows the records of the loaded content only.
class BundleManager : public System::Object {
    SR_CLASS(BundleManager, System::Object);

public:
    static bool get_HasActiveContent() { return activeContent; }
    // The names of the themes the current content brings.
    static sr::Ref<System::String> get_ContentThemes() { return contentThemes; }
    static sr::Ref<PlayerRecord> get_DataA() { return dataA; }
    static sr::Ref<BundleRecordB> get_DataB() { return dataB; }
    static bool IsLoadedStatusOne() { return dataA.get() != nullptr && dataA->get_IsStatusOne(); }
    // The loaded content's record when it is the item's, else null.
    static sr::Ref<PlayerRecord> FindRecordForItem(const sr::Ref<System::String>& itemId);
    // Loads the item's content: nothing can be downloaded yet.
    static sr::Coro LoadContentForItem(sr::Ref<System::Object> item, int32_t contentId);

    SR_STATIC_FIELD(bool, activeContent) = false;
    SR_STATIC_FIELD(sr::Ref<System::String>, contentThemes);
    SR_STATIC_FIELD(sr::Ref<PlayerRecord>, dataA);
    SR_STATIC_FIELD(sr::Ref<BundleRecordB>, dataB);
};

// Where a piece hands its camera markers to the spline camera; the camera
// rig sets the receiver. Without one nothing happens.
class SplineCameraLink : public System::Object {
    SR_CLASS(SplineCameraLink, System::Object);

public:
    using MarkerReceiver = std::function<void(const sr::Ref<OrvanEngine::Transform>& firstNode,
                                              const sr::Ref<System::Object>& markers, int32_t value)>;

    static bool get_HasSplineCamera() { return static_cast<bool>(receiver); }
    static void HandMarkers(const sr::Ref<OrvanEngine::Transform>& firstNode, const sr::Ref<System::Object>& markers,
                            int32_t value) {
        if (receiver) receiver(firstNode, markers, value);
    }

    static inline MarkerReceiver receiver;
};

}  // namespace Game
