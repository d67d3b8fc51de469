// The application class through the script API, over a scripted platform.
#include <fstream>

#include "Runtime/Core/Objects/UserAuthorization.h"
#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/InputManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/ApplicationInternalCalls.h"
#include "ScriptAPI/Handheld.h"
#include "ScriptAPI/InternalCalls.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::Application;
using sr::Str;

class ApplicationCalls : public scenetest::SceneFixture {
protected:
    apptest::TempFolder m_Folder;
    apptest::TestPlatform m_Platform{m_Folder.path + "/defaults.plist"};
};

std::string Text(const sr::Ref<System::String>& s) { return s.get() ? s->ToUtf8() : "<null>"; }

TEST_F(ApplicationCalls, EveryApplicationDebugAndDisplayCallIsRegistered) {
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(OrvanEngine::ApplicationInternalCallNames()),
              std::vector<std::string>{});
}

TEST_F(ApplicationCalls, FoldersFollowTheBundleAndThePersistentFolderIsCreated) {
    EXPECT_EQ(Text(Application::get_dataPath()), "/bundle/Game.app/Data");
    EXPECT_EQ(Text(Application::get_streamingAssetsPath()), "/bundle/Game.app/Data/Raw");

    m_Platform.documents = m_Folder.path + "/home/Documents";
    ResetPlatformQueriesForTesting();
    EXPECT_EQ(Text(Application::get_persistentDataPath()), m_Platform.documents);
    EXPECT_TRUE(std::filesystem::is_directory(m_Platform.documents));

    // A regular file in the way, or no folder at all, gives the empty text.
    m_Platform.documents = m_Folder.path + "/taken";
    std::ofstream(m_Platform.documents) << "x";
    ResetPlatformQueriesForTesting();
    EXPECT_EQ(Text(Application::get_persistentDataPath()), "");
    m_Platform.documents.clear();
    ResetPlatformQueriesForTesting();
    EXPECT_EQ(Text(Application::get_persistentDataPath()), "");
}

TEST_F(ApplicationCalls, ReachabilityFollowsTheFlags) {
    struct Case {
        bool known, reachable, connectionRequired, viaCarrier;
        OrvanEngine::NetworkReachability expected;
    };
    using R = OrvanEngine::NetworkReachability;
    const Case cases[] = {
        {false, true, false, false, R::NotReachable},                    // no flags
        {true, false, false, false, R::NotReachable},                    // flight mode
        {true, true, true, false, R::NotReachable},                      // a connection must be made first
        {true, true, true, true, R::ReachableViaCarrierDataNetwork},     // cellular
        {true, true, false, false, R::ReachableViaLocalAreaNetwork},     // local network
    };
    for (const Case& c : cases) {
        m_Platform.reachabilityKnown = c.known;
        m_Platform.reachability = {c.reachable, c.connectionRequired, c.viaCarrier};
        EXPECT_EQ(Application::get_internetReachability(), c.expected)
            << c.known << c.reachable << c.connectionRequired << c.viaCarrier;
    }
}

TEST_F(ApplicationCalls, ARefusedAuthorizationClearsTheRequestWithoutGranting) {
    const int granted = GetUserAuthorizationGrantedMode();
    RequestUserAuthorization(0x30, nullptr);
    EXPECT_EQ(Application::GetUserAuthorizationRequestMode_Internal(), 0x30);
    Application::ReplyToUserAuthorizationRequest(false, true);
    EXPECT_EQ(Application::GetUserAuthorizationRequestMode_Internal(), 0);
    EXPECT_EQ(GetUserAuthorizationGrantedMode(), granted);

    RequestUserAuthorization(0x40, nullptr);
    Application::ReplyToUserAuthorizationRequest(true);
    EXPECT_EQ(Application::GetUserAuthorizationRequestMode_Internal(), 0);
    EXPECT_EQ(GetUserAuthorizationGrantedMode(), granted | 0x40);
}

TEST_F(ApplicationCalls, AFullScreenMovieReachesThePlayerWithEveryArgument) {
    OrvanEngine::Handheld::PlayFullScreenMovie(Str("intro.orvv"), OrvanEngine::Color(0.25f, 0.5f, 0.75f, 1.0f), 2, 1,
                                               true);
    ASSERT_EQ(m_Platform.movies.size(), 1u);
    const apptest::TestPlatform::Movie& movie = m_Platform.movies[0];
    EXPECT_EQ(movie.path, "intro.orvv");
    EXPECT_EQ(movie.rgba[0], 0.25f);
    EXPECT_EQ(movie.rgba[2], 0.75f);
    EXPECT_EQ(movie.rgba[3], 1.0f);
    EXPECT_EQ(movie.controlMode, 2);
    EXPECT_EQ(movie.scalingMode, 1);
    EXPECT_TRUE(movie.cancelOnTouch);
}

TEST_F(ApplicationCalls, QuitURLsAndTheFrameRateReachThePlayer) {
    Application::OpenURL(Str("http://example.org/a?b=1"));
    Application::OpenURL(nullptr);
    EXPECT_EQ(m_Platform.openedURLs, (std::vector<std::string>{"http://example.org/a?b=1", ""}));

    const int previousRate = GetTargetFrameRate();
    Application::set_targetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    SetTargetFrameRate(previousRate);

    InputManager* input = GetInputManager();
    ASSERT_NE(input, nullptr);
    input->m_QuitRequested = false;
    Application::Quit();
    EXPECT_TRUE(input->m_QuitRequested);
    input->m_QuitRequested = false;

    EXPECT_TRUE(Application::get_isPlaying());
}

TEST_F(ApplicationCalls, LoadingALevelThatIsNotInTheBuildOnlyLogs) {
    scenetest::LogRecorder recorder;
    Application::LoadLevel(99);
    Application::LoadLevelAdditive(Str("Missing"));
    EXPECT_EQ(recorder.With("Level '' (99) couldn't be loaded because it has not been added to the build settings.")
                  .size(),
              1u);
    EXPECT_EQ(recorder.With("Level 'Missing' (-1) couldn't be loaded").size(), 1u);
}

}  // namespace
