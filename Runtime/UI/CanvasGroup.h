#pragma once
#include "Runtime/Core/Objects/Behaviour.h"

class Transform;

namespace UI {

// One alpha, and interaction and raycast switches, for a whole UI subtree.
class CanvasGroup : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(CanvasGroup, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    CanvasGroup(MemoryLabel label, ObjectCreationMode mode);
    ~CanvasGroup() override;

    void OnAfterLoad(int mode) override;
    // Alpha clamped to [0, 1].
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    float GetAlpha() const { return m_Alpha; }
    // Run-time values are not clamped.
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetInteractable(bool value) { m_Interactable = value; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // "OnCanvasGroupChanged" to the subtree, when the game object is active.
    void NotifyGroupChanged();

    static void InitializeClass();
    static void CleanupClass();

private:
    float m_Alpha = 1.f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// The product of the enabled groups' alphas from `start` up to, not
// including, `stop`, times `baseAlpha`; a group that ignores its parents ends
// the product there, without `baseAlpha`.
float GetGroupAlpha(Transform* start, Transform* stop, float baseAlpha);

}  // namespace UI
