#include "Game/Framework/Containers/FloatKeyTree.h"

namespace Game::detail {

const sr::Class* FloatKeyTreeDefinitionClass() {
    static const sr::Class* definition =
        MakeGenericDefinition("FloatKeyTree`1", System::Object::StaticClass(), false);
    return definition;
}

const sr::Class* FloatKeyTreeNodeDefinitionClass() {
    static const sr::Class* definition =
        MakeGenericDefinition("FloatKeyTree`1/Node", System::Object::StaticClass(), false);
    return definition;
}

const sr::Class* FloatKeyTreeKeyedItemDefinitionClass() {
    static const sr::Class* definition =
        MakeGenericDefinition("FloatKeyTree`1/KeyedItem", sr::detail::ValueTypeClass(), true);
    return definition;
}

}  // namespace Game::detail
