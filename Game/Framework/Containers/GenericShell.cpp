#include "Game/Framework/Containers/GenericShell.h"

namespace Game::detail {

const sr::Class* MakeGenericDefinition(const char* name, const sr::Class* parent, bool valueType) {
    sr::ClassInit init;
    init.name = name;
    init.parent = parent;
    init.typeEnum = valueType ? sr::ElementType::kValueType : sr::ElementType::kClass;
    init.valueType = valueType;
    if (valueType) init.flags |= sr::TypeAttr::kSealed;
    init.genericDefinition = true;
    auto* klass = new sr::Class(std::move(init));
    sr::ClassBuilder(klass).Finish();
    return klass;
}

}  // namespace Game::detail
