#pragma once
// What the track asks of the bundle cache, the downloadable content, the
// spline camera, each in the least form the track
// needs: absent, they answer "not cached" or none (the store and the device
// table are their own headers'). Each class keeps the name and the calls its
// owner will give it; the owner fills the body.
#include <cstdint>
#include <functional>

#include "Game/Framework/FrameBudget.h"  // the track's tasks ask it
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

// The downloadable content in play: none until the bundle manager loads one.
class BundleManager : public System::Object {
    SR_CLASS(BundleManager, System::Object);

public:
    static bool get_HasActiveContent() { return activeContent; }
    // The names of the themes the current content brings.
    static sr::Ref<System::String> get_ContentThemes() { return contentThemes; }

    SR_STATIC_FIELD(bool, activeContent) = false;
    SR_STATIC_FIELD(sr::Ref<System::String>, contentThemes);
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
