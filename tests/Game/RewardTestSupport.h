#pragma once
// The front end's notice service in a test: the service and its two panels
// (the plain notices on the first, the doubling offer's on the second),
// each on a bare object of its own. The notices shown are read back from
// the run summary's "reward events".
#include <string>
#include <vector>

#include "Game/Menus/RewardNotices.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest {

template<class MakeObject>
sr::Ref<Game::NoticeService> MakeNoticeService(MakeObject make) {
    RunSummaryStub::Install();
    const sr::Ref<Game::NoticeService> service = make("Notices")->template AddComponent<Game::NoticeService>();
    service->panelA = make("PlainNotices")->template AddComponent<Game::RewardNoticePanel>();
    service->panelB = make("OfferNotices")->template AddComponent<Game::RewardNoticePanel>();
    service->panelB->acceptMode = 1;
    return service;
}

// The notices shown since the last call, "Notice(kind, id, count, mode)".
inline std::vector<std::string> TakeNotices() {
    std::vector<std::string>& events = RunSummaryStub::Appended()["reward events"];
    std::vector<std::string> notices;
    for (const std::string& event : events)
        if (event.rfind("Notice(", 0) == 0) notices.push_back(event);
    events.clear();
    return notices;
}

}  // namespace gametest
