#include "Game/Framework/Containers/SortedDictionaryWrapper.h"

namespace Game::detail {

const sr::Class* SortedDictionaryWrapperDefinitionClass() {
    static const sr::Class* definition =
        MakeGenericDefinition("SortedDictionaryWrapper`2", System::Object::StaticClass(), false);
    return definition;
}

}  // namespace Game::detail
