#pragma once
#include "Runtime/Core/Objects/Component.h"

// Sits on a tree drawn by its own mesh renderer: whenever a camera is about
// to draw that renderer, hands it the wind at its bounds as "_Wind", in the
// tree's own axes (class 193).
class Tree : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Tree, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    Tree(MemoryLabel label, ObjectCreationMode mode);
    ~Tree() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // The renderer sends "OnWillRenderObject" to the game object for it.
    uint32_t CollectGameObjectFlags() override;
    void OnWillRenderObject();
};
