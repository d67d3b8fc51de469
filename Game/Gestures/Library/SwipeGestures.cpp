#include "Game/Gestures/Library/SwipeGestures.h"

#include "Game/Gestures/Library/GestureManager.h"
#include "Game/Gestures/Library/GestureRecognizer.h"

namespace Game {

using SegmentLists = GestureManager::SegmentLists;

bool MatchesDirection(SwipeDirection direction, SwipeDirection rule) {
    using D = SwipeDirection;
    if (rule == D::Any || rule == direction) return true;
    const bool straight = direction == D::Up || direction == D::Right || direction == D::Down || direction == D::Left;
    const bool diagonal =
        direction == D::UpRight || direction == D::DownRight || direction == D::DownLeft || direction == D::UpLeft;
    switch (rule) {
        case D::DiagonalDown: return direction == D::DownRight || direction == D::UpLeft;
        case D::DiagonalUp: return direction == D::UpRight || direction == D::DownLeft;
        case D::Vertical: return direction == D::Up || direction == D::Down;
        case D::Horizontal: return direction == D::Right || direction == D::Left;
        case D::AnyDiagonal: return diagonal;
        case D::AnyStraight: return straight;
        default: return false;
    }
}

SwipeDirection OppositeDirection(SwipeDirection direction) {
    const int32_t code = int32_t(direction);
    if (code < int32_t(SwipeDirection::Up) || code > int32_t(SwipeDirection::UpLeft)) return SwipeDirection::Any;
    return SwipeDirection((code - 7 + 4) % 8 + 7);
}

SwipeDirection DirectionOrOpposite(bool keep, SwipeDirection direction) {
    return keep ? direction : OppositeDirection(direction);
}

sr::Ref<SwipeSegment> StraightSegment(const sr::Ref<FingerSegmentList>& list) {
    if (list == nullptr || list->Count() == 0) return nullptr;
    const sr::Ref<GestureManager> manager =
        GestureRecognizer::sharedManager != nullptr ? GestureRecognizer::sharedManager : GestureManager::get_Instance();
    const sr::Ref<FingerSegmentList> simple = list->Count() > 1 ? manager->SimplifySegments(list) : list;
    return simple->Count() == 1 ? simple->At(0) : nullptr;
}

}  // namespace Game
