#include "Game/Framework/Singleton.h"

namespace Game::detail {

const sr::Class* SingletonDefinitionClass() {
    static const sr::Class* definition = [] {
        sr::ClassInit init;
        init.name = "Singleton`1";
        init.parent = OrvanEngine::ScriptBehaviour::StaticClass();
        init.typeEnum = sr::ElementType::kClass;
        init.flags |= sr::TypeAttr::kAbstract;
        init.genericDefinition = true;
        auto* klass = new sr::Class(std::move(init));
        sr::ClassBuilder(klass).Finish();
        return klass;
    }();
    return definition;
}

}  // namespace Game::detail
