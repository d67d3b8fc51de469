#pragma once
#include "Runtime/Core/Objects/Object.h"

// The engine's singletons that are also serialized objects, reached through
// the manager table (ManagerContext.h). None of the three bases has fields.

// Abstract in the class registry (its factory answers null); keeps Object's
// empty name.
class GameManager : public Object {
    ORVAN_DECLARE_OBJECT_CLASS(GameManager, Object)

public:
    GameManager(MemoryLabel label, ObjectCreationMode mode);
    // Empties every table slot that holds this manager.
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

// The base of the five managers that belong to the loaded level. Abstract in
// the class registry; its name is the class name and cannot be changed.
class LevelGameManager : public GameManager {
    ORVAN_DECLARE_OBJECT_CLASS(LevelGameManager, GameManager)

public:
    LevelGameManager(MemoryLabel label, ObjectCreationMode mode);
    ~LevelGameManager() override;

    const char* GetName() const override;
    void SetName(const char*) override {}
    // A "Base" node of this type with nothing in it.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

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
    // A "Base" node of this type with nothing in it.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
    }
};

// What the engine below the player reads of the time manager in table slot
// 7 (the delayed calls, the cameras): the time manager implements it.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    // Seconds since the start of play, advanced once per frame.
    virtual double GetCurTime() const = 0;
    // Incremented once per frame.
    virtual int GetFrameCount() const = 0;
    // Seconds since the level was loaded; the current time by default.
    virtual double GetTimeSinceLevelLoad() const { return GetCurTime(); }
    // The active clock's step, its smoothed value and 1 / step.
    virtual float GetDeltaTime() const { return 0.0f; }
    virtual float GetSmoothDeltaTime() const { return 0.0f; }
    virtual float GetInvDeltaTime() const { return 1.0f; }
};

// The time manager of slot 7 as the core sees it; null when the slot is
// empty or holds no time manager.
const ITimeManager* GetTimeManagerInterface();
