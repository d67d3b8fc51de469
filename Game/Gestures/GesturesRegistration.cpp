#include "Game/Gestures/GesturesRegistration.h"

#include <string>

#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Gestures/Library/DirectionSegments.h"
#include "Game/Gestures/Library/DragGesture.h"
#include "Game/Gestures/Library/Finger.h"
#include "Game/Gestures/Library/GestureManager.h"
#include "Game/Gestures/Library/GestureMessageLogger.h"
#include "Game/Gestures/Library/GestureRecognizer.h"
#include "Game/Gestures/Library/GestureTypes.h"
#include "Game/Gestures/Library/InputGestureManagers.h"
#include "Game/Gestures/Library/LineGesture.h"
#include "Game/Gestures/Library/LongPressGesture.h"
#include "Game/Gestures/Library/PinchGesture.h"
#include "Game/Gestures/Library/RotationGesture.h"
#include "Game/Gestures/Library/ShapeDefinition.h"
#include "Game/Gestures/Library/ShapeElement.h"
#include "Game/Gestures/Library/ShapeElements.h"
#include "Game/Gestures/Library/ShapeLibrary.h"
#include "Game/Gestures/Library/ShapePattern.h"
#include "Game/Gestures/Library/ShapeStroke.h"
#include "Game/Gestures/Library/SliceGesture.h"
#include "Game/Gestures/Library/SwipeGesture.h"
#include "Game/Gestures/Library/SwipeGestures.h"
#include "Game/Gestures/Library/SwipeSegment.h"
#include "Game/Gestures/Library/TapGesture.h"
#include "Game/Gestures/Library/TouchGesture.h"
#include "Game/Gestures/Library/TouchGestureManager.h"
#include "Game/Gestures/PointerSource.h"
#include "Game/Gestures/TouchSwipeTracker.h"

namespace Game {

void RegisterGesturesClasses(sr::Image* i) {
    // Touch input.
    AddGameClass<PointerSource>(i);
    AddGameClass<TapCandidate>(i);
    AddGameClass<TouchSample>(i);
    AddGameClass<TouchSwipeTracker>(i);
    i->Add<SwipeDirection>();
    i->Add<MoveState>();
    i->Add<PinchAxis>();
    AddGameClass<Finger>(i);
    AddGameClass<TouchFinger>(i);
    AddGameClass<MouseFinger>(i);
    AddGameClass<SwipeSegment>(i);
    AddGameClass<FingerSegmentList>(i);
    AddGameClass<GestureInput>(i);
    AddGameClass<GestureManager>(i);
    AddGameClass<TouchGestureManager>(i);
    AddGameClass<MouseGestureManager>(i);
    i->Add<GestureRecognizer::FingerCount>();
    i->Add<GestureRecognizer::HitArea>();
    AddGameClass<GestureRecognizer>(i);
    AddGameClass<FingerGesture>(i);
    AddGameClass<TapGesture>(i);
    AddGameClass<LongPressGesture>(i);
    AddGameClass<TouchGesture>(i);
    AddGameClass<PassiveGesture>(i);
    AddGameClass<SwipeGesture>(i);
    AddGameClass<SliceGesture>(i);
    i->Add<DragGesture::Mode>();
    i->Add<DragGesture::AxisLock>();
    AddGameClass<DragGesture>(i);
    i->Add<PinchGesture::Filter>();
    AddGameClass<PinchGesture>(i);
    i->Add<RotationGesture::Axis>();
    AddGameClass<RotationGesture>(i);
    i->Add<ShapeCode>();
    i->Add<SegmentLengthRule>();
    i->Add<RelationPoint>();
    AddGameClass<SegmentRule>(i);
    AddGameClass<StrokeRelation>(i);
    AddGameClass<ShapeElement>(i);
    AddGameClass<ShapeStroke>(i);
    AddGameClass<ShapePattern>(i);
    AddGameClass<ShapeDefinition>(i);
    AddGameClass<ShapeLibrary>(i);
    AddGameClass<LineGesture>(i);
    AddGameClass<GestureMessageLogger>(i);
    AddGameClass<DirectionSegment3D>(i);
    AddGameClass<DirectionSegmentPath>(i);
    AddGameClass<DirectionSegmentHolder>(i);
    // A gesture's message targets hold no empty entry among several.
    GetDataBuildHooks().AddCheck("gesture message targets", [](const std::vector<BuiltObjectView>& objects,
                                                           std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        auto* gesture = dynamic_cast<GestureRecognizer*>(built.object.get());
        if (gesture == nullptr || gesture->messageTargets == nullptr) continue;
        const int32_t count = gesture->messageTargets->Length();
        for (int32_t t = 0; count > 1 && t < count; ++t)
            if ((*gesture->messageTargets)[t].get() == nullptr)
                faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                "a gesture's message targets hold an empty entry"});
    }
    });
}

}  // namespace Game
