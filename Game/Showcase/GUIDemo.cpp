#include "Game/Showcase/GUIDemo.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"

namespace Showcase {

using OrvanEngine::GUI;
using OrvanEngine::GUILayout;
using OrvanEngine::Rect;

void GUIDemo::OnGUI() {
    GUI::Label(Rect(20.f, 20.f, 280.f, 40.f), sr::Str("Orvan GUI"));
    const Rect play(20.f, 100.f, 200.f, 60.f);
    bool pressed = false;
    if (useLayout) {
        // The area is the button's rectangle; the button fills it.
        OrvanEngine::GUILayoutOptionsRef options = OrvanEngine::GUILayoutOptions::New(2);
        (*options)[0] = GUILayout::Width(play.width);
        (*options)[1] = GUILayout::Height(play.height);
        GUILayout::BeginArea(play);
        pressed = GUILayout::Button(sr::Str("Play"), options);
        GUILayout::EndArea();
    } else {
        pressed = GUI::Button(play, sr::Str("Play"));
    }
    if (pressed) OrvanEngine::Debug::Log(sr::Str("Play pressed"));
}

}  // namespace Showcase
