#pragma once
// What the track asks of the spline camera, in the least form the track
// needs: absent, it answers none (the store, the device table, the frame
// budget, the bundle cache and the content packs' manager are their own
// headers'). The class keeps the name and the calls its owner will give it;
// the owner fills the body.
#include <cstdint>
#include <functional>

#include "Game/Framework/FrameBudget.h"  // the track's tasks ask it
#include "Game/Online/Downloads/BundleCache.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"

namespace Game {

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
