#include "Runtime/Core/Objects/UserAuthorization.h"

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Web/PreloadManager.h"

namespace {

struct UserAuthorizationState {
    int granted = 3;
    int requested = 0;
    AsyncOperation* pending = nullptr;
    PPtr<Orvan::GameObject> dialog;
};

UserAuthorizationState& State() {
    static UserAuthorizationState state;
    return state;
}

void CompletePending() {
    UserAuthorizationState& state = State();
    AsyncOperation* operation = state.pending;
    state.pending = nullptr;
    if (!operation) return;
    operation->InvokeCompletion();
    operation->Release();
}

}  // namespace

int GetUserAuthorizationRequestMode() { return State().requested; }
int GetUserAuthorizationGrantedMode() { return State().granted; }

void RequestUserAuthorization(int kinds, AsyncOperation* operation) {
    CompletePending();
    State().requested = kinds;
    State().pending = operation;
}

void ReplyToUserAuthorizationRequest(bool granted, bool) {
    UserAuthorizationState& state = State();
    if (granted) state.granted |= state.requested;
    state.requested = 0;
    CompletePending();
}

ScriptBehaviour* GetUserAuthorizationDialog() {
    UserAuthorizationState& state = State();
    Orvan::GameObject* dialog = state.dialog.Get();
    if (state.requested == 0) {
        if (dialog) DestroyObjectWithChecks(dialog, true);
        state.dialog = PPtr<Orvan::GameObject>();
        return nullptr;
    }
    if (!dialog) {
        dialog = CreateGameObjectWithComponents("", {"Transform", "UserAuthorizationDialog"});
        if (!dialog) return nullptr;
        state.dialog = PPtr<Orvan::GameObject>(dialog);
        dialog->SetHideFlags(1);
    }
    Orvan::Component* component = dialog->FindComponentOfExactClass(kClassScriptBehaviour);
    return static_cast<ScriptBehaviour*>(component);
}
