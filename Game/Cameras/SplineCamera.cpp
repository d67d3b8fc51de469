#include "Game/Cameras/SplineCamera.h"

#include <algorithm>

#include "Game/Framework/DictionaryWrapper.h"
#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenPath.h"
#include "Game/Tween/TweenArgs.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;
namespace A = TweenArg;

void SplineCamera::Awake() {
    const std::string name = get_gameObject()->get_name()->ToUtf8();
    lookTarget = OrvanEngine::GameObject::Create(sr::Str(std::string(LookTargetPrefix) + name));
    mover = OrvanEngine::GameObject::Create(sr::Str(std::string(MoverPrefix) + name));
    cameraName = sr::Str(CameraNames::Spline);
}

sr::Ref<sr::Array<Vector3>> SplineCamera::Nodes(const sr::Ref<TweenPath>& path, bool reversed) {
    if (path == nullptr || path->nodes == nullptr)
        throw sr::Error<System::NullReferenceException>("SplineCamera: no path");
    const int32_t count = path->nodes->get_Count();
    auto nodes = sr::NewArray<Vector3>(count);
    for (int32_t i = 0; i < count; ++i) (*nodes)[i] = (*path->nodes)[reversed ? count - 1 - i : i];
    return nodes;
}

void SplineCamera::Place(int32_t reverse) {
    const auto positions = Nodes(positionPath, reverse == 1);
    const auto looks = Nodes(lookPath, false);
    mover->get_transform()->set_position((*positions)[0]);
    lookTarget->get_transform()->set_position((*looks)[0]);
    get_transform()->LookAt((*looks)[0], Vector3::get_up());
}

void SplineCamera::Play(int32_t reverse, EasingKind moveEase, EasingKind lookEase) {
    const auto positions = Nodes(positionPath, reverse == 1);
    const auto looks = Nodes(lookPath, false);
    auto move = DictionaryWrapper::New();
    move->Set(A::Path, positions);
    move->Set(A::Time, sr::Box(duration));
    move->Set(A::Ease, sr::Box(moveEase));
    move->Set(A::CompleteCallback, sr::Str(FinishedMessage));
    move->Set(A::CompleteCallbackTarget, get_gameObject());
    move->Set(A::CompleteCallbackArgument, sr::Ref<System::Object>(this));
    TweenEngine::TweenPositionTo(mover, move);
    auto look = DictionaryWrapper::New();
    look->Set(A::Path, looks);
    look->Set(A::Time, sr::Box(duration));
    look->Set(A::Ease, sr::Box(lookEase));
    TweenEngine::TweenPositionTo(lookTarget, look);
    flags = flags | SplineCameraFlags::Playing;
}

void SplineCamera::LateUpdate() {
    if (mover == nullptr || lookTarget == nullptr) return;
    const Vector3 position = mover->get_transform()->get_position();
    const Vector3 target = lookTarget->get_transform()->get_position();
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(position);
    lookAt = target;
    transform->LookAt(target, Vector3::get_up());
}

}  // namespace Game
