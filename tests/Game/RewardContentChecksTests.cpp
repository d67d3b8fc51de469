// The builder refuses a configuration probe in shipped content and a
// notice service without its two panels, at their lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/ContentCheckSupport.h"

namespace rewardcontentchecks {
namespace {

using gamecontent::ExpectBuild;
using gamecontent::MainData;

TEST(RewardContentChecks, AProbeAndANoticeServiceWithoutItsTwoPanelsAreRefused) {
    ExpectBuild(MainData(R"({ "gameObject": "Probe", "components": [{ "script": "RemoteConfigProbe" }] })"),
                "reward screens", "Probe/RemoteConfigProbe", "\"script\": \"RemoteConfigProbe\"",
                "a RemoteConfigProbe fetches texts it never keeps; no content places one");
    const std::string panels = R"({ "gameObject": "A", "components": [{ "script": "RewardNoticePanel" }] },
{ "gameObject": "B", "components": [{ "script": "RewardNoticePanel", "fields": { "acceptMode": 1 } }] },
)";
    struct Case {
        const char* fields;
        const char* fault;  // null: built
    } cases[] = {
        {R"("panelA": "A/RewardNoticePanel", "panelB": "B/RewardNoticePanel")", nullptr},
        {R"("panelA": "A/RewardNoticePanel")", "the NoticeService lacks a panel"},
        {R"("panelA": "A/RewardNoticePanel", "panelB": "A/RewardNoticePanel")",
         "the NoticeService's two panels share one object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ExpectBuild(MainData(panels + R"({ "gameObject": "Notices", "components": [{ "script": "NoticeService", "fields": { )" +
                             c.fields + " } }] }"),
                    "reward screens", "Notices/NoticeService", "\"script\": \"NoticeService\"", c.fault);
    }
}

}  // namespace
}  // namespace rewardcontentchecks
