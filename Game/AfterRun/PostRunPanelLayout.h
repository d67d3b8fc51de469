#pragma once
#include <cstdint>

#include "Game/Panels/PanelServices.h"
#include "Kits/Panelkit/Lists/UICenterOnChild.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/FieldAttributes.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// Lays out the panel shown after a run, a frame after it opens, in one of
// two forms; it shows the map whenever the map's stages are known, except
// after a tournament's run, whose result comes first: the normal form's
// SHOW MAP then opens the map (MapDisplayOpened), the result toggled back
// and the extras hidden, in the map form, and HIDE MAP (CloseMapForm, once
// the map has left the display) brings the result back. With the
// post-run map on display the map's progress is revealed, the body grows by
// extraHeight and sits on mapAnchor, the map's lower edge rises to
// mapBottomOffset, the missions and daily-challenges cards take the
// first two points of cardPath, the view moving on to the next card every
// 4 s of real time until the player drags it, and after the run that marks
// a new player, while a boost slot is free, the boost prompt is triggered
// beside the map (the map comes after every run: the prompt would
// otherwise never show). Otherwise the body keeps its
// designed height on normalAnchor, the map edge its designed offset, the
// normal extras show, and one result panel is triggered: the tournament's
// while its result is due, else the boost prompt or the plain result when
// the post-run switch is on, else the alternative one after the long-time
// players' end. Closing toggles the triggered panel back and hides the
// extras and cards; each opening lays the panel out again.
class PostRunPanelLayout : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PostRunPanelLayout, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using TransformRef = sr::Ref<OrvanEngine::Transform>;
    using PositionList = System::Collections::Generic::List<OrvanEngine::Vector3>;
    using TransformList = System::Collections::Generic::List<TransformRef>;

    static constexpr float kCardSeconds = 4.f;

    SR_FIELD(GameObjectRef, resultPanel);
    SR_FIELD(GameObjectRef, alternativePanel);
    SR_FIELD(GameObjectRef, tournamentPanel);
    SR_FIELD(GameObjectRef, boostPromptPanel);
    SR_FIELD(GameObjectRef, mapPanel);
    SR_FIELD(sr::Ref<sr::Array<GameObjectRef>>, normalExtras);
    SR_FIELD(GameObjectRef, cardPath);
    SR_FIELD(sr::Ref<MissionsCard>, missionsCard);
    SR_FIELD(sr::Ref<ChallengesCard>, challengesCard);
    SR_FIELD(GameObjectRef, panelBody);
    SR_FIELD(int32_t, extraHeight,
             sr::Attr<OrvanEngine::FieldHintAttribute>(
                 sr::Str("Specify the extra height (in pixels) for the post-run panel."))) = 0;
    SR_FIELD(sr::Ref<Panelkit::UIWidget>, mapBottomWidget,
             sr::Attr<OrvanEngine::FieldHintAttribute>(
                 sr::Str("Specify the UIWidget that will control the lower position of the map.")));
    SR_FIELD(int32_t, mapBottomOffset,
             sr::Attr<OrvanEngine::FieldHintAttribute>(
                 sr::Str("Specify the pixel value to move the bottom edge of the map up post-run."))) = 0;
    SR_FIELD(TransformRef, normalAnchor);
    SR_FIELD(TransformRef, mapAnchor);

    GameObjectRef get_TriggeredPanel() const { return triggeredPanel; }
    sr::Ref<MissionsCardPresenter> get_MissionsPresenter() const { return missionsPresenter; }
    sr::Ref<ChallengesCardPresenter> get_ChallengesPresenter() const { return challengesPresenter; }
    void Layout();
    // Back from a map form SHOW MAP opened to the normal form, the cards
    // put away; nothing in any other form.
    SR_METHOD(CloseMapForm);
    void CloseMapForm();

private:
    SR_PRIVATE_FIELD(sr::Ref<PositionList>, cardPositions);
    SR_PRIVATE_FIELD(sr::Ref<TransformList>, cardTransforms);
    SR_PRIVATE_FIELD(sr::Ref<Panelkit::UICenterOnChild>, centerer);
    SR_PRIVATE_FIELD(sr::Ref<MissionsCardPresenter>, missionsPresenter);
    SR_PRIVATE_FIELD(sr::Ref<ChallengesCardPresenter>, challengesPresenter);
    SR_PRIVATE_FIELD(GameObjectRef, triggeredPanel);
    // The boosts' invitation shown beside the map form's panel.
    SR_PRIVATE_FIELD(GameObjectRef, invitedPanel);
    SR_PRIVATE_FIELD(int32_t, bodyHeight) = 0;
    SR_PRIVATE_FIELD(TransformRef, bodyTransform);
    SR_PRIVATE_FIELD(sr::Ref<Panelkit::UIWidget>, bodyWidget);
    SR_PRIVATE_FIELD(int32_t, mapBottomDefault) = 0;
    SR_PRIVATE_FIELD(bool, started) = false;
    SR_PRIVATE_FIELD(bool, mapOpenedByPlayer) = false;

    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapDisplayOpened);
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnMapDisplayOpened();
    void WithdrawInvitation();

    sr::Coro DelayedLayout();
    sr::Coro CycleCards();
    sr::Coro UpdateChallenges();
    void LayOutMapForm();
    void LayOutNormalForm();
    void PlaceBody(const TransformRef& anchor, int32_t height, int32_t bottomOffset);
    void TriggerPanel(const GameObjectRef& panel);
    void PlaceCards();
    TransformRef PlaceCard(const GameObjectRef& card, int32_t index);
    bool CenteredOn(int32_t index) const;
    void SetExtrasActive(bool active);
    void PutCardsAway();
};

}  // namespace Game
