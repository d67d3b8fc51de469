#include "Game/Gestures/PointerSource.h"

#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Time.h"

namespace Game {

int32_t PointerSource::TouchCount() { return OrvanEngine::Input::get_touchCount(); }

sr::Ref<sr::Array<OrvanEngine::Touch>> PointerSource::Touches() { return OrvanEngine::Input::get_touches(); }

float PointerSource::FrameTime() { return OrvanEngine::Time::get_deltaTime(); }

float PointerSource::ScreenDpi() { return OrvanEngine::Screen::get_dpi(); }

int32_t PointerSource::ScreenWidth() { return OrvanEngine::Screen::get_width(); }

}  // namespace Game
