/*
 * Converts values between the script engine and automation objects, and gives each automation
 * object a script face. Wrap holds each object for the bridge's lifetime and gives scripts only
 * its index in a list as a handle. Objects with a type description share one prototype per
 * interface, built by a script function from Members. The rest get a Proxy that reaches every
 * member by name. Both forms pass the handle to the proxy object's call, get, put and callByName;
 * ToVariant and ToScript convert values each way, and ThrowFailure turns a failed call into a
 * script error.
 */
#include "tools/script/DispatchBridge.h"

#include "tools/script/DispatchProxy.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace {

// Builds the JavaScript face of one type from its member list, once per
// type: methods are functions, property reads and writes become accessors,
// and a property read that takes arguments is called like a method. Every
// wrapped object of the type inherits from it and carries its handle as
// `__dispatch`. A method is bound to its object on first use (and kept on
// it), so it can be passed around and called without the object.
const char* PrototypeSource = R"JS(
(function (proxy, members) {
    var prototype = {};
    // Taken once: reading a method of the proxy makes a new function each time.
    var call = proxy.call.bind(proxy), get = proxy.get.bind(proxy), put = proxy.put.bind(proxy);
    var own = function (object, name, value) {
        Object.defineProperty(object, name, { value: value, writable: true, enumerable: true, configurable: true });
    };
    members.forEach(function (m) {
        if (m.kind === 1 || (m.kind === 2 && m.parameters > 0)) {
            if (m.name in prototype)
                return;
            Object.defineProperty(prototype, m.name, {
                configurable: true,
                enumerable: true,
                get: function () {
                    var handle = this.__dispatch;
                    var method = function () { return call(handle, m.id, m.kind, m.name, arguments); };
                    if (handle !== undefined)
                        own(this, m.name, method);
                    return method;
                },
                set: function (value) { own(this, m.name, value); }
            });
            return;
        }
        var d = Object.getOwnPropertyDescriptor(prototype, m.name) || { configurable: true, enumerable: true };
        if (m.kind === 2)
            d.get = function () { return get(this.__dispatch, m.id, m.name); };
        else
            d.set = function (value) { put(this.__dispatch, m.id, m.kind, m.name, value); };
        Object.defineProperty(prototype, m.name, d);
    });
    return prototype;
})
)JS";

// One wrapped object: the prototype of its type and its handle.
const char* InstanceSource = R"JS(
(function (prototype, handle) {
    var object = Object.create(prototype);
    Object.defineProperty(object, "__dispatch", { value: handle });
    return object;
})
)JS";

// An object without a type description is reached by name: every member is a
// function that reads a property or calls a method, and assignments write.
const char* NamedSource = R"JS(
(function (proxy, handle) {
    return new Proxy({}, {
        get: function (target, name) {
            if (name === "__dispatch")
                return handle;
            if (typeof name !== "string")
                return undefined;
            return function () { return proxy.callByName(handle, name, 3, Array.prototype.slice.call(arguments)); };
        },
        set: function (target, name, value) {
            proxy.callByName(handle, String(name), 4, [value]);
            return true;
        }
    });
})
)JS";

// Dates count days from 1899-12-30, local time.
const QDate DateEpoch(1899, 12, 30);

// Adds the day count, rounded to whole milliseconds, to local midnight at the epoch: 1.5 gives
// 1899-12-31 at noon.
QDateTime FromDate(DATE date)
{
    // Rounding rather than truncating keeps a value like 0.25 days from landing a millisecond
    // short.
    const auto milliseconds = static_cast<qint64>(std::llround(date * 86400000.0));
    return QDateTime(DateEpoch, QTime(0, 0)).addMSecs(milliseconds);
}

DATE ToDate(const QDateTime& time)
{
    // The reverse of FromDate: whole days up to the date plus the time's fraction of a day. For
    // example, 2023-03-15 at 06:00 gives 45000.25.
    return static_cast<double>(DateEpoch.daysTo(time.date())) + time.time().msecsSinceStartOfDay() / 86400000.0;
}

// The type description callers use: the object's own, or its class's default interface.
ITypeInfo* CallableTypeInfo(IDispatch* object)
{
    ITypeInfo* info = nullptr;
    // An object that gives no type description yields null, which sends Wrap to the by-name form.
    if (FAILED(object->GetTypeInfo(0, LOCALE_SYSTEM_DEFAULT, &info)) || !info)
        return nullptr;
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes)) || !attributes) {
        info->Release();
        return nullptr;
    }
    // A description that is not a class is used as it is, and the caller releases it.
    if (attributes->typekind != TKIND_COCLASS) {
        info->ReleaseTypeAttr(attributes);
        return info;
    }
    ITypeInfo* chosen = nullptr;
    // For a class, the implemented interface marked default is looked up; if none is marked or a
    // lookup fails, chosen stays null.
    for (UINT i = 0; i < attributes->cImplTypes && !chosen; ++i) {
        INT flags = 0;
        HREFTYPE reference = 0;
        if (SUCCEEDED(info->GetImplTypeFlags(i, &flags)) && (flags & IMPLTYPEFLAG_FDEFAULT)
            && SUCCEEDED(info->GetRefTypeOfImplType(i, &reference)))
            info->GetRefTypeInfo(reference, &chosen);
    }
    // The class description is released either way, and only the chosen interface's reference goes
    // back to the caller.
    info->ReleaseTypeAttr(attributes);
    info->Release();
    return chosen;
}

} // namespace

CDispatchBridge::CDispatchBridge(QJSEngine& engine)
    : m_engine(engine)
    , m_proxy(std::make_unique<CDispatchProxy>(*this))
    , m_prototypeBuilder(engine.evaluate(QString::fromUtf8(PrototypeSource), QStringLiteral("dispatch-bridge")))
    , m_instanceBuilder(engine.evaluate(QString::fromUtf8(InstanceSource), QStringLiteral("dispatch-bridge")))
    , m_namedBuilder(engine.evaluate(QString::fromUtf8(NamedSource), QStringLiteral("dispatch-bridge")))
{
    // C++ ownership keeps the engine from deleting the proxy, which the unique_ptr owns.
    QJSEngine::setObjectOwnership(m_proxy.get(), QJSEngine::CppOwnership);
    m_proxyValue = engine.newQObject(m_proxy.get());
}

CDispatchBridge::~CDispatchBridge()
{
    // Releases the reference Wrap took for each wrapped object, and the one Prototype took for
    // each description kept as a key.
    for (IDispatch* object : m_objects)
        object->Release();
    for (const auto& [key, type] : m_prototypes) {
        if (type.typeInfo)
            type.typeInfo->Release();
    }
}

IDispatch* CDispatchBridge::ObjectOf(int handle) const
{
    // A handle read back from a script may be any number, so a negative or too-large one gives
    // null instead of indexing.
    return handle >= 0 && static_cast<size_t>(handle) < m_objects.size() ? m_objects[static_cast<size_t>(handle)]
                                                                         : nullptr;
}

QJSValue CDispatchBridge::Prototype(ITypeInfo* typeInfo)
{
    // Interfaces are told apart by their identifier; a description without
    // one by the description object itself, held while the bridge lives.
    TypeKey key { IID_NULL, nullptr };
    TYPEATTR* attributes = nullptr;
    // If the attributes cannot be read, the identifier stays IID_NULL and the description pointer
    // becomes the key.
    if (SUCCEEDED(typeInfo->GetTypeAttr(&attributes)) && attributes) {
        key.guid = attributes->guid;
        typeInfo->ReleaseTypeAttr(attributes);
    }
    if (key.guid == IID_NULL)
        key.typeInfo = typeInfo;
    // A type seen before returns its cached prototype, so all objects of one interface share it
    // and their members are listed only once.
    const auto found = m_prototypes.find(key);
    if (found != m_prototypes.end())
        return found->second.prototype;
    // The builder gets the proxy value and the member list and returns the prototype. Only a
    // pointer key holds a reference, and the destructor releases it.
    CachedType type { key.typeInfo, m_prototypeBuilder.call({ m_proxyValue, Members(typeInfo) }) };
    if (type.typeInfo)
        type.typeInfo->AddRef();
    return m_prototypes.emplace(key, std::move(type)).first->second.prototype;
}

QJSValue CDispatchBridge::Members(ITypeInfo* typeInfo)
{
    // Each entry carries id, kind, parameter count and name. Kind is the invoke kind (1 method, 2
    // property get, 4 put, 8 put by reference), which the prototype script uses to tell members
    // apart.
    QJSValue members = m_engine.newArray();
    if (!typeInfo)
        return members;
    quint32 next = 0;
    auto add = [&](MEMBERID id, int kind, int parameters) {
        BSTR name = nullptr;
        UINT count = 0;
        // Only the member's own name is asked for; a member without one is left out.
        if (FAILED(typeInfo->GetNames(id, &name, 1, &count)) || count == 0)
            return;
        QJSValue member = m_engine.newObject();
        member.setProperty(QStringLiteral("id"), static_cast<int>(id));
        member.setProperty(QStringLiteral("kind"), kind);
        member.setProperty(QStringLiteral("parameters"), parameters);
        member.setProperty(QStringLiteral("name"),
            QString(reinterpret_cast<const QChar*>(name), static_cast<int>(SysStringLen(name))));
        SysFreeString(name);
        // next counts only added entries, so the array stays dense when members are skipped.
        members.setProperty(next++, member);
    };
    TYPEATTR* attributes = nullptr;
    if (FAILED(typeInfo->GetTypeAttr(&attributes)) || !attributes)
        return members;
    for (UINT i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(typeInfo->GetFuncDesc(i, &function)) || !function)
            continue;
        // The parameter count lets the prototype script treat a property get that takes arguments
        // as a method.
        add(function->memid, function->invkind, function->cParams);
        typeInfo->ReleaseFuncDesc(function);
    }
    for (UINT j = 0; j < attributes->cVars; ++j) {
        VARDESC* variable = nullptr;
        if (FAILED(typeInfo->GetVarDesc(j, &variable)) || !variable)
            continue;
        // Only dispatch variables become members: each gives a get, plus a put unless it is
        // read-only.
        if (variable->varkind == VAR_DISPATCH) {
            add(variable->memid, DISPATCH_PROPERTYGET, 0);
            if (!(variable->wVarFlags & VARFLAG_FREADONLY))
                add(variable->memid, DISPATCH_PROPERTYPUT, 1);
        }
        typeInfo->ReleaseVarDesc(variable);
    }
    typeInfo->ReleaseTypeAttr(attributes);
    return members;
}

QJSValue CDispatchBridge::Wrap(IDispatch* object)
{
    // A null pointer becomes script null rather than a wrapper.
    if (!object)
        return QJSValue(QJSValue::NullValue);
    // The object is held until the bridge goes: the engine tells nobody
    // when it collects a script's object.
    object->AddRef();
    // The handle is the object's index in m_objects; wrapping the same object twice adds a second
    // entry and a second reference.
    const QJSValue handle(static_cast<int>(m_objects.size()));
    m_objects.push_back(object);
    ITypeInfo* typeInfo = CallableTypeInfo(object);
    // Without a usable description, the by-name Proxy is used.
    if (!typeInfo)
        return m_namedBuilder.call({ m_proxyValue, handle });
    const QJSValue prototype = Prototype(typeInfo);
    // Prototype takes its own reference when it needs one, so the one from CallableTypeInfo is
    // released here.
    typeInfo->Release();
    return m_instanceBuilder.call({ prototype, handle });
}

IDispatch* CDispatchBridge::Unwrap(const QJSValue& value) const
{
    // Any object whose __dispatch property is a number is looked up; ObjectOf turns an
    // out-of-range number into null.
    if (!value.isObject())
        return nullptr;
    const QJSValue handle = value.property(QStringLiteral("__dispatch"));
    return handle.isNumber() ? ObjectOf(handle.toInt()) : nullptr;
}

HRESULT CDispatchBridge::ToVariant(const QJSValue& value, VARIANT& variant) const
{
    // The target is cleared first, so after a failure below it stays empty; undefined leaves it
    // VT_EMPTY.
    VariantClear(&variant);
    if (value.isUndefined())
        return S_OK;
    if (value.isNull()) {
        variant.vt = VT_NULL;
    } else if (value.isBool()) {
        variant.vt = VT_BOOL;
        variant.boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (value.isNumber()) {
        const double number = value.toNumber();
        // Whole numbers in LONG range become VT_I4, and others VT_R8; -0 stays VT_R8 to keep its
        // sign. So 42 is VT_I4, while 2.5, NaN and 4294967296 are VT_R8.
        if (std::trunc(number) == number && number >= std::numeric_limits<LONG>::min()
            && number <= std::numeric_limits<LONG>::max() && !(number == 0 && std::signbit(number))) {
            variant.vt = VT_I4;
            variant.lVal = static_cast<LONG>(number);
        } else {
            variant.vt = VT_R8;
            variant.dblVal = number;
        }
    } else if (value.isString()) {
        const QString text = value.toString();
        variant.bstrVal
            = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
        variant.vt = VT_BSTR;
    } else if (value.isDate()) {
        variant.vt = VT_DATE;
        variant.date = ToDate(value.toDateTime());
    } else if (IDispatch* object = Unwrap(value)) {
        object->AddRef();
        variant.vt = VT_DISPATCH;
        variant.pdispVal = object;
    } else if (value.isArray()) {
        const auto count = static_cast<ULONG>(value.property(QStringLiteral("length")).toUInt());
        // Elements go into a zero-based VT_VARIANT vector one by one; a failing element destroys
        // the array and returns its code.
        SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, count);
        if (!array)
            return E_OUTOFMEMORY;
        for (ULONG i = 0; i < count; ++i) {
            automation::CVariant element;
            const HRESULT hr = ToVariant(value.property(i), element);
            const LONG index = static_cast<LONG>(i);
            if (FAILED(hr) || FAILED(SafeArrayPutElement(array, &index, &element))) {
                SafeArrayDestroy(array);
                return FAILED(hr) ? hr : E_OUTOFMEMORY;
            }
        }
        variant.vt = VT_ARRAY | VT_VARIANT;
        variant.parray = array;
    } else if (value.isCallable() || value.isError()) {
        return DISP_E_TYPEMISMATCH;
    } else {
        // Any other object passes as its text, as scripts expect of String(x).
        return ToVariant(QJSValue(value.toString()), variant);
    }
    return S_OK;
}

QJSValue CDispatchBridge::ToScript(const VARIANT& source)
{
    automation::CVariant value;
    // VariantCopyInd follows a by-reference variant to its value, so both forms convert alike; if
    // it fails, the result is undefined.
    if (FAILED(VariantCopyInd(&value, &source)))
        return {};
    if (value.vt & VT_ARRAY) {
        SAFEARRAY* array = value.parray;
        VARTYPE type = VT_EMPTY;
        LONG low = 0;
        LONG high = -1;
        // Only one-dimensional arrays are converted. Bounds need not start at zero: with lower
        // bound 1 and two elements, index 1 maps to 0 and index 2 to 1.
        if (SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetVartype(array, &type))
            || FAILED(SafeArrayGetLBound(array, 1, &low)) || FAILED(SafeArrayGetUBound(array, 1, &high)))
            return {};
        QJSValue list = m_engine.newArray(static_cast<uint>(high - low + 1));
        for (LONG i = low; i <= high; ++i) {
            automation::CVariant element;
            // A DECIMAL fills the whole variant body and its first field overlaps vt, so vt is set
            // after the read. Other element types are read into the value union and tagged with
            // the array's type.
            if (type == VT_VARIANT) {
                SafeArrayGetElement(array, &i, &element);
            } else if (type == VT_DECIMAL) {
                SafeArrayGetElement(array, &i, &element.decVal);
                element.vt = VT_DECIMAL;
            } else {
                SafeArrayGetElement(array, &i, &element.llVal);
                element.vt = type;
            }
            // Each element goes through ToScript again, so nested arrays and objects convert the
            // same way.
            list.setProperty(static_cast<quint32>(i - low), ToScript(element));
        }
        return list;
    }
    switch (value.vt) {
    case VT_EMPTY:
        return {};
    case VT_NULL:
        return QJSValue(QJSValue::NullValue);
    case VT_BOOL:
        // Any value other than VARIANT_FALSE is true, which accepts components that answer 1.
        return QJSValue(value.boolVal != VARIANT_FALSE);
    case VT_BSTR:
        return QJSValue(
            QString(reinterpret_cast<const QChar*>(value.bstrVal), static_cast<int>(SysStringLen(value.bstrVal))));
    case VT_DATE:
        return m_engine.toScriptValue(FromDate(value.date));
    case VT_DISPATCH:
        return Wrap(value.pdispVal);
    // An unknown pointer is wrapped only if it answers IDispatch; otherwise, or when it is null,
    // it becomes null. Wrap takes its own reference, so the one from QueryInterface is released.
    case VT_UNKNOWN: {
        IDispatch* object = nullptr;
        if (!value.punkVal || FAILED(value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object))))
            return QJSValue(QJSValue::NullValue);
        QJSValue wrapped = Wrap(object);
        object->Release();
        return wrapped;
    }
    case VT_ERROR:
        // An error code reaches scripts as its plain number.
        return QJSValue(static_cast<double>(value.scode));
    // Any other type, such as currency, integers or decimal, goes through VariantChangeType to a
    // double: 15000 in VT_CY gives 1.5. A value that cannot be converted becomes undefined.
    default: {
        automation::CVariant number;
        if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
            return {};
        return QJSValue(number.dblVal);
    }
    }
}

QJSValue CDispatchBridge::Create(const QString& progId)
{
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(progId.utf16()), &clsid);
    IDispatch* object = nullptr;
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object));
    // An unknown ProgID or a failed creation throws a script error naming the call; a success that
    // gives no object is reported as E_NOINTERFACE.
    if (FAILED(hr) || !object) {
        ThrowFailure(QStringLiteral("new ActiveXObject(\"%1\")").arg(progId), FAILED(hr) ? hr : E_NOINTERFACE, nullptr);
        return {};
    }
    QJSValue wrapped = Wrap(object);
    // Wrap took its own reference, so the one from creation is released.
    object->Release();
    return wrapped;
}

void CDispatchBridge::ThrowFailure(const QString& what, HRESULT code, const EXCEPINFO* exception)
{
    // Starts with the failing call and the code's text. For DISP_E_EXCEPTION it adds the
    // component's code if it is non-zero and its description if non-empty, as in "Fail failed:
    // ..., ...: Probe failure".
    QString message = what + QStringLiteral(" failed: ") + QString::fromStdString(automation::ResultText(code));
    if (exception && code == DISP_E_EXCEPTION) {
        if (exception->scode)
            message += QStringLiteral(", ") + QString::fromStdString(automation::ResultText(exception->scode));
        if (SysStringLen(exception->bstrDescription) > 0)
            message += QStringLiteral(": ")
                + QString(reinterpret_cast<const QChar*>(exception->bstrDescription),
                    static_cast<int>(SysStringLen(exception->bstrDescription)));
    }
    // ThrowFailure returns normally after this, so callers still return a value, as Create does.
    m_engine.throwError(QJSValue::GenericError, message);
}
