#include "Game/Hero/CharacterInputController.h"

#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Gestures/PointerSource.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Input.h"

namespace Game {

namespace {
// The desktop editor's platforms, and the keys read there.
constexpr int32_t kEditorPlatformA = 0;
constexpr int32_t kEditorPlatformB = 7;
constexpr int32_t kUpArrow = 273;
constexpr int32_t kDownArrow = 274;
constexpr int32_t kRightArrow = 275;
constexpr int32_t kLeftArrow = 276;
constexpr int32_t kSpace = 32;
constexpr int32_t kRightControl = 305;
constexpr int32_t kKeypad0 = 256;
// TrackTutorial::inputMethod: what the last input came from.
constexpr int32_t kInputTouch = 0;
constexpr int32_t kInputKeys = 1;
constexpr int32_t kInputMouse = 2;

sr::Ref<System::Object> Point(float x, float y) {
    auto point = sr::Array<float>::New(2);
    (*point)[0] = x;
    (*point)[1] = y;
    return point;
}
}  // namespace

sr::Ref<TouchSwipeTracker> CharacterInputController::get_GestureTracker() {
    if (gestureTracker == nullptr) gestureTracker = sr::New<TouchSwipeTracker>();
    return gestureTracker;
}

void CharacterInputController::SetLaneSwipesEnabled(bool left, bool right) {
    if (sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController(); input != nullptr) {
        input->leftEnabled = left;
        input->rightEnabled = right;
    }
}

void CharacterInputController::SetSwipeUpEnabled(bool on) {
    if (sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController(); input != nullptr)
        input->upEnabled = on;
}

void CharacterInputController::SetSwipeDownEnabled(bool on) {
    if (sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController(); input != nullptr)
        input->downEnabled = on;
}

void CharacterInputController::SetInputEnabled(bool on) {
    if (sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController(); input != nullptr)
        input->upEnabled = input->downEnabled = input->leftEnabled = input->rightEnabled = on;
}

void CharacterInputController::ResetGestures() {
    get_GestureTracker()->Reset();
    tapMode = false;
}

void CharacterInputController::EnableVerticalSwipes() {
    upEnabled = true;
    downEnabled = true;
    set_enabled(true);
}

void CharacterInputController::ClearInput() {
    swipeUp = swipeDown = swipeLeft = swipeRight = tapped = keyTapped = false;
}

sr::Ref<System::Object> CharacterInputController::CentrePoint() {
    return Point(static_cast<float>(OrvanEngine::Screen::get_width() / 2),
                 static_cast<float>(OrvanEngine::Screen::get_height() / 2));
}

void CharacterInputController::SendCentreTap() {
    SendMessage(sr::Str(CharacterNames::OnTap), CentrePoint(), OrvanEngine::SendMessageOptions::RequireReceiver);
    EventBus::Send<Events::TapModeTap>();
}

void CharacterInputController::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::GamePaused>(self);
    EventBus::Listen<Events::GameResumed>(self);
    EventBus::Listen<Events::TapModeChanged>(self);
}

void CharacterInputController::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterInputController::ReadEditorKeys() {
    using OrvanEngine::Input;
    const int32_t platform = OrvanEngine::Application::get_platform();
    if (platform != kEditorPlatformA && platform != kEditorPlatformB) return;
    swipeUp = Input::GetKeyDown(kUpArrow);
    swipeDown = Input::GetKeyDown(kDownArrow);
    swipeLeft = Input::GetKeyDown(kLeftArrow);
    swipeRight = Input::GetKeyDown(kRightArrow);
    keyTapped = Input::GetKeyDown(kSpace) || Input::GetKeyDown(kRightControl) || Input::GetKeyDown(kKeypad0);
    if (swipeUp || swipeDown || swipeLeft || swipeRight || keyTapped) TrackTutorial::inputMethod = kInputKeys;
}

void CharacterInputController::Update() {
    ClearInput();
    ReadEditorKeys();
    const sr::Ref<TouchSwipeTracker> tracker = get_GestureTracker();
    tracker->Update();
    swipeUp = swipeUp || tracker->get_SwipedUp();
    swipeDown = swipeDown || tracker->get_SwipedDown();
    swipeLeft = swipeLeft || tracker->get_SwipedLeft();
    swipeRight = swipeRight || tracker->get_SwipedRight();
    tapped = tracker->get_Tapped();
    tapX = tracker->get_TapX();
    tapY = tracker->get_TapY();
    if (tracker->get_HasGesture()) TrackTutorial::inputMethod = PointerSource::mouseInUse ? kInputMouse : kInputTouch;
    Dispatch();
}

void CharacterInputController::SendOwn(std::string_view message, const sr::Ref<System::Object>& value) {
    constexpr auto required = OrvanEngine::SendMessageOptions::RequireReceiver;
    if (value != nullptr)
        SendMessage(sr::Str(message), value, required);
    else
        SendMessage(sr::Str(message), required);
}

void CharacterInputController::SendRelay(std::string_view message, const sr::Ref<System::Object>& value) {
    if (relayTarget == nullptr) return;
    constexpr auto required = OrvanEngine::SendMessageOptions::RequireReceiver;
    if (value != nullptr)
        relayTarget->SendMessage(sr::Str(message), value, required);
    else
        relayTarget->SendMessage(sr::Str(message), required);
}

void CharacterInputController::SendTap(float x, float y) {
    const sr::Ref<System::Object> point = Point(x, y);
    SendOwn(CharacterNames::OnTap, point);
    if (tapMode) EventBus::Send<Events::TapModeTap>();
    SendRelay(CharacterNames::OnTap, point);
}

void CharacterInputController::Dispatch() {
    if (swipeLeft || swipeRight) {
        const bool left = swipeLeft;
        if (left ? leftEnabled : rightEnabled) {
            const sr::Ref<System::Object> side = sr::Box(left ? SwipeSide::Left : SwipeSide::Right);
            SendOwn(CharacterNames::OnLaneSwipe, side);
            if (tapMode) SendCentreTap();
            SendRelay(CharacterNames::OnLaneSwipe, side);
        }
    } else if (swipeDown) {
        if (downEnabled) {
            if (tapMode) {
                SendCentreTap();
            } else {
                SendOwn(CharacterNames::OnSwipeDown, nullptr);
                SendOwn(CharacterNames::OnSwipeDownFollowUp, nullptr);
            }
            SendRelay(CharacterNames::OnSwipeDown, nullptr);
        }
    } else if (swipeUp && upEnabled) {
        SendOwn(CharacterNames::OnSwipeUp, nullptr);
        if (tapMode) SendCentreTap();
        SendRelay(CharacterNames::OnSwipeUp, nullptr);
    }
    if (tapped) SendTap(tapX, tapY);
    if (!keyTapped) return;
    const sr::Ref<System::Object> centre = CentrePoint();
    const auto& point = static_cast<sr::Array<float>&>(*centre);
    SendTap(point[0], point[1]);
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr || tracking->get_StateMachine() == nullptr) return;
    const sr::Ref<CharacterMotionState> current = tracking->get_StateMachine()->Peek();
    if (current != nullptr && !current->AllowsSplineSwitch()) EventBus::Send<Events::TapWithoutReattach>();
}

}  // namespace Game
