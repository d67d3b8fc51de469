// The former field names the data may still use for the UI components,
// as the data builder reads them off the script classes.
#include "Runtime/Scripting/ScriptFieldRenames.h"
#include "UI/Controls/Slider.h"
#include "UI/Controls/Toggle.h"
#include "UI/Core/GraphicRaycaster.h"
#include "UI/Core/Mask.h"
#include "UI/EventSystem/EventSystem.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine::UI;

namespace uilib {
namespace {

class FormerFieldNames : public UILibraryTest {};

TEST_F(FormerFieldNames, TheUIComponentsNameTheirRenamedFields) {
    using Names = std::vector<std::string>;
    struct Case {
        const sr::Class* klass;
        const char* field;
        Names former;
    } cases[] = {
        {Graphic::StaticClass(), "m_Material", {"m_Mat"}},
        {TestGraphic::StaticClass(), "m_Material", {"m_Mat"}},  // found on a base
        {TestGraphic::StaticClass(), "m_Color", {}},
        {Mask::StaticClass(), "m_ShowMaskGraphic", {"m_ShowGraphic"}},
        {Shadow::StaticClass(), "m_EffectDistance", {}},
        {EventSystem::StaticClass(), "m_FirstSelected", {"m_Selected"}},
        {GraphicRaycaster::StaticClass(), "m_IgnoreReversedGraphics", {"ignoreReversedGraphics"}},
        {GraphicRaycaster::StaticClass(), "m_BlockingObjects", {"blockingObjects"}},
        {Toggle::StaticClass(), "m_IsOn", {"m_IsActive"}},
        {Slider::StaticClass(), "m_Value", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFormerScriptFieldNames(c.klass, c.field), c.former) << c.field;
}

}  // namespace
}  // namespace uilib
