#include "Game/Scene/ScreenFlash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void ScreenFlash::Update() {
    if (StartRequested) {
        Fading = true;
        Elapsed = 0;
        FadeDuration = RequestedDuration;
        StartRequested = false;
    } else {
        Elapsed += OrvanEngine::Time::get_deltaTime();
        if (!Fading) return;
    }
    if (Elapsed > FadeDuration) Fading = false;
    Alpha = 1.f - Elapsed / FadeDuration;
}

void ScreenFlash::OnPostRender() {
    if (!Fading || FlashMaterial == nullptr) return;
    using OrvanEngine::GL;
    GL::PushMatrix();
    GL::LoadOrtho();
    FlashMaterial->SetPass(0);
    GL::Begin(GL::QUADS);
    GL::Color(Color(Alpha, Alpha, Alpha, Alpha));
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 0, 0);
    GL::Vertex3(1, 1, 0);
    GL::Vertex3(0, 1, 0);
    GL::End();
    GL::PopMatrix();
}

}  // namespace Game
