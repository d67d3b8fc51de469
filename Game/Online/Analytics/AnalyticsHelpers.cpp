#include "Game/Online/Analytics/AnalyticsHelpers.h"

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/OrvanException.h"

namespace Game {

int32_t AnalyticsContextSetter::NextCode(int32_t c, int32_t m) {
    struct Row {
        int32_t current[4];
        int32_t own;
        int32_t next;
    };
    constexpr Row kRows[] = {{{8, 18, 20, 34}, 2, 12}, {{8, 12, 18, 42}, 19, 20}, {{8, 12, 20, 40}, 17, 18}};
    for (const Row& row : kRows)
        if (row.own == m)
            for (const int32_t code : row.current)
                if (code == c) return row.next;
    return m;
}

void AnalyticsContextSetter::Apply() {
    AnalyticsManager::set_ContextCode(NextCode(AnalyticsManager::get_ContextCode(), m_Context));
}

void CloudAnalytics::Start(const sr::Ref<System::String>& projectId) {
    if (started.get() == nullptr) started = TextList::New();
    started->Add(projectId);
}

namespace {
// The build's project identifier, the game's own unless the build sets one.
#ifdef ORVAN_ANALYTICS_PROJECT_ID
constexpr std::string_view kProjectId = ORVAN_ANALYTICS_PROJECT_ID;
#else
constexpr std::string_view kProjectId = Names::AnalyticsProjectId;
#endif
}  // namespace

void CloudAnalyticsStarter::Start() { CloudAnalytics::Start(sr::Str(kProjectId)); }

void DebugAssert::IsTrue(bool condition, const sr::Ref<System::Object>& message) {
    if (!condition) Fail(message);
}

void DebugAssert::IsNotNull(const sr::Ref<System::Object>& object, const sr::Ref<System::Object>& message) {
    if (object == nullptr) Fail(message);
}

void DebugAssert::Fail(const sr::Ref<System::Object>& message) {
    if (!OrvanEngine::Application::get_isEditor() || OrvanEngine::Application::get_isPlaying()) {
        OrvanEngine::Debug::LogError(message);
        OrvanEngine::Debug::Break();
        return;
    }
    throw sr::Error<OrvanEngine::OrvanException>(message.get() == nullptr ? std::string() : message->ToString()->ToUtf8());
}

}  // namespace Game
