#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The remote link prompt's screen and its two answers. Its trigger asks
// "LinkDue" (the prompt is due) and "OpenLinkScreen".
class RemoteLinkButtons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RemoteLinkButtons, OrvanEngine::ScriptBehaviour);

public:
    // Opens the screen and marks the prompt seen, even when the screen
    // cannot open.
    bool OpenLinkScreen();
    void FollowLink();
    void DismissLink();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OpenLinkScreen);
    SR_METHOD(FollowLink);
    SR_METHOD(DismissLink);
    void Start();
    void OnDestroy();
};

}  // namespace Game
