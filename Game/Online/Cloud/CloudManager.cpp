#include "Game/Online/Cloud/CloudManager.h"
#include "Game/Online/Cloud/CloudDocument.h"
#include "Game/Framework/ObjectNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using ObjectRef = sr::Ref<System::Object>;

namespace {

// Each subscriber in turn; one whose target object is gone is skipped with
// a warning naming the method.
void InvokeGuarded(const sr::Ref<CloudManager::Handler>& handler, const char* method) {
    for (const sr::Ref<CloudManager::Handler>& one : handler->GetInvocationList()) {
        System::Object* target = one->GetTarget();
        if (target != nullptr && ObjectRef(target) == nullptr) {
            OrvanEngine::Debug::LogWarning(
                sr::Str(std::string("A subscriber of ") + method + " no longer exists; it is skipped"));
            continue;
        }
        one->Invoke();
    }
}

// Each report received is listed in the run's summary.
void Received(const char* method) {
    OrvanEngine::RunSummary::Append(sr::Str(CloudManager::kSummaryKey), sr::Str(method));
}

}  // namespace

sr::Ref<CloudManager> CloudManager::EnsureReceiver() {
    if (receiver != nullptr) return receiver;
    sr::Ref<OrvanEngine::GameObject> root = OrvanEngine::GameObject::Find(sr::Str(ObjectNames::PluginManagersObject));
    if (root == nullptr) {
        root = OrvanEngine::GameObject::Create(sr::Str(ObjectNames::PluginManagersObject));
        OrvanEngine::Object::DontDestroyOnLoad(sr::Ref<OrvanEngine::Object>(root));
    }
    if (const sr::Ref<OrvanEngine::GameObject> found = OrvanEngine::GameObject::Find(sr::Str(ObjectNames::CloudManagerObject));
        found != nullptr)
        receiver = found->GetComponent<CloudManager>();
    if (receiver == nullptr) {
        const sr::Ref<OrvanEngine::GameObject> object = OrvanEngine::GameObject::Create(sr::Str(ObjectNames::CloudManagerObject));
        receiver = object->AddComponent<CloudManager>();
        object->get_transform()->set_parent(root->get_transform());
        OrvanEngine::Object::DontDestroyOnLoad(sr::Ref<OrvanEngine::Object>(object));
    }
    return receiver;
}

void CloudManager::add_KeyValueStoreChanged(const sr::Ref<KeysHandler>& handler) {
    EnsureReceiver();
    KeyValueStoreChanged = sr::Combine(KeyValueStoreChanged, handler);
}
void CloudManager::remove_KeyValueStoreChanged(const sr::Ref<KeysHandler>& handler) {
    KeyValueStoreChanged = sr::Remove(KeyValueStoreChanged, handler);
}
void CloudManager::add_IdentityChanged(const sr::Ref<Handler>& handler) {
    EnsureReceiver();
    IdentityChanged = sr::Combine(IdentityChanged, handler);
}
void CloudManager::remove_IdentityChanged(const sr::Ref<Handler>& handler) {
    IdentityChanged = sr::Remove(IdentityChanged, handler);
}
void CloudManager::add_EntitlementsMissing(const sr::Ref<Handler>& handler) {
    EnsureReceiver();
    EntitlementsMissing = sr::Combine(EntitlementsMissing, handler);
}
void CloudManager::remove_EntitlementsMissing(const sr::Ref<Handler>& handler) {
    EntitlementsMissing = sr::Remove(EntitlementsMissing, handler);
}
void CloudManager::add_DocumentsUpdated(const sr::Ref<DocumentsHandler>& handler) {
    EnsureReceiver();
    DocumentsUpdated = sr::Combine(DocumentsUpdated, handler);
}
void CloudManager::remove_DocumentsUpdated(const sr::Ref<DocumentsHandler>& handler) {
    DocumentsUpdated = sr::Remove(DocumentsUpdated, handler);
}

void CloudManager::keyValueStoreDidChange(const ObjectRef& text) {
    Received("keyValueStoreDidChange");
    if (KeyValueStoreChanged.get() == nullptr) return;
    KeyValueStoreChanged->Invoke(ListFromJson(text.get() ? text->ToString() : nullptr));
}

void CloudManager::ubiquityIdentityDidChange(const ObjectRef&) {
    Received("ubiquityIdentityDidChange");
    if (IdentityChanged.get() != nullptr) InvokeGuarded(IdentityChanged, "ubiquityIdentityDidChange");
}

void CloudManager::entitlementsMissing(const ObjectRef&) {
    Received("entitlementsMissing");
    if (EntitlementsMissing.get() != nullptr) EntitlementsMissing->Invoke();
}

void CloudManager::documentStoreUpdated(const ObjectRef& text) {
    Received("documentStoreUpdated");
    if (DocumentsUpdated.get() == nullptr) return;
    const sr::Ref<CloudDocument::DocumentList> documents =
        CloudDocument::FromJsonList(text.get() ? text->ToString() : nullptr);
    if (documents.get() != nullptr) DocumentsUpdated->Invoke(documents);
}

}  // namespace Game
