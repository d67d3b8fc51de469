#include "Game/Popups/RewardContentChecks.h"

#include "Game/Menus/RemoteConfigProbe.h"
#include "Game/Popups/NoticeService.h"

namespace Game {

void CheckRewardContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        if (dynamic_cast<RemoteConfigProbe*>(built.object.get()) != nullptr)
            faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                            "a RemoteConfigProbe fetches texts it never keeps; no content places one"});
        const auto* service = dynamic_cast<NoticeService*>(built.object.get());
        if (service == nullptr) continue;
        if (service->panelA == nullptr || service->panelB == nullptr)
            faults.push_back(DataBuildFault{built.file, built.name, built.line, "the NoticeService lacks a panel"});
        else if (service->panelA->get_gameObject() == service->panelB->get_gameObject())
            faults.push_back(
                DataBuildFault{built.file, built.name, built.line, "the NoticeService's two panels share one object"});
    }
}

void AddRewardContentChecks() { GetDataBuildHooks().AddCheck("reward screens", &CheckRewardContent); }

}  // namespace Game
