#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"
#include "Game/Gestures/Library/ShapeLibrary.h"
#include "Platform/ScriptRuntime/Delegate.h"

namespace Game {

// Recognises a drawing of one or more strokes as one of its candidate
// shapes; a shape of several strokes waits a moment for each next stroke.
class LineGesture : public GestureRecognizer {
    SR_CLASS(LineGesture, GestureRecognizer);

public:
    using Codes = ShapeLibrary::Codes;
    using RecognizedHandler = sr::Delegate<void(sr::Ref<LineGesture>)>;

    SR_FIELD(int32_t, traversal) = 3;
    SR_FIELD(sr::Ref<Codes>, candidateIds);
    SR_FIELD(HitArea, startArea) = HitArea::Anywhere;
    SR_FIELD(HitArea, endArea) = HitArea::Anywhere;
    SR_FIELD(int32_t, maxPass) = 2;
    SR_FIELD(bool, reportUnmatched) = false;
    SR_FIELD(float, pixelTolerance) = 50;
    SR_FIELD(float, lengthTolerance) = 0.5f;
    SR_FIELD(float, strokeWait) = 0.8f;
    SR_NONSERIALIZED_FIELD(sr::Ref<FingerSegmentList>, singleStroke);
    SR_NONSERIALIZED_FIELD(ShapeCode, recognizedId) = ShapeCode::None;
    SR_NONSERIALIZED_FIELD(sr::Ref<ShapeElement::Strokes>, strokes);
    SR_NONSERIALIZED_FIELD(int32_t, matchPass) = 0;
    SR_NONSERIALIZED_FIELD(bool, expectsMultiStroke) = false;
    SR_NONSERIALIZED_FIELD(int32_t, maxStrokes) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, maxSegmentsPerStroke) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, drawStart);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, drawEnd);
    SR_NONSERIALIZED_FIELD(float, evaluateAt) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<Finger>, strokeFinger);
    SR_NONSERIALIZED_FIELD(bool, evaluated) = true;
    SR_NONSERIALIZED_FIELD(bool, strokePending) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<FingerSegmentList>, matchedMerged);
    SR_NONSERIALIZED_FIELD(sr::Ref<ShapeElement::StrokeArray>, matchedStrokes);
    SR_NONSERIALIZED_FIELD(sr::Ref<ShapeElement>, matchedShape);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, resultText);
    SR_NONSERIALIZED_FIELD(bool, libraryUsed) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<ShapeLibrary>, library);
    SR_NONSERIALIZED_FIELD(sr::Ref<RecognizedHandler>, Recognized);

    void Construct() override;

    void AddCandidate(ShapeCode id, bool replace);
    void RemoveCandidate(ShapeCode id);
    bool HasCandidate(ShapeCode id) const;
    int32_t CandidateCount() const { return candidateIds == nullptr ? 0 : candidateIds->Length(); }
    sr::Ref<ShapeElement> GetDefinition(ShapeCode code);
    void FetchLibrary();
    void ClearStrokes();
    void CancelWait() { evaluateAt = -1; }
    void Evaluate();

    void add_Recognized(const sr::Ref<RecognizedHandler>& handler) { Recognized = sr::Combine(Recognized, handler); }
    void AddRecognizedHandler(const sr::Ref<RecognizedHandler>& handler) { add_Recognized(handler); }
    void remove_Recognized(const sr::Ref<RecognizedHandler>& handler) { Recognized = sr::Remove(Recognized, handler); }

    void OnSegmentsComplete(sr::Ref<Fingers> fingers, sr::Ref<GestureManager::SegmentLists> lists, int32_t count);
    void SubscribeEvents() override;

protected:
    SR_METHOD(Update);
    void Update();
    void ListenToEvents(bool add) override;

private:
    void UpdateCandidateStats(ShapeCode id);
    ShapeCode RecognizeDrawing();
    void TakeMatch(ShapeCode code);
};

}  // namespace Game
