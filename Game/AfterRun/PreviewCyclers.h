#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "Game/Panels/PanelServices.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Buttons that step through content and show it in the game's pop-ups, one
// entry per press, starting over at the end, so that a scene can show
// every variant of them in turn.

// The pages of the paged screen; nothing while no screen manager lives.
class ScreenPageCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenPageCycler, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view ScreenName = "PagedScreen";
    SR_NONSERIALIZED_FIELD(int32_t, pageIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, pageCount) = 0;

    SR_METHOD(OnClick);
    void OnClick();

protected:
    SR_METHOD(Start);
    void Start();
};

// The values of the enumeration screen.
class EnumPageCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnumPageCycler, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, valueIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, valueCount) = 0;

    SR_METHOD(OnClick);
    void OnClick();

protected:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
