#pragma once
#include "Game/Menus/MenuButtonSet.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A menu button: the front-end messages, and the store page, a fixed
// screen, the fixed address or its own url, the prompt, and the way back to
// the title with the first-run tutorial on again. An empty url opens
// nothing (the click is still taken). The store page opened is listed under
// "links opened" of the run summary.
class MenuButton : public FrontEndButton {
    SR_CLASS(MenuButton, FrontEndButton);

public:
    static constexpr std::string_view StorePage = "https://apps.orvan-games.example/app/endless-run";
    static constexpr std::string_view RegionalStorePage = "https://apps.orvan-games.example/jp/app/endless-run";
    static constexpr std::string_view FixedAddress = "https://www.orvan-games.example/support";
    static constexpr std::string_view FixedScreen = "Credits";
    // The store page's regional address serves the language with this bit
    // and the country with this value.
    static constexpr int32_t kRegionalLanguageFlag = 2048;
    static constexpr int32_t kRegionalCountry = 8;
    static std::string_view StorePageFor(int32_t languageBit, int32_t country);

    SR_FIELD(sr::Ref<System::String>, url) = sr::Str("https://www.orvan-games.example/");

    SR_METHOD(Rate);
    SR_METHOD(OpenScreen);
    SR_METHOD(OpenFixedAddress);
    SR_METHOD(OpenOwnAddress);
    SR_METHOD(Prompt);
    SR_METHOD(LeaveToTitle);
    void Rate();
    void OpenScreen();
    void OpenFixedAddress();
    void OpenOwnAddress();
    void Prompt();
    void LeaveToTitle();
};

}  // namespace Game
