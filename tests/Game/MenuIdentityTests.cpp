// The session's identifiers, the link opener and poses kept relative to a
// moving anchor.
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Utilities/RelativePose.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Online/UrlOpener.h"
#include "Game/Utilities/UtilityServices.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::SessionInfo;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

int& ReadyEvents() {
    static int count = 0;
    return count;
}

class DeviceIdProbe : public System::Object {
    SR_CLASS(DeviceIdProbe, System::Object);

public:
    void OnDeviceIdReady() { ++ReadyEvents(); }
    SR_METHOD(OnDeviceIdReady);
};

class MenuIdentity : TestClassesOf<DeviceIdProbe>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        ReadyEvents() = 0;
        Game::EventBus::Listen<Game::Events::DeviceIdReady>(sr::New<DeviceIdProbe>());
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
};

TEST_F(MenuIdentity, HandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(SessionInfo::StaticClass(), {CoroutineByName("RetryRoutine")}));
}

TEST_F(MenuIdentity, TheSessionIdEmbedsThePlaceholderUntilTheDeviceIdArrivesOnce) {
    Game::DeviceNatives::vendorIdentifierKnown = false;
    Add<SessionInfo>(Make("Session"));
    Frames(15);  // 1.5 s: asked at start and once more
    EXPECT_EQ(SessionInfo::GetDeviceId()->ToUtf8(), Game::Names::DeviceIdPlaceholder);
    const std::string before = SessionInfo::GetSessionId()->ToUtf8();
    EXPECT_EQ(before.rfind("NO-DEVICE-ID_", 0), 0u) << before;
    EXPECT_EQ(before.find_first_of("abcdefghijklmnopqrstuvwxyz/: "), std::string::npos) << before;
    EXPECT_EQ(ReadyEvents(), 0);

    Game::DeviceNatives::vendorIdentifierKnown = true;
    Game::DeviceNatives::vendorIdentifier = sr::Str("ab12-cd");
    Frames(25);
    EXPECT_EQ(SessionInfo::GetDeviceId()->ToUtf8(), "ab12-cd");
    EXPECT_EQ(ReadyEvents(), 1);
    EXPECT_EQ(SessionInfo::GetSessionId()->ToUtf8().rfind("AB12-CD_", 0), 0u);
}

TEST_F(MenuIdentity, AnInstallIdIsTheStoredOneOrANewLowerCaseOne) {
    const std::string fresh = SessionInfo::GetInstallId()->ToUtf8();
    EXPECT_GT(fresh.size(), 16u);
    EXPECT_EQ(fresh.find_first_not_of("0123456789abcdef"), std::string::npos) << fresh;
}

TEST_F(MenuIdentity, TheOpenerAnswersForWebAddressesAndKeepsWhatItWasHanded) {
    EXPECT_TRUE(Game::UrlOpener::Open(sr::Str("https://example.org/page"), nullptr));
    EXPECT_FALSE(Game::UrlOpener::OpenIfPossible(sr::Str("runner-nobody://x")));
    EXPECT_FALSE(Game::UrlOpener::OpenIfPossible(nullptr));
    ASSERT_EQ(Game::DeviceNatives::openedUrls->get_Count(), 2);
    EXPECT_EQ((*Game::DeviceNatives::openedUrls)[1]->ToUtf8(), "runner-nobody://x");
}

TEST_F(MenuIdentity, ARelativePoseFollowsItsAnchorAndKeepsItsRotation) {
    auto anchor = Make("Anchor");
    anchor->get_transform()->set_position(Vector3(10, 0, 0));
    Game::TransformPose pose;
    pose.position = Vector3(1, 2, 3);
    pose.rotation = Quaternion::Euler(0, 30, 0);
    Game::RelativePose relative(anchor, pose);
    EXPECT_TRUE(relative.IsValid());
    EXPECT_EQ(relative.get_LocalPose().position, Vector3(-9, 2, 3));
    anchor->get_transform()->set_position(Vector3(20, 0, 0));
    EXPECT_EQ(relative.WorldPose().position, Vector3(11, 2, 3));
    anchor->get_transform()->set_rotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(relative.WorldPose().rotation, pose.rotation);  // whatever the anchor did

    OrvanEngine::Object::Destroy(anchor);
    Frame();
    EXPECT_FALSE(relative.IsValid());
    EXPECT_THROW(relative.WorldPose(), sr::Error<System::NullReferenceException>);
    Game::RelativePose unanchored;
    EXPECT_THROW(unanchored.Set(pose), sr::Error<System::NullReferenceException>);
}

}  // namespace
}  // namespace gametest
