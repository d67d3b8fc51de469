// The picker columns on a scroll view over frames, and the date picker of
// three of them.
#include <string>
#include <vector>

#include "Game/Menus/DatePicker.h"
#include "Game/Menus/PickerColumn.h"
#include "Game/Menus/PickerColumns.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::pickers {
namespace {

using Game::PickerColumn;
using OrvanEngine::GameObject;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

class PickerColumns : public GameFrameTest {
protected:
    // A column in a clipped scroll view, its items copies of a template of
    // a label and a 120-wide touch area; enabled (and built) at once unless
    // the caller sets it up first.
    sr::Ref<PickerColumn> MakeColumn(const char* name, int32_t source, const std::vector<const char*>& texts = {},
                                     bool enable = true) {
        const sr::Ref<GameObject> view = Make(name);
        const sr::Ref<Panelkit::UIPanel> panel = Add<Panelkit::UIPanel>(view);
        panel->set_clipping(1);
        panel->set_clipRegion(Vector4(0, 0, 200, 120));
        Add<Panelkit::UIScrollView>(view)->movement = Panelkit::UIScrollView::kVertical;
        const sr::Ref<GameObject> gridObject = Child("Grid", view);
        const sr::Ref<Panelkit::UIGrid> grid = Add<Panelkit::UIGrid>(gridObject);
        grid->set_cellHeight(40);
        const sr::Ref<GameObject> itemTemplate = Make("Template");
        Add<OrvanEngine::BoxCollider>(itemTemplate)->set_size(Vector3(120, 40, 1));
        Add<Panelkit::UILabel>(Child("Label", itemTemplate));
        const sr::Ref<GameObject> columnObject = Child("Column", view);
        columnObject->SetActive(false);
        const sr::Ref<PickerColumn> column = Add<PickerColumn>(columnObject);
        column->itemTemplate = itemTemplate;
        column->grid = grid;
        column->emptyIndicator = Child("Empty", view);
        column->centerOnChild = Add<Panelkit::UICenterOnChild>(gridObject);
        column->source = source;
        for (const char* text : texts) column->items->Add(sr::Str(text));
        if (enable) columnObject->SetActive(true);
        return column;
    }
    sr::Ref<GameObject> Child(const char* name, const sr::Ref<GameObject>& parent) {
        const sr::Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    static std::vector<std::string> Texts(const sr::Ref<PickerColumn>& column, bool activeOnly = false) {
        std::vector<std::string> texts;
        const sr::Ref<Transform> holder = column->grid->get_transform();
        for (int32_t i = 0; i < holder->get_childCount(); ++i) {
            const sr::Ref<GameObject> item = holder->GetChild(i)->get_gameObject();
            if (activeOnly && !item->get_activeSelf()) continue;
            texts.push_back(item->GetComponentInChildren<Panelkit::UILabel>()->get_text()->ToUtf8());
        }
        return texts;
    }
    void Select(const sr::Ref<PickerColumn>& column, const char* text) {
        const sr::Ref<GameObject> item = column->FindItem(sr::Str(text));
        ASSERT_NE(item.get(), nullptr) << text;
        column->centerOnChild->CenterOn(item->get_transform());
        Frames(4);
    }
};

TEST_F(PickerColumns, NumbersFromTheDefaultRangeComeAfterThePlaceholderWithATouchAreaOverThem) {
    const sr::Ref<PickerColumn> column = MakeColumn("Months", 2);
    EXPECT_EQ(Texts(column), (std::vector<std::string>{"--", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                                       "12"}));
    EXPECT_EQ(column->GetItem(0)->get_name()->ToUtf8(), "000_--");
    EXPECT_EQ(column->GetItem(12)->get_name()->ToUtf8(), "012_12");
    EXPECT_FALSE(column->emptyIndicator->get_activeSelf());
    const sr::Ref<OrvanEngine::BoxCollider> area = column->grid->GetComponent<OrvanEngine::BoxCollider>();
    ASSERT_NE(area.get(), nullptr);
    EXPECT_EQ(area->get_size(), Vector3(120, 40 * 13, 1));
    EXPECT_EQ(area->get_center(), Vector3(0, (40 - 40 * 13) * 0.5f, 0));

    Frames(4);  // the first item is centred
    EXPECT_TRUE(column->IsPlaceholderSelected());
    Select(column, "1");
    EXPECT_EQ(column->GetSelectedText()->ToUtf8(), "1");
    EXPECT_EQ(column->GetSelectedIndex(true), 0);  // January, the placeholder skipped
    EXPECT_EQ(column->GetSelectedIndex(false), 1);
    EXPECT_TRUE(MethodsFoundByName(PickerColumn::StaticClass(), {MessageReceiver("UpdateSelection")}));
}

TEST_F(PickerColumns, InReversedOrderThePlaceholderComesLastAndTheItemsAreNumberedDownwards) {
    const sr::Ref<PickerColumn> column = MakeColumn("Reversed", 0, {"a", "b", "c"}, false);
    column->order = 1;
    column->get_gameObject()->SetActive(true);
    const sr::Ref<PickerColumn::TextList> items = column->items;
    ASSERT_EQ(items->Count(), 4);
    EXPECT_EQ((*items)[3]->ToUtf8(), "--");
    std::vector<std::string> names;
    for (int32_t i = 0; i < 4; ++i) names.push_back(column->GetItem(i)->get_name()->ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"003_a", "002_b", "001_c", "000_--"}));
}

TEST_F(PickerColumns, TheSelectedNumberReadsBackAndThePlaceholderIsNoNumber) {
    const sr::Ref<PickerColumn> column = MakeColumn("Numbers", 2);
    const sr::Ref<Game::ColumnNumber> number = Add<Game::ColumnNumber>(Make("Number"));
    int32_t value = 7;
    EXPECT_FALSE(number->TryGetNumber(value));  // no column
    EXPECT_EQ(value, -1);
    number->column = column;
    Frames(4);
    EXPECT_FALSE(number->TryGetNumber(value));
    EXPECT_EQ(value, -1);
    Select(column, "5");
    EXPECT_TRUE(number->TryGetNumber(value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(number->GetNumber(), 5);
}

TEST_F(PickerColumns, TheDatePickerHidesTheDaysTheMonthLacksAndAPlaceholderShowsAllOfThem) {
    const sr::Ref<PickerColumn> days = MakeColumn("Days", 2, {}, false);
    days->rangeMax = 31;
    days->get_gameObject()->SetActive(true);
    const sr::Ref<PickerColumn> months = MakeColumn("MonthNames", 0, {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                                                     "Aug", "Sep", "Oct", "Nov", "Dec"});
    const sr::Ref<PickerColumn> years = MakeColumn("Years", 2, {}, false);
    years->rangeMin = 2020;
    years->rangeMax = 2025;
    years->get_gameObject()->SetActive(true);
    const sr::Ref<GameObject> pickerObject = Make("Picker");
    pickerObject->SetActive(false);
    const sr::Ref<Game::DatePicker> picker = Add<Game::DatePicker>(pickerObject);
    picker->dayColumn = days;
    picker->monthColumn = months;
    picker->yearColumn = years;
    pickerObject->SetActive(true);
    Frames(2);  // each column has centred its first item
    Select(days, "12");
    Select(months, "Feb");
    Select(years, "2023");
    Frames(3);  // past the half-second start
    const std::vector<std::string> shown = Texts(days, true);
    EXPECT_EQ(shown.size(), 1u + 28u) << "the placeholder and 1 to 28";
    EXPECT_EQ(shown.back(), "28");
    EXPECT_EQ(picker->GetDateString()->ToUtf8(), "2/12/2023");
    System::DateTime date;
    ASSERT_TRUE(picker->TryGetDate(date));
    EXPECT_EQ(date.get_Month(), 2);
    EXPECT_EQ(date.get_Day(), 12);

    Select(years, "2024");  // a leap year
    EXPECT_EQ(Texts(days, true).size(), 1u + 29u);
    Select(months, "--");
    EXPECT_EQ(Texts(days, true).size(), 1u + 31u);
    EXPECT_TRUE(MethodsFoundByName(Game::DatePicker::StaticClass(), {CoroutineByName("ValidateLoop")}));
}

}  // namespace
}  // namespace gametest::pickers
