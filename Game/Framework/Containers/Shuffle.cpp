#include "Game/Framework/Containers/Shuffle.h"

namespace Game::detail {

const sr::Class* ShuffleDefinitionClass() {
    static const sr::Class* definition = MakeGenericDefinition("Shuffle`1", System::Object::StaticClass(), false);
    return definition;
}

}  // namespace Game::detail
