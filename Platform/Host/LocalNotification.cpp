#include "Platform/Host/LocalNotification.h"

namespace host {

Value LocalNotificationToValue(const LocalNotification& n) {
    Value v = Value::MakeDictionary();
    if (n.fireDate) v.set("fireDate", Value::Double(*n.fireDate));
    v.set("repeatInterval", Value::Int32(n.repeatInterval));
    if (n.alertTitle) v.set("alertTitle", Value::String(*n.alertTitle));
    if (n.alertBody) v.set("alertBody", Value::String(*n.alertBody));
    if (n.alertAction) v.set("alertAction", Value::String(*n.alertAction));
    v.set("hasAction", Value::Bool(n.hasAction));
    if (n.soundName) v.set("soundName", Value::String(*n.soundName));
    if (n.userInfo.isDictionary()) v.set("userInfo", n.userInfo);
    if (n.applicationIconBadgeNumber != 0)
        v.set("applicationIconBadgeNumber", Value::Int32(n.applicationIconBadgeNumber));
    return v;
}

LocalNotification LocalNotificationFromValue(const Value& p) {
    LocalNotification n;
    if (const Value* v = p.find("fireDate"); v && v->isNumber()) n.fireDate = v->doubleValue();
    if (const Value* v = p.find("repeatInterval"); v && v->isNumber()) n.repeatInterval = v->intValue();
    if (const Value* v = p.find("alertTitle"); v && v->isString()) n.alertTitle = v->stringValue();
    if (const Value* v = p.find("alertBody"); v && v->isString()) n.alertBody = v->stringValue();
    if (const Value* v = p.find("alertAction"); v && v->isString()) n.alertAction = v->stringValue();
    if (const Value* v = p.find("hasAction"); v && v->isBool()) n.hasAction = v->boolValue();
    if (const Value* v = p.find("soundName"); v && v->isString()) n.soundName = v->stringValue();
    if (const Value* v = p.find("userInfo"); v && v->isDictionary()) n.userInfo = *v;
    if (const Value* v = p.find("applicationIconBadgeNumber"); v && v->isNumber())
        n.applicationIconBadgeNumber = v->intValue();
    return n;
}

}  // namespace host
