#pragma once
// On the object "iCloudManager": the cloud plug-in's reports turned into the
// game's events. The receiver is made at the first use of the class, under
// the plug-ins' shared root "PluginManagers", and kept across loads. A
// malformed document list logs one error and raises nothing.
#include <cstdint>

#include "Game/Framework/Json/JsonText.h"
#include "Game/Online/Cloud/CloudDocument.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CloudManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudManager, OrvanEngine::ScriptBehaviour);

public:
    using KeysHandler = sr::Delegate<void(sr::Ref<JsonArray>)>;
    using Handler = sr::Delegate<void()>;
    using DocumentsHandler = sr::Delegate<void(sr::Ref<CloudDocument::DocumentList>)>;
    // The run summary's list of the reports received, by name.
    static constexpr const char* kSummaryKey = "cloud reports";

    // The receiver, made when none exists yet.
    static sr::Ref<CloudManager> EnsureReceiver();

    static void add_KeyValueStoreChanged(const sr::Ref<KeysHandler>& handler);
    static void remove_KeyValueStoreChanged(const sr::Ref<KeysHandler>& handler);
    static void add_IdentityChanged(const sr::Ref<Handler>& handler);
    static void remove_IdentityChanged(const sr::Ref<Handler>& handler);
    static void add_EntitlementsMissing(const sr::Ref<Handler>& handler);
    static void remove_EntitlementsMissing(const sr::Ref<Handler>& handler);
    static void add_DocumentsUpdated(const sr::Ref<DocumentsHandler>& handler);
    static void remove_DocumentsUpdated(const sr::Ref<DocumentsHandler>& handler);

    SR_STATIC_FIELD(sr::Ref<KeysHandler>, KeyValueStoreChanged);
    SR_STATIC_FIELD(sr::Ref<Handler>, IdentityChanged);
    SR_STATIC_FIELD(sr::Ref<Handler>, EntitlementsMissing);
    SR_STATIC_FIELD(sr::Ref<DocumentsHandler>, DocumentsUpdated);
    SR_STATIC_FIELD(sr::Ref<CloudManager>, receiver);

    SR_METHOD(keyValueStoreDidChange);
    SR_METHOD(ubiquityIdentityDidChange);
    SR_METHOD(entitlementsMissing);
    SR_METHOD(documentStoreUpdated);
    void keyValueStoreDidChange(const sr::Ref<System::Object>& text);
    void ubiquityIdentityDidChange(const sr::Ref<System::Object>& text);
    void entitlementsMissing(const sr::Ref<System::Object>& text);
    void documentStoreUpdated(const sr::Ref<System::Object>& text);
};

}  // namespace Game
