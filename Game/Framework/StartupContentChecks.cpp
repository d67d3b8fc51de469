#include "Game/Framework/StartupContentChecks.h"

#include <map>
#include <string>

#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/StartupLoader.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

void CheckStartupScreens(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        auto* loader = dynamic_cast<StartupLoader*>(built.object.get());
        if (!loader || loader->screens == nullptr) continue;
        const std::string name = loader->screens->get_gameObject()->get_name()->ToUtf8();
        std::string problem;
        if (name == Names::TransitionObjectName)
            problem = "are the flow's transition '" + name + "', which the loader would destroy before its release";
        else if (const int32_t pages = loader->screens->GetComponentsInChildren<FadeablePage>(true)->Length(); pages < 2)
            problem = "'" + name + "' have " + std::to_string(pages) +
                      " page(s); a start-up loader needs at least 2";
        if (problem.empty()) continue;
        faults.push_back(DataBuildFault{built.file, built.name, built.line, "the StartupLoader's screens " + problem});
    }
}

void CheckLoadOrderPlaceholders(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    std::map<BlockerKind, std::string> first;  // kind -> the placeholder that took it
    for (const BuiltObjectView& built : objects) {
        auto* placeholder = dynamic_cast<BlockerPlaceholder*>(built.object.get());
        if (!placeholder) continue;
        const std::string kind = sr::EnumToString(placeholder->kind)->ToUtf8();
        if (placeholder->kind == BlockerKind::None) {
            faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                            "a BlockerPlaceholder of kind None registers nothing"});
            continue;
        }
        const auto [at, added] = first.emplace(placeholder->kind, built.file + ":" + built.name);
        if (!added)
            faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                            "a second BlockerPlaceholder of kind " + kind + " (the first is " +
                                                at->second + ")"});
    }
}

void AddStartupContentChecks() {
    GetDataBuildHooks().AddCheck("start-up screens", CheckStartupScreens);
    GetDataBuildHooks().AddCheck("load-order registrants", CheckLoadOrderPlaceholders);
}

}  // namespace Game
