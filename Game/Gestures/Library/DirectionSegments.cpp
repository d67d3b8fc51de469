#include "Game/Gestures/Library/DirectionSegments.h"

#include <cstdio>
#include <string>

#include "Game/Gestures/Library/GestureNames.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

std::string PointText(Vector3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", double(p.x), double(p.y), double(p.z));
    return text;
}

}  // namespace

DirectionSegment3D::DirectionSegment3D(SwipeDirection towards, Vector3 from, Vector3 to) {
    OrvanEngine::Debug::Log(sr::Str(std::string(GestureNames::DirectionSegmentLogged) +
                                    sr::EnumToString(towards)->ToUtf8() + " from " + PointText(from) + " to " +
                                    PointText(to)));
    direction = towards;
    start = from;
    end = to;
}

void DirectionSegment3D::SetPoint(bool isStart, float x, float y, float z) {
    (isStart ? start : end) = Vector3(x, y, z);
}

void DirectionSegmentPath::Construct() {
    System::Object::Construct();
    segments = Segments::New();
}

void DirectionSegmentPath::SetPoint(int32_t index, bool isStart, float x, float y, float z) {
    At(index)->SetPoint(isStart, x, y, z);
    if (isStart && index >= 1) {
        At(index - 1)->SetPoint(false, x, y, z);
    } else if (!isStart && index < Count() - 1) {
        At(index + 1)->SetPoint(true, x, y, z);
    }
}

void DirectionSegmentHolder::Construct() {
    System::Object::Construct();
    items = Items::New();
}

}  // namespace Game
