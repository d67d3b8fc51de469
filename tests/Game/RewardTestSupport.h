#pragma once
// The front end's notice service in a test: the service and its two panels
// (the plain notices on the first, the doubling offer's on the second),
// each on a bare object of its own. The notices shown are read back from
// the run summary's "reward events".
#include <string>
#include <vector>

#include <initializer_list>
#include <utility>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/NoticeService.h"
#include "Game/Popups/RewardNoticePanel.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {

template<class MakeObject>
sr::Ref<Game::NoticeService> MakeNoticeService(MakeObject make) {
    RunSummaryStub::Install();
    const sr::Ref<Game::NoticeService> service = make("Notices")->template AddComponent<Game::NoticeService>();
    service->panelA = make("PlainNotices")->template AddComponent<Game::RewardNoticePanel>();
    service->panelB = make("OfferNotices")->template AddComponent<Game::RewardNoticePanel>();
    service->panelB->acceptMode = 1;
    return service;
}

// The notices shown since the last call, "Notice(kind, id, count, mode)".
inline std::vector<std::string> TakeNotices() {
    std::vector<std::string>& events = RunSummaryStub::Appended()["reward events"];
    std::vector<std::string> notices;
    for (const std::string& event : events)
        if (event.rfind("Notice(", 0) == 0) notices.push_back(event);
    events.clear();
    return notices;
}

// The reward screens over a small catalogue: the menu screen manager with
// screens made in the test (each its content under an animated panel), a
// string table of the texts given, and widgets on children.
class RewardScreenTest : public StoreTest {
protected:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    void SetUp() override {
        StoreTest::SetUp();
        RunSummaryStub::Install();
        Add<Game::UnscaledTime>(Make("Clock"));
        root = Make("Menus");
        auto backdrop = Make("MenuBackdrop");
        Add<Game::MenuToggleRelay>(backdrop);
        manager = Add<Game::MenuScreenManager>(root);
        manager->toggleTarget = backdrop;
        Frame();  // the manager starts
    }
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        Game::EventBus::ResetTables();
        StoreTest::TearDown();
    }
    // A screen of that name under the manager; its content, inactive.
    GameObjectRef Screen(std::string_view name) {
        auto screen = Make(std::string(name).c_str());
        screen->get_transform()->SetParent(root->get_transform(), false);
        auto content = Child(screen, "Content");
        content->SetActive(false);
        auto panel = Add<Game::AnimatedPanel>(screen);
        panel->panelObject = content;
        panel->extraObjects = Game::AnimatedPanel::GameObjectArray::New(1);
        (*panel->extraObjects)[0] = content;
        return content;
    }
    GameObjectRef Child(const GameObjectRef& parent, const char* name) {
        auto child = Make(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    // A child with a label (and a localized label over it).
    sr::Ref<Panelkit::UILabel> Label(const GameObjectRef& parent, const char* name, bool localized = false) {
        auto child = Child(parent, name);
        auto label = Add<Panelkit::UILabel>(child);
        if (localized) Add<Game::LocalizedLabel>(child)->EnsureLabel();
        return label;
    }
    sr::Ref<Panelkit::UITexture> Texture(const GameObjectRef& parent, const char* name) {
        return Add<Panelkit::UITexture>(Child(parent, name));
    }
    static std::string TextOf(const sr::Ref<Panelkit::UILabel>& label) {
        return label->text.get() != nullptr ? label->text->ToUtf8() : "";
    }
    static Item Named(Item item, const char* titleKey) {
        item->titleKey = sr::Str(titleKey);
        return item;
    }
    static void Contain(const Item& pack, std::initializer_list<const char*> ids) {
        pack->contents = Game::StoreItem::StringList::New();
        pack->contentsExclusive = Game::StoreItem::BoolList::New();
        for (const char* id : ids) {
            pack->contents->Add(sr::Str(id));
            pack->contentsExclusive->Add(false);
        }
    }
    // Frames enough for the front screen's show and its content's first frame.
    void Settle() { Frames(8); }
    void CloseFront() {
        Frames(8);
        Game::MenuScreenManager::CloseScreen();
        Frames(8);
    }

    GameObjectRef root;
    sr::Ref<Game::MenuScreenManager> manager;
};

}  // namespace gametest
