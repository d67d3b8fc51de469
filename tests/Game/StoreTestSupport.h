#pragma once
// A catalogue built in the test: items authored on an inactive object, the
// Store woken (and, when asked, started) once they are all there.
#include <initializer_list>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest {

class StoreTest : public GameFrameTest {
protected:
    using Item = sr::Ref<Game::StoreItem>;

    static Item NewItem(const char* id, Game::StoreItemKind kind = Game::StoreItemKind::Pack, int32_t price = 100,
                        Game::StoreCurrency currency = Game::StoreCurrency::Standard) {
        auto item = sr::New<Game::StoreItem>();
        item->id = sr::Str(id);
        item->kind = kind;
        item->currency = currency;
        item->enabled = true;
        for (int32_t i = 0; i < item->levels->get_Count(); ++i) (*item->levels->prices)[i] = price * (i + 1);
        return item;
    }
    // The store with these items, woken; started too when ready.
    sr::Ref<Game::Store> MakeStore(std::initializer_list<Item> items, bool ready = true) {
        const auto object = Make("Store");
        object->SetActive(false);
        store = Add<Game::Store>(object);
        store->items = Game::Store::ItemList::New();
        for (const Item& item : items) store->items->Add(item);
        object->SetActive(true);
        if (ready) Frame();
        return store;
    }
    static void UseConfig(const char* text) {
        Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(sr::Str(text));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
    }

    sr::Ref<Game::Store> store;
};

}  // namespace gametest
