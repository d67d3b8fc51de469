#pragma once

class AsyncOperation;
class ScriptBehaviour;

// Which kinds of user authorization the application holds and which it is
// asking for, with the dialog that shows a pending question through the
// immediate-mode GUI. Kind bits are the application's own; the two lowest
// are granted from the start. Main thread only.

// The requested kinds.
int GetUserAuthorizationRequestMode();
// The granted kinds.
int GetUserAuthorizationGrantedMode();
// Asks for kinds; the operation (one reference taken over, may be null) is
// completed and released when the reply arrives. A previous pending
// operation is completed first.
void RequestUserAuthorization(int kinds, AsyncOperation* operation);
// Granted: the requested kinds are added to the granted ones. The request is
// cleared in any case and the pending operation completed and released.
// `remember` has no effect.
void ReplyToUserAuthorizationRequest(bool granted, bool remember);
// Asked by the GUI's event dispatch for every event: with nothing requested
// an existing dialog is destroyed and the answer is null; otherwise the
// dialog's script component (the dialog game object is created on first
// need, hidden, with "Transform" and "UserAuthorizationDialog").
ScriptBehaviour* GetUserAuthorizationDialog();
