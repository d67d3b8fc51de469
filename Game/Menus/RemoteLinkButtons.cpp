#include "Game/Menus/RemoteLinkButtons.h"

#include "Game/Menus/ScreenOpeners.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/Offers/RemoteLinkPrompt.h"

namespace Game {

bool RemoteLinkButtons::OpenLinkScreen() {
    OpenNamedScreen(ScreenOpenerNames::RemoteLinkScreen);
    const auto prompt = RemoteLinkPrompt::get_Instance();
    SaveData::SetBool(prompt != nullptr ? prompt->seenKey : sr::Str(SaveKeys::RemoteLinkSeenKey), true);
    return true;
}

void RemoteLinkButtons::FollowLink() {
    if (const auto prompt = RemoteLinkPrompt::get_Instance(); prompt != nullptr) prompt->OpenLink();
}

void RemoteLinkButtons::DismissLink() {
    if (const auto prompt = RemoteLinkPrompt::get_Instance(); prompt != nullptr) prompt->Dismiss();
}

void RemoteLinkButtons::Start() {
    PopupCallbacks::Register(get_gameObject(), ScreenOpenerNames::LinkDueCall, [] {
        const auto prompt = RemoteLinkPrompt::get_Instance();
        return prompt != nullptr && prompt->ShouldShow();
    });
    PopupCallbacks::Register(get_gameObject(), ScreenOpenerNames::OpenLinkScreenCall,
                             [this] { return OpenLinkScreen(); });
}

void RemoteLinkButtons::OnDestroy() { PopupCallbacks::Unregister(get_gameObject()); }

}  // namespace Game
