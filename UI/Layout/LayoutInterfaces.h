#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"

// How components take part in automatic layout. Axis 0 is horizontal, 1
// vertical. A negative size is no opinion on that size.
namespace OrvanEngine::UI {

class ILayoutElement {
    SR_INTERFACE_IN("OrvanEngine.UI", ILayoutElement);

public:
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float get_minWidth() = 0;
    virtual float get_preferredWidth() = 0;
    virtual float get_flexibleWidth() = 0;
    virtual float get_minHeight() = 0;
    virtual float get_preferredHeight() = 0;
    virtual float get_flexibleHeight() = 0;
    virtual int32_t get_layoutPriority() = 0;

protected:
    ~ILayoutElement() = default;
};

class ILayoutController {
    SR_INTERFACE_IN("OrvanEngine.UI", ILayoutController);

public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

// A controller that places its children.
class ILayoutGroup : public ILayoutController {
    SR_INTERFACE_IN("OrvanEngine.UI", ILayoutGroup);

protected:
    ~ILayoutGroup() = default;
};

// A controller that sizes its own rectangle.
class ILayoutSelfController : public ILayoutController {
    SR_INTERFACE_IN("OrvanEngine.UI", ILayoutSelfController);

protected:
    ~ILayoutSelfController() = default;
};

class ILayoutIgnorer {
    SR_INTERFACE_IN("OrvanEngine.UI", ILayoutIgnorer);

public:
    virtual bool get_ignoreLayout() = 0;

protected:
    ~ILayoutIgnorer() = default;
};

}  // namespace OrvanEngine::UI
