#pragma once
#include "Runtime/Core/Objects/Object.h"

// The engine's singletons that are also serialized objects. Only the two
// bases the global managers build on live here for now; the manager table
// and the level managers come with the managers themselves.

// Abstract in the class registry (its factory answers null); no fields.
class GameManager : public Object {
    ORVAN_DECLARE_OBJECT_CLASS(GameManager, Object)

public:
    GameManager(MemoryLabel label, ObjectCreationMode mode);
    ~GameManager() override;

    // The network managers shut their connections down.
    virtual void OnPlayerQuit();
    // The network managers process their traffic once per frame.
    virtual void PlayerLoopUpdate();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
    }
};

// The base of the managers that live for the whole run and are loaded from
// the main data file. Abstract in the class registry; no fields of its own:
// a derived manager's transfer starts with this empty part.
class GlobalGameManager : public GameManager {
    ORVAN_DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager)

public:
    GlobalGameManager(MemoryLabel label, ObjectCreationMode mode);
    ~GlobalGameManager() override;

    // The class name.
    const char* GetName() const override;
    void SetName(const char*) override {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
    }
};
