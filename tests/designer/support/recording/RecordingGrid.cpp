// The recording grid: a stand-in for the grid control in designer tests. It
// is a hosted control registered as "Tessel.Tessel" that records every call
// the designer makes (on the grid and on the cells it hands out) and every
// window message it receives, and answers with values the test has set.

#include "platform/automation/Bstr.h"
#include "platform/automation/ComponentExports.h"
#include "platform/automation/ComponentModule.h"
#include "platform/automation/Control.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/InterfaceTypeInfo.h"
#include "platform/automation/ModuleLock.h"
#include "platform/automation/Variant.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/designer/support/recording/RecordingGridIds.h"

#include <QLabel>
#include <QPointer>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace recording {
namespace {

// {9B3E51C2-6A7D-4F08-B1E4-2D5C8A7F3E19}
constexpr IID IID_IRecordingGrid { 0x9B3E51C2, 0x6A7D, 0x4F08, { 0xB1, 0xE4, 0x2D, 0x5C, 0x8A, 0x7F, 0x3E, 0x19 } };

// Describes only the test-facing members (log, answers, focus, selection, firing) with their
// parameter and return types. Built once on first use; the grid's own members are not described.
const std::vector<automation::DispatchMember>& TestMembers()
{
    using automation::DispatchMember;
    using automation::MemberKind;
    static const std::vector<DispatchMember> members = {
        { MemberLog, "Log", MemberKind::Method, {}, VT_BSTR },
        { MemberClearLog, "ClearLog", MemberKind::Method, {}, VT_EMPTY },
        { MemberSetAnswer, "SetAnswer", MemberKind::Method, { { "id", VT_I4 }, { "value", VT_VARIANT } }, VT_EMPTY },
        { MemberSetCellAnswer, "SetCellAnswer", MemberKind::Method,
            { { "row", VT_I4 }, { "col", VT_I4 }, { "id", VT_I4 }, { "value", VT_VARIANT } }, VT_EMPTY },
        { MemberSetFocusCell, "SetFocusCell", MemberKind::Method, { { "row", VT_I4 }, { "col", VT_I4 } }, VT_EMPTY },
        { MemberSetSelection, "SetSelection", MemberKind::Method,
            { { "row1", VT_I4 }, { "col1", VT_I4 }, { "row2", VT_I4 }, { "col2", VT_I4 } }, VT_EMPTY },
        { MemberFire, "Fire", MemberKind::Method, { { "event", VT_I4 }, { "row", VT_I4 }, { "col", VT_I4 } },
            VT_EMPTY },
    };
    return members;
}

ITypeInfo* TypeInfo()
{
    // One static type info object is shared by every grid and cell and handed out by GetTypeInfo.
    static automation::CInterfaceTypeInfo info(IID_IRecordingGrid, "IRecordingGrid", "", TestMembers());
    return &info;
}

// Turns one argument into the text written to the log. Strings are quoted through QuotedText,
// integers are written in decimal and booleans as true or false. Objects and empty values get
// placeholders, and any other type is written by its vt number. A by-reference variant with a
// non-null pointer is followed one level. For example, VT_R8 1.5 renders as "1.500000" because
// std::to_string is used.
std::string Render(const VARIANT& value)
{
    const VARIANT* v = &value;
    if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal)
        v = v->pvarVal;
    switch (v->vt) {
    case VT_BSTR:
        return recording::QuotedText(automation::BstrToAnsi(v->bstrVal));
    case VT_I2:
        return std::to_string(v->iVal);
    case VT_I4:
    case VT_INT:
        return std::to_string(v->lVal);
    case VT_UI4:
    case VT_UINT:
        return std::to_string(v->ulVal);
    case VT_BOOL:
        return v->boolVal ? "true" : "false";
    case VT_R8:
        return std::to_string(v->dblVal);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return "<object>";
    case VT_EMPTY:
        return "<empty>";
    default:
        return "<type " + std::to_string(v->vt) + ">";
    }
}

// Converts through VariantChangeType, so VT_I2 12 and the string "12" both give 12. A value that
// cannot be converted gives 0, which CellResult treats as no cell.
LONG LongOf(const VARIANT& value)
{
    automation::CVariant converted;
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4)))
        return 0;
    return converted.lVal;
}

// What the grid and its cells share: the log and the answers.
struct Recording {
    // Each entry is one finished, tab-separated line; Log joins them with line feeds.
    std::vector<std::string> log;
    std::map<DISPID, automation::CVariant> answers;
    // Keyed by row, column and dispatch id, so answers set for one cell never leak to another cell
    // or to the grid itself.
    std::map<std::tuple<LONG, LONG, DISPID>, automation::CVariant> cellAnswers;
    // Zero until the test sets them, which makes the grid hand out no cell for focus or selection
    // queries.
    LONG focusRow = 0, focusCol = 0;
    LONG startRow = 0, startCol = 0, endRow = 0, endCol = 0;

    // Writes the target, the id as at least two upper-case hex digits, and the kind in decimal.
    // Arguments are then appended, walking rgvarg from its end so they appear in call order. For
    // example, GetCell(2, 3) arrives as rgvarg {3, 2} and is logged with "2\t3" at the end.
    void Record(const std::string& target, DISPID id, WORD kind, const DISPPARAMS* params)
    {
        char number[16];
        std::snprintf(number, sizeof number, "0x%02X", static_cast<unsigned>(id));
        std::string line = target + "\t" + number + "\t" + std::to_string(kind);
        if (params)
            for (UINT i = params->cArgs; i > 0; --i)
                line += "\t" + Render(params->rgvarg[i - 1]);
        log.push_back(line);
    }
};

// The common part of the grid and cell objects: reference counting and the
// dispatch plumbing without type description of the grid's own members.
template <typename Derived> class DispatchBase : public IDispatch {
public:
    // The count starts at 0, so whoever creates an object must AddRef it straight away.
    ULONG AddRef() override { return ++m_references; }
    // Deletes through Derived so that the destructor of the grid or cell runs. The value returned
    // is the count after the decrement.
    ULONG Release() override
    {
        ULONG left = --m_references;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }
    // Reports one type info, but it holds only the test members. GetIDsOfNames always fails, so
    // callers must use dispatch ids directly.
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        if (index != 0)
            return DISP_E_BADINDEX;
        *info = TypeInfo();
        return S_OK;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }

protected:
    std::atomic<ULONG> m_references { 0 };
};

// Each cell request makes a new Cell for one row and column. Two fetches of the same cell are
// different objects, but they share answers through the common Recording.
class Cell final : public DispatchBase<Cell> {
public:
    Cell(std::shared_ptr<Recording> recording, LONG row, LONG col)
        : m_recording(std::move(recording))
        , m_row(row)
        , m_col(col)
    {
        // Keeps the component module locked while any cell lives; the destructor unlocks it.
        automation::LockModule();
    }
    ~Cell() { automation::UnlockModule(); }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        // Every call is logged first, so property puts are recorded as well.
        m_recording->Record("cell " + std::to_string(m_row) + "," + std::to_string(m_col), id, kind, params);
        auto key = std::make_tuple(m_row, m_col, id);
        // For a put, rgvarg[0] is the last argument, which is the value. Storing it under this
        // cell's key makes a later get of the same id return it, on any cell object for the same
        // row and column.
        if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (params && params->cArgs > 0)
                m_recording->cellAnswers[key] = automation::CVariant(params->rgvarg[0]);
            return S_OK;
        }
        if (!result)
            return S_OK;
        auto found = m_recording->cellAnswers.find(key);
        if (found != m_recording->cellAnswers.end())
            return VariantCopy(result, &found->second);
        // When no answer is set, ids 1 and 2 default to this cell's row and column. Any other id
        // leaves the result untouched.
        if (id == 1 || id == 2) {
            result->vt = VT_I4;
            result->lVal = id == 1 ? m_row : m_col;
        }
        return S_OK;
    }

private:
    std::shared_ptr<Recording> m_recording;
    LONG m_row;
    LONG m_col;
};

class Grid final : public DispatchBase<Grid>, public IHostedControl {
public:
    Grid() { automation::LockModule(); }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *object = static_cast<IDispatch*>(this);
        else if (iid == IID_IHostedControl)
            *object = static_cast<IHostedControl*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // Both bases declare AddRef and Release, so they are forwarded to the one reference count in
    // DispatchBase.
    ULONG AddRef() override { return DispatchBase<Grid>::AddRef(); }
    ULONG Release() override { return DispatchBase<Grid>::Release(); }

    HRESULT CreateWidget(QWidget* parent, QWidget** widget) override
    {
        if (!parent || !widget)
            return E_POINTER;
        // The label is made only once; later calls just move it under the new parent.
        if (!m_widget) {
            m_widget = new QLabel("Recording grid", parent);
            m_widget->setObjectName("RecordingGrid");
            m_widget->setAlignment(Qt::AlignCenter);
            m_widget->setAutoFillBackground(true);
            // The handler holds the recording weakly. Once the grid and all its cells are gone,
            // messages are no longer logged. Each message is written in hex with at least four
            // digits and its parameters in decimal, and the handler always returns 0.
            std::weak_ptr<Recording> recording = m_recording;
            ui::CWindowRegistry::Instance().SetHandler(
                m_widget, [recording](UINT message, WPARAM wParam, LPARAM lParam) {
                    if (auto shared = recording.lock()) {
                        char number[16];
                        std::snprintf(number, sizeof number, "0x%04X", message);
                        shared->log.push_back(std::string("message\t") + number + "\t" + std::to_string(wParam) + "\t"
                            + std::to_string(lParam));
                    }
                    return LRESULT(0);
                });
        } else if (m_widget->parentWidget() != parent)
            m_widget->setParent(parent);
        *widget = m_widget;
        return S_OK;
    }
    HRESULT GetWindowHandle(DWORD* handle) override
    {
        if (!handle)
            return E_POINTER;
        *handle = m_widget ? ui::CWindowRegistry::Instance().HandleOf(m_widget) : 0;
        return S_OK;
    }
    HRESULT Advise(IDispatch* sink) override
    {
        // The new sink is added before the old one is released, so advising the same sink again
        // never drops its count to zero. Passing null clears the sink.
        if (sink)
            sink->AddRef();
        if (m_sink)
            m_sink->Release();
        m_sink = sink;
        return S_OK;
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        // The test members are answered without being logged, so reading or clearing the log never
        // shows up in it.
        if (id >= MemberLog && id <= MemberFire)
            return TestCall(id, params, result);
        m_recording->Record("grid", id, kind, params);
        if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (params && params->cArgs > 0)
                m_recording->answers[id] = automation::CVariant(params->rgvarg[0]);
            return S_OK;
        }
        if (!result)
            return S_OK;
        switch (id) {
        case 0x35: // GetCell(row, col)
            if (params && params->cArgs == 2)
                return CellResult(LongOf(params->rgvarg[1]), LongOf(params->rgvarg[0]), result);
            return S_OK;
        case 0x4F:
            // These three ids return the cell at the focus and at the selection's start and end,
            // as set through SetFocusCell and SetSelection.
            return CellResult(m_recording->focusRow, m_recording->focusCol, result);
        case 0x47:
            return CellResult(m_recording->startRow, m_recording->startCol, result);
        case 0x48:
            return CellResult(m_recording->endRow, m_recording->endCol, result);
        default:
            break;
        }
        // Any other id returns what the test or an earlier put stored, or leaves the result
        // untouched.
        auto found = m_recording->answers.find(id);
        if (found != m_recording->answers.end())
            return VariantCopy(result, &found->second);
        return S_OK;
    }

    ~Grid()
    {
        if (m_sink)
            m_sink->Release();
        // The QPointer reads null if the parent already destroyed the label, so the label is
        // deleted only while it is still alive.
        delete m_widget.data();
        automation::UnlockModule();
    }

private:
    HRESULT CellResult(LONG row, LONG col, VARIANT* result)
    {
        // A row or column below 1 yields no object and leaves the result as it was. Otherwise the
        // new cell's single reference belongs to the result.
        if (row < 1 || col < 1)
            return S_OK;
        auto* cell = new Cell(m_recording, row, col);
        cell->AddRef();
        result->vt = VT_DISPATCH;
        result->pdispVal = cell;
        return S_OK;
    }

    HRESULT TestCall(DISPID id, DISPPARAMS* params, VARIANT* result)
    {
        // Arguments arrive last to first.
        auto argument = [params](UINT index) -> const VARIANT& { return params->rgvarg[params->cArgs - 1 - index]; };
        UINT count = params ? params->cArgs : 0;
        Recording& recording = *m_recording;
        switch (id) {
        case MemberLog: {
            std::string text;
            for (const std::string& line : recording.log)
                text += line + "\n";
            if (result) {
                result->vt = VT_BSTR;
                result->bstrVal = automation::AllocBstrFromAnsi(text);
            }
            return S_OK;
        }
        case MemberClearLog:
            recording.log.clear();
            return S_OK;
        case MemberSetAnswer:
            if (count != 2)
                return DISP_E_BADPARAMCOUNT;
            recording.answers[LongOf(argument(0))] = automation::CVariant(argument(1));
            return S_OK;
        case MemberSetCellAnswer:
            if (count != 4)
                return DISP_E_BADPARAMCOUNT;
            recording.cellAnswers[std::make_tuple(LongOf(argument(0)), LongOf(argument(1)), LongOf(argument(2)))]
                = automation::CVariant(argument(3));
            return S_OK;
        case MemberSetFocusCell:
            if (count != 2)
                return DISP_E_BADPARAMCOUNT;
            recording.focusRow = LongOf(argument(0));
            recording.focusCol = LongOf(argument(1));
            return S_OK;
        case MemberSetSelection:
            if (count != 4)
                return DISP_E_BADPARAMCOUNT;
            recording.startRow = LongOf(argument(0));
            recording.startCol = LongOf(argument(1));
            recording.endRow = LongOf(argument(2));
            recording.endCol = LongOf(argument(3));
            return S_OK;
        case MemberFire: {
            if (count != 3)
                return DISP_E_BADPARAMCOUNT;
            // Firing with no advised sink succeeds and does nothing.
            if (!m_sink)
                return S_OK;
            automation::CVariant cell;
            // The event's dispatch id is the first argument, and its only parameter is the cell at
            // the given row and column. That parameter is empty when the row or column is below 1.
            CellResult(LongOf(argument(1)), LongOf(argument(2)), &cell);
            DISPPARAMS event {};
            event.rgvarg = &cell;
            event.cArgs = 1;
            return m_sink->Invoke(LongOf(argument(0)), IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &event,
                nullptr, nullptr, nullptr);
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

    std::shared_ptr<Recording> m_recording = std::make_shared<Recording>();
    QPointer<QLabel> m_widget;
    IDispatch* m_sink = nullptr;
};

HRESULT CreateGrid(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    auto* grid = new Grid();
    // The temporary reference keeps the grid alive through QueryInterface. When the query
    // succeeds, the reference it adds keeps the grid alive. When the query fails, the Release
    // takes the count back to zero and deletes the grid.
    static_cast<IDispatch*>(grid)->AddRef();
    HRESULT result = grid->QueryInterface(iid, object);
    static_cast<IDispatch*>(grid)->Release();
    return result;
}

const automation::CComponentModule& Module()
{
    // One class is registered under CLSID_RecordingGrid, with the versioned and plain names
    // "Tessel.Tessel.1" and "Tessel.Tessel", and CreateGrid as its factory.
    static const automation::CComponentModule module({ automation::ComponentClass { CLSID_RecordingGrid,
        "Tessel.Tessel.1", "Tessel.Tessel", "Recording grid for designer tests", IID_NULL, CreateGrid } });
    return module;
}

} // namespace
} // namespace recording

PLINTH_COMPONENT_EXPORTS(recording::Module())
