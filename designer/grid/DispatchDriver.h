#pragma once

// Calls an automation object by dispatch id: one generic Invoke, and small
// readers and writers for the value kinds the grid uses. Holds its own
// reference to the object. Failed calls answer empty values; callers that
// care look at the returned result code.

#include "platform/automation/Automation.h"
#include "platform/automation/Variant.h"

#include <string>
#include <vector>

class CDispatchDriver {
public:
    CDispatchDriver() = default;
    // Takes a new reference; null makes an empty driver.
    explicit CDispatchDriver(IDispatch* object);
    ~CDispatchDriver();
    CDispatchDriver(const CDispatchDriver& other);
    CDispatchDriver& operator=(const CDispatchDriver& other);

    void Attach(IDispatch* object);
    void Release();
    IDispatch* Dispatch() const { return m_object; }
    bool IsEmpty() const { return m_object == nullptr; }

    // arguments in declaration order; result may be null. E_POINTER on an
    // empty driver.
    HRESULT Invoke(DISPID id, WORD kind, std::vector<automation::CVariant> arguments, VARIANT* result) const;

    // A method call whose result is read as the type asked for.
    void Call(DISPID id, std::vector<automation::CVariant> arguments = {}) const;
    bool CallBool(DISPID id, std::vector<automation::CVariant> arguments = {}) const;
    LONG CallLong(DISPID id, std::vector<automation::CVariant> arguments = {}) const;
    double CallDouble(DISPID id, std::vector<automation::CVariant> arguments = {}) const;
    std::string CallString(DISPID id, std::vector<automation::CVariant> arguments = {}) const;
    // A new reference to the returned object, or null.
    IDispatch* CallObject(DISPID id, std::vector<automation::CVariant> arguments = {}) const;

    // Properties.
    bool GetBool(DISPID id) const;
    LONG GetLong(DISPID id) const;
    std::string GetString(DISPID id) const;
    void SetBool(DISPID id, bool value) const;
    void SetLong(DISPID id, LONG value) const;
    void SetString(DISPID id, const std::string& text) const;
    void SetVariant(DISPID id, const VARIANT& value) const;

    // Argument makers; strings are 8-bit text in the suite's code page.
    static automation::CVariant Long(LONG value) { return automation::CVariant::FromLong(value); }
    static automation::CVariant Bool(bool value) { return automation::CVariant::FromBool(value); }
    static automation::CVariant String(const std::string& text);

private:
    static bool ToBool(const VARIANT& value);
    static LONG ToLong(const VARIANT& value);
    static std::string ToString(const VARIANT& value);

    IDispatch* m_object = nullptr;
};
