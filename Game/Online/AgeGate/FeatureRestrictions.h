#pragma once
// The features an under-age player may have switched off, blocked or not by
// the configuration and let through all at once by the age gate's answer;
// the native plugins, the social layer and the video adverts are told when
// the restrictions change.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(FeatureId, int32_t, "", None = 0, SocialNetwork = 1, Adverts = 3, PushNotif = 4, VideoRecording = 5,
              Tournaments = 6, SocialExtras = 7, SocialSharing = 8, VideoAdverts = 10);

// One feature: its configuration key, whether it is blocked, its id.
class FeatureEntry : public System::Object {
    SR_CLASS(FeatureEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(bool, blocked) = true;
    SR_FIELD(int32_t, id) = 0;
    SR_FIELD(int32_t, source) = 0;  // 1 once the configuration set blocked
};

class FeatureRestrictions : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FeatureRestrictions, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using EntryList = System::Collections::Generic::List<sr::Ref<FeatureEntry>>;
    using NameList = System::Collections::Generic::List<StringRef>;

    SR_FIELD(bool, restrictionsEnabled) = true;
    SR_FIELD(sr::Ref<EntryList>, features);
    SR_NONSERIALIZED_FIELD(sr::Ref<EntryList>, appliedSnapshot);

    // Id 0 never; without a live instance every other id; an id without an
    // entry is blocked.
    static bool IsFeatureBlocked(int32_t id);
    // Takes effect when the value differs or nothing was applied yet, and
    // then announces FeatureRestrictionsChanged.
    static void SetRestrictionsEnabled(bool value);
    static bool get_RestrictionsEnabled() { return instance != nullptr && instance->restrictionsEnabled; }
    static int32_t GetSavedInt();
    static StringRef GetSavedString();
    static StringRef GetStatusText();

    sr::Ref<NameList> GetFeatureNames() const;
    void SetFeatureBlocked(const StringRef& name, bool value);
    void ApplyAll();
    static void ApplyFeature(int32_t id, bool blocked);
    void TakeSnapshot();
    bool AnyChangedSinceSnapshot() const;
    bool HasChangedSinceSnapshot(const FeatureEntry& entry) const;

    SR_STATIC_FIELD(sr::Ref<FeatureRestrictions>, instance);

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnConfigLoaded();
    void OnFeatureRestrictionsChanged();
};

// Mirrors whether one feature is allowed into a flag, every frame.
class FeatureGateFlag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FeatureGateFlag, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, featureId) = 0;
    SR_FIELD(bool, allowed) = true;

protected:
    SR_METHOD(Update);
    SR_METHOD(Start);
    void Update() { allowed = !FeatureRestrictions::IsFeatureBlocked(featureId); }
    void Start() {}
};

}  // namespace Game
