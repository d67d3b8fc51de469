#pragma once
#include <type_traits>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/StaticReset.h"

namespace Game {

// The one list of the game image's statics: the static fields of its
// classes (SR_STATIC_FIELD, a class's own Instance among them), the shared
// statics it names and each singleton's record. The image function fills it
// as it enters the classes, before any game code runs, so every static is
// listed with its declared value.
sr::StaticResetList& GameStatics();

// Returns every listed static to its declared value. The game's test
// binaries run it between test cases.
void ResetGameStatics();

// Enters a class in the image: its static fields join the list, and so
// does its singleton record when it derives from Singleton<T>.
template<class T>
void AddGameClass(sr::Image* image) {
    const sr::Class* klass = image->Add<T>();
    for (const sr::Field* field : klass->Fields())
        if (field->IsStatic()) GameStatics().AddStaticField(field);
    if constexpr (std::is_base_of_v<Singleton<T>, T>) GameStatics().AddShared(Singleton<T>::InstanceRecord());
}

}  // namespace Game
