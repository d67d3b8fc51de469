#pragma once
// What the track asks of the bundle cache, the spline camera and the frame
// budget, each in the least form the track needs: absent, they answer "not
// cached" or none (the store, the device table and the content packs'
// manager are their own headers'). Each class keeps the name and the calls
// its owner will give it; the owner fills the body.
#include <cstdint>
#include <functional>

#include "Game/Store/Settings/DeviceSettings.h"
#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The asset bundles kept by key: none is cached until the downloads fill it.
class BundleCache : public System::Object {
    SR_CLASS(BundleCache, System::Object);

public:
    using BundleTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<OrvanEngine::AssetBundle>>;

    static bool TryGetEntry(const sr::Ref<System::String>& key, sr::Ref<OrvanEngine::AssetBundle>& entry);
    static bool Contains(const sr::Ref<System::String>& key);
    static void Add(const sr::Ref<System::String>& key, const sr::Ref<OrvanEngine::AssetBundle>& bundle);

    SR_STATIC_FIELD(sr::Ref<BundleTable>, entries);  // made at first use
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

// Whether a task that lays many objects should wait for the next frame: in
// a run, once the frame took more than 0.75 of the longest frame allowed.
class FrameBudget : public System::Object {
    SR_CLASS(FrameBudget, System::Object);

public:
    static constexpr float kShare = 0.75f;

    static bool get_IsSpent() { return spent(); }
    // Playing, in a run, and the frame's real time over the share.
    static bool DefaultSpent();
    // Tests put a budget of their own.
    static inline std::function<bool()> spent = &FrameBudget::DefaultSpent;
};

}  // namespace Game
