#include "Game/Map/WebRewardButtons.h"

#include "Game/Framework/EventBus.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

namespace {

bool IsHttps(const sr::Ref<System::String>& address) {
    if (address.get() == nullptr) return false;
    const std::string text = address->ToUtf8();
    constexpr std::string_view scheme = "https://";
    if (text.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

bool WebRewardButtons::IsAvailable() {
    const auto offer = WebRewardOffer::get_Instance();
    return offer != nullptr && offer->IsEnabled() && offer->HasOffer();
}

bool WebRewardButtons::OpenScreen() {
    if (!IsAvailable()) return false;
    MenuScreens::Open(Screen);
    return true;
}

void WebRewardButtons::Visit() {
    if (!IsAvailable()) return;
    if (OrvanEngine::Application::get_internetReachability() == OrvanEngine::NetworkReachability::NotReachable) {
        MenuScreens::Open(PanelNames::NoConnectionScreen);
        return;
    }
    const auto offer = WebRewardOffer::get_Instance();
    const auto address = offer->get_Url();
    if (!IsHttps(address)) {
        OrvanEngine::Debug::LogWarning(sr::Str("WebRewardButtons: the reward page is not an https address; not opened"));
        return;
    }
    SaveData::SetBool(offer->get_SaveKey(), true);
    SaveData::Save(0);
    NativeWebView::Show(address);
    EventBus::Send<Events::WebRewardVisited>();
}

}  // namespace Game
