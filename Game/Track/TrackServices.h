#pragma once
// What the track asks of the store, the bundle cache, the device table, the
// downloadable content, the spline camera and the frame budget, each in the
// least form the track needs: absent, they answer "not ready", "not cached",
// the built-in default or none. Each class keeps the name and the calls its
// owner will give it; the owner fills the body.
#include <cstdint>
#include <functional>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// A store item as far as the track reads it: its flags (16: unlocked).
class StoreItem : public System::Object {
    SR_CLASS(StoreItem, System::Object);

public:
    static constexpr int32_t kUnlocked = 16;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, id);
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_NONSERIALIZED_FIELD(bool, available) = true;  // the catalogue entry's availability bit
};

// The store's catalogue: not ready, and without items, until the store
// fills it.
class Store : public System::Object {
    SR_CLASS(Store, System::Object);

public:
    using ItemTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<StoreItem>>;

    static bool get_IsReady() { return ready; }
    // The id is not empty and has an entry whose availability bit is set.
    static bool HasItem(const sr::Ref<System::String>& id);
    static sr::Ref<StoreItem> GetItem(const sr::Ref<System::String>& id);
    static void AddItem(const sr::Ref<StoreItem>& item);

    SR_STATIC_FIELD(bool, ready) = false;
    SR_STATIC_FIELD(sr::Ref<ItemTable>, items);  // made at first use
};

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

// The device table's switches: every feature is on, as it is on a device
// the table does not list, unless switched off here.
class DeviceFeatureTable : public System::Object {
    SR_CLASS(DeviceFeatureTable, System::Object);

public:
    using NameList = System::Collections::Generic::List<sr::Ref<System::String>>;

    static bool IsFeatureEnabled(std::string_view name);
    static void SetFeatureEnabled(std::string_view name, bool enabled);

    SR_STATIC_FIELD(sr::Ref<NameList>, disabled);  // made at first use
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
