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
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Transform.h"

namespace Game {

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
