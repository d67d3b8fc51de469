#pragma once

struct ContactRecord2D;
namespace System {
class Object;
}

// The 2D physics manager as installed by its module. The player drives it
// only through its two player loop hooks; the scripting bridge asks it for
// the script Collision2D of a collision message's record.
class IPhysics2D {
public:
    virtual ~IPhysics2D() = default;
    virtual void FixedUpdate() = 0;
    virtual void DynamicUpdate() = 0;
    // The script Collision2D the receiving side of the record sees; null
    // without the script classes.
    virtual System::Object* ConvertCollision2DToScript(ContactRecord2D& record) = 0;
};

// Null when the 2D module is not started.
IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* physics2D);
