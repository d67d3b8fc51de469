#include "Tools/DataBuilder/GameBuildSteps.h"

#include "Game/Framework/DataBuildHooks.h"

bool RunGameBuildHook(System::Object* instance, std::string& className) {
    if (!instance) return false;
    const Game::DataBuildHook* hook = Game::GetDataBuildHooks().FindHook(instance->GetClass());
    if (!hook) return false;
    className = instance->GetClass()->Name();
    (*hook)(*static_cast<OrvanEngine::ScriptBehaviour*>(instance));
    return true;
}

bool RunGameChecks(const std::vector<GameCheckedObject>& objects, GameCheckFault& fault) {
    const auto& checks = Game::GetDataBuildHooks().Checks();
    if (checks.empty()) return true;
    std::vector<Game::BuiltObjectView> views;
    for (const GameCheckedObject& object : objects)
        views.push_back(Game::BuiltObjectView{object.file, object.name,
                                              sr::Ref<OrvanEngine::Object>(static_cast<OrvanEngine::Object*>(object.wrapper))});
    for (const auto& [name, check] : checks) {
        std::vector<Game::DataBuildFault> faults;
        check(views, faults);
        if (faults.empty()) continue;
        fault = GameCheckFault{name, faults.front().file, faults.front().object, faults.front().message};
        return false;
    }
    return true;
}
