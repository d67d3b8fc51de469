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

// The installed object, or, when the 2D module is not started, the null
// object: nothing to step, no script collisions.
IPhysics2D& GetIPhysics2D();
// Null puts the null object back; answers the previous object (null when the
// null object answered).
IPhysics2D* SetIPhysics2D(IPhysics2D* physics2D);
// Whether a module installed its object.
bool HasIPhysics2D();
