#pragma once

#include "platform/automation/Automation.h"

#include <QJSValue>
#include <QObject>

#include <vector>

class CDispatchBridge;

// The scripts' one way into the objects of a bridge: a wrapped object carries
// its handle (the bridge's number for it) and its members call through here.
// One proxy serves every object, so wrapping an object creates no QObject.
class CDispatchProxy : public QObject {
    Q_OBJECT
public:
    explicit CDispatchProxy(CDispatchBridge& bridge);

    // Invokes member `id` of the object `handle` by `kind` (a DISPATCH_ flag)
    // with the arguments of a JavaScript array (or arguments object); `name`
    // is for error messages.
    Q_INVOKABLE QJSValue call(int handle, int id, int kind, const QString& name, const QJSValue& arguments);
    // Reads property `id` without arguments.
    Q_INVOKABLE QJSValue get(int handle, int id, const QString& name);
    // Writes property `id` by `kind` (DISPATCH_PROPERTYPUT or PUTREF).
    Q_INVOKABLE void put(int handle, int id, int kind, const QString& name, const QJSValue& value);

    // The same for a member found by name (ignoring case), for objects without
    // a type description.
    Q_INVOKABLE QJSValue callByName(int handle, const QString& name, int kind, const QJSValue& arguments);

private:
    // `arguments` are last to first, as the platform takes them.
    QJSValue Invoke(int handle, int id, int kind, const QString& name, std::vector<automation::CVariant>& arguments);

    CDispatchBridge& m_bridge;
};
