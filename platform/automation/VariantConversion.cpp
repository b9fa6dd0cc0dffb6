// VariantChangeType: every scalar type to every other where the value has a
// form in the target type, as late-bound callers rely on. Numeric targets are
// made in VariantNumber, text in VariantText; interfaces and arrays here.

#include "platform/automation/Dispatch.h"
#include "platform/automation/SafeArray.h"
#include "platform/automation/Variant.h"
#include "platform/automation/VariantNumber.h"
#include "platform/automation/VariantText.h"
#include "platform/base/CodePage.h"

#include <cstring>

namespace {

using namespace automation::conversion;

// The targets Convert can build from a scalar or from text. Any other type that reaches the check
// is refused with DISP_E_BADVARTYPE.
bool IsScalarTarget(VARTYPE type)
{
    switch (type) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
    case VT_DECIMAL:
    case VT_BSTR:
        return true;
    default:
        return false;
    }
}

// Declared ahead because FromObjectValue and ConvertArray call back into it for the values they
// produce.
HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE type, VARIANT& out, int depth);

// An object stands for its value member when a scalar is wanted.
HRESULT FromObjectValue(IDispatch* object, USHORT flags, VARTYPE type, VARIANT& out, int depth)
{
    // Each nested conversion adds one to depth. A value fetch beyond depth 4 is refused, so a
    // chain of objects whose value is again an object ends instead of looping. VARIANT_NOVALUEPROP
    // turns the value member off entirely.
    if (!object || (flags & VARIANT_NOVALUEPROP) || depth > 4)
        return DISP_E_TYPEMISMATCH;
    automation::CVariant value;
    DISPPARAMS none;
    const HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_SYSTEM_DEFAULT,
        DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &value, nullptr, nullptr);
    // Any failure of the value member, including its absence, is reported as a type mismatch, not
    // as the Invoke error.
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    // The fetched value may be of any type, so it goes through the full Convert again, text and
    // number rules included.
    return Convert(value, flags, type, out, depth + 1);
}

// Builds a VT_DISPATCH or VT_UNKNOWN target. An empty source or a null interface pointer gives a
// null of the target type.
HRESULT ToInterface(const VARIANT& source, VARTYPE type, VARIANT& out)
{
    VariantInit(&out);
    if (source.vt == VT_EMPTY) {
        out.vt = type;
        out.punkVal = nullptr;
        return S_OK;
    }
    if (source.vt != VT_DISPATCH && source.vt != VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;
    if (!source.punkVal) {
        out.vt = type;
        return S_OK;
    }
    // Any interface widens to IUnknown by taking one more reference on the same pointer. out owns
    // that reference.
    if (type == VT_UNKNOWN) {
        source.punkVal->AddRef();
        out.vt = VT_UNKNOWN;
        out.punkVal = source.punkVal;
        return S_OK;
    }
    // Narrowing to IDispatch needs QueryInterface, and out keeps the reference it returns. An
    // object without the interface is a type mismatch.
    IDispatch* dispatch = nullptr;
    if (FAILED(source.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || !dispatch)
        return DISP_E_TYPEMISMATCH;
    out.vt = VT_DISPATCH;
    out.pdispVal = dispatch;
    return S_OK;
}

// An array of another element type, element by element, keeping the bounds.
HRESULT ConvertArray(SAFEARRAY* source, USHORT flags, VARTYPE element, VARIANT& out, int depth)
{
    // The element type is read from the array itself, since the variant's vt only says that it
    // holds an array.
    VARTYPE from = VT_EMPTY;
    if (!source || FAILED(SafeArrayGetVartype(source, &from)))
        return DISP_E_TYPEMISMATCH;
    // The new array has the same number of dimensions and the same bounds in each.
    SAFEARRAY* result = SafeArrayCreate(element, source->cDims, source->rgsabound);
    if (!result)
        return DISP_E_TYPEMISMATCH;
    // Elements are visited as one flat run whose length is the product of the element counts;
    // bounds of 2 and 3 give 6.
    std::size_t count = 1;
    for (USHORT d = 0; d < source->cDims; ++d)
        count *= source->rgsabound[d].cElements;
    for (std::size_t i = 0; i < count; ++i) {
        automation::CVariant value;
        const void* fromAddress = static_cast<const unsigned char*>(source->pvData) + i * source->cbElements;
        // Elements are lifted into a VARIANT so that Convert can read them. A variant element is
        // deep-copied. Any other element is copied by its bytes into the value member and then
        // deep-copied by VariantCopy, so a BSTR or interface element is duplicated, not shared.
        if (from == VT_VARIANT) {
            VariantCopy(&value, static_cast<const VARIANT*>(fromAddress));
        } else {
            VARIANT shallow;
            VariantInit(&shallow);
            shallow.vt = from;
            if (from == VT_DECIMAL)
                std::memcpy(&shallow.decVal, fromAddress, sizeof(DECIMAL));
            else
                std::memcpy(&shallow.llVal, fromAddress, source->cbElements);
            // A DECIMAL overlays the whole VARIANT, type field included, so the copy above
            // overwrote vt and it is set again.
            if (from == VT_DECIMAL)
                shallow.vt = VT_DECIMAL;
            VariantCopy(&value, &shallow);
        }
        automation::CVariant converted;
        // For an array of variants the value is taken as it is; for any other element type it goes
        // through Convert.
        HRESULT hr = element == VT_VARIANT ? VariantCopy(&converted, &value)
                                           : Convert(value, flags, element, converted, depth + 1);
        if (SUCCEEDED(hr)) {
            void* to = static_cast<unsigned char*>(result->pvData) + i * result->cbElements;
            // Each branch moves ownership into the array slot. Detach keeps converted from freeing
            // the variant, string or interface it hands over. Plain values are copied by size.
            if (element == VT_VARIANT) {
                *static_cast<VARIANT*>(to) = converted.Detach();
            } else if (element == VT_BSTR) {
                *static_cast<BSTR*>(to) = converted.bstrVal;
                converted.Detach();
            } else if (element == VT_DISPATCH || element == VT_UNKNOWN) {
                *static_cast<IUnknown**>(to) = converted.punkVal;
                converted.Detach();
            } else if (element == VT_DECIMAL) {
                std::memcpy(to, &converted.decVal, sizeof(DECIMAL));
            } else {
                std::memcpy(to, &converted.llVal, result->cbElements);
            }
        }
        // The first element that fails ends the whole conversion. The partly filled array is
        // destroyed along with what already went into it, and out is left untouched.
        if (FAILED(hr)) {
            SafeArrayDestroy(result);
            return hr;
        }
    }
    VariantInit(&out);
    out.vt = VT_ARRAY | element;
    out.parray = result;
    return S_OK;
}

// source is not by reference and differs in type from the target.
HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE type, VARIANT& out, int depth)
{
    // Equal types are copied, which also covers arrays of the same element type.
    if (source.vt == type)
        return VariantCopy(&out, &source);
    // Array to array goes element by element, with the target's type minus the VT_ARRAY flag as
    // the element type.
    if ((source.vt & VT_ARRAY) && (type & VT_ARRAY))
        return ConvertArray(source.parray, flags, type & VT_TYPEMASK, out, depth);
    // Anything, arrays and null included, converts to VT_EMPTY.
    if (type == VT_EMPTY) {
        VariantInit(&out);
        return S_OK;
    }
    if (type == VT_DISPATCH || type == VT_UNKNOWN)
        return ToInterface(source, type, out);
    // Past this point either an array meets a scalar or a null or error value is involved. None of
    // these has a form in the other type.
    if ((source.vt & VT_ARRAY) || (type & VT_ARRAY) || source.vt == VT_NULL || type == VT_NULL || source.vt == VT_ERROR
        || type == VT_ERROR)
        return DISP_E_TYPEMISMATCH;
    if (!IsScalarTarget(type))
        return DISP_E_BADVARTYPE;
    // An object source stands for its value member. A VT_UNKNOWN source finds no rule below and
    // fails as a type mismatch.
    if (source.vt == VT_DISPATCH)
        return FromObjectValue(source.pdispVal, flags, type, out, depth);
    // Text goes to any scalar other than VT_BSTR; text to VT_BSTR was already copied as an equal
    // type.
    if (source.vt == VT_BSTR)
        return FromText(source.bstrVal, type, out);
    if (type == VT_BSTR) {
        // The text is made as UTF-8 and then turned into a BSTR. VT_BOOL spells its value as a
        // word or a number according to VARIANT_ALPHABOOL.
        const auto text = TextOf(source, flags);
        if (!text)
            return DISP_E_TYPEMISMATCH;
        VariantInit(&out);
        // bstrVal is set before vt, so an allocation failure leaves out tagged as VariantInit made
        // it.
        out.bstrVal = automation::AllocBstrFromUtf8(*text);
        if (!out.bstrVal)
            return E_OUTOFMEMORY;
        out.vt = VT_BSTR;
        return S_OK;
    }
    // All remaining pairs are scalar to scalar, through the common Number form.
    const auto number = NumberOf(source);
    if (!number)
        return DISP_E_TYPEMISMATCH;
    return StoreNumber(*number, type, out);
}

} // namespace

// Converts source into type and writes dest only on success, so a failed call leaves dest as it
// was.
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* source, USHORT flags, VARTYPE type)
{
    if (!dest || !source)
        return E_INVALIDARG;
    // A reference can be read through but never made: by-reference targets are refused.
    if (type & VT_BYREF)
        return DISP_E_TYPEMISMATCH;
    // Beyond the base type only VT_ARRAY may be set. VT_VARIANT on its own is no target, though an
    // array of variants is.
    if (type == VT_VARIANT || (type & ~(VT_TYPEMASK | VT_ARRAY)))
        return DISP_E_BADVARTYPE;
    // Work on a value copy so that dest may be source and a reference is read through.
    automation::CVariant value;
    HRESULT hr = VariantCopyInd(&value, source);
    if (FAILED(hr))
        return hr;
    VARIANT result;
    VariantInit(&result);
    hr = Convert(value, flags, type, result, 0);
    if (FAILED(hr))
        return hr;
    // dest is cleared only now that the conversion has succeeded. Its old contents are freed, and
    // result is moved in without a copy.
    VariantClear(dest);
    *dest = result;
    return S_OK;
}

// The locale is not used, so conversions behave the same for every LCID.
HRESULT VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* source, LCID, USHORT flags, VARTYPE type)
{
    return VariantChangeType(dest, source, flags, type);
}
