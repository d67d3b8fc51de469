#pragma once
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {
class UISprite;
}

namespace Game {

// On a button's object: the panel that button opens (its click handler
// opens it through MenuPanelActions), and, when that panel is the info page
// screen, the row of the info pages it shows there (none below 0).
class LinkedPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LinkedPanel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<AnimatedPanel>, panel);
    SR_FIELD(int32_t, page) = -1;
    void OnClick();

private:
    SR_METHOD(OnClick);
};

// Three one-line actions for menu buttons: open the panel an object links
// to, close the front screen, and flip a switch whose turning off asks the
// HUD to rebuild its slots.
class MenuPanelActions : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuPanelActions, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, switchOn) = false;

    // The linked panel, shown; null (and nothing shown) without an object
    // or its link.
    static sr::Ref<AnimatedPanel> OpenLinkedPanel(const sr::Ref<OrvanEngine::GameObject>& target);
    // Whether the home's screens may open now: in the menu, with no run
    // asked for or starting.
    static bool HomeScreensMayOpen();
    static void ClosePanel();
    void Toggle();
    // ClosePanel for a button's click (the UI kit calls instance methods).
    void Close() { ClosePanel(); }

private:
    SR_STATIC_METHOD(OpenLinkedPanel);
    SR_STATIC_METHOD(ClosePanel);
    SR_METHOD(Toggle);
    SR_METHOD(Close);
};

// Conditions and actions of the menu's buttons, each one call. Those that
// open a screen answer true even when the screen manager refuses it, but
// the two that hand back the panel.
// The offer shortcut also registers its two calls on its object, under their
// names, as the check and show calls of a pop-up trigger beside it.
class OfferShortcut : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfferShortcut, OrvanEngine::ScriptBehaviour);

public:
    static bool CanShowOffer();
    static bool ShowOffer();

private:
    SR_STATIC_METHOD(CanShowOffer);
    SR_STATIC_METHOD(ShowOffer);
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();
};

class SimpleScreenShortcut : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SimpleScreenShortcut, OrvanEngine::ScriptBehaviour);

public:
    static sr::Ref<AnimatedPanel> Open();

private:
    SR_STATIC_METHOD(Open);
};

class FeatureShortcut : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FeatureShortcut, OrvanEngine::ScriptBehaviour);

public:
    static bool IsAvailable();
    static bool Open();

private:
    SR_STATIC_METHOD(IsAvailable);
    SR_STATIC_METHOD(Open);
};

class UpdateNoticeShortcut : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpdateNoticeShortcut, OrvanEngine::ScriptBehaviour);

public:
    static bool Open();
    // Both need the update notice's instance.
    static void OpenStorePage();
    static void Dismiss();

private:
    SR_STATIC_METHOD(Open);
    SR_STATIC_METHOD(OpenStorePage);
    SR_STATIC_METHOD(Dismiss);
};

class CharacterPreviewShortcut : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterPreviewShortcut, OrvanEngine::ScriptBehaviour);

public:
    // The character is not used.
    static sr::Ref<AnimatedPanel> Open(int32_t character);
    // The preview item whose purchase started; null when none could.
    static sr::Ref<StoreItem> GetPreviewOffer();

private:
    SR_STATIC_METHOD(Open);
    SR_STATIC_METHOD(GetPreviewOffer);
};

// The character preview screen's content: the portrait and the name of the
// character a pop-up's preview names in the menu context. The pop-up sets
// the character after the screen has opened, so the panel looks every
// frame and shows a character once it is named.
class CharacterPreviewPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterPreviewPanel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UISprite>, portrait);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, nameObject);  // its label shows the name's key
    int32_t get_ShownCharacter() const { return shown; }

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(Update);
    void OnEnable() { shown = -1; }
    void Update();

private:
    SR_PRIVATE_FIELD(int32_t, shown) = -1;
};

}  // namespace Game
