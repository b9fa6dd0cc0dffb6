/*
 * Exercises the bridge between the script engine and automation objects directly, without the host
 * program. The fixture creates one application object for the whole suite. Before each test it
 * registers the probe component and initialises COM, and it destroys the bridge before
 * uninitialising COM. Parameterised cases check which variant type each script value becomes. The
 * other tests check the reverse conversion, the wrapping and unwrapping of one object, and how
 * wrapped objects of one type share a prototype.
 */
#include "tools/script/DispatchBridge.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/probe/ProbeIds.h"
#include "tests/support/probe/ProbeSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using automation::CVariant;

class DispatchBridge : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The arguments are static because the application object keeps referring to argc and argv
        // for as long as it lives; the function-local static application is built once for the
        // whole suite.
        static int argc = 1;
        static char name[] = "plinth_script_tests";
        static char* argv[] = { name, nullptr };
        static QCoreApplication application(argc, argv);
    }

    void SetUp() override
    {
        ASSERT_EQ(test::RegisterProbe().exitCode, 0);
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
    }
    void TearDown() override
    {
        // The bridge goes before CoUninitialize because its destructor releases every object it
        // wrapped, and that must happen while COM is still initialised.
        m_bridge.reset();
        CoUninitialize();
    }

    test::TempSuiteRoot m_root;
    QJSEngine m_engine;
    // Declared after the engine, so it is built with a live engine and destroyed before it;
    // TearDown already resets it earlier.
    std::unique_ptr<CDispatchBridge> m_bridge = std::make_unique<CDispatchBridge>(m_engine);
};

struct ToVariantCase {
    const char* name;
    const char16_t* script;
    VARTYPE type;
    const char16_t* text; // the value as VariantChangeType writes it; null to skip
};

class ScriptToVariant : public DispatchBridge, public testing::WithParamInterface<ToVariantCase> { };

TEST_P(ScriptToVariant, PicksTheVariantType)
{
    CVariant value;
    // Evaluates the script text and converts the result; ToVariant clears the target first, so
    // value may hold anything.
    ASSERT_EQ(m_bridge->ToVariant(m_engine.evaluate(QString::fromUtf16(GetParam().script)), value), S_OK);
    EXPECT_EQ(value.vt, GetParam().type);
    if (GetParam().text) {
        CVariant text;
        // Converting back to text checks the stored value as well as its type: true reads as -1,
        // and new Date(2023, 2, 15) is March 15, since script months count from zero.
        ASSERT_EQ(VariantChangeType(&text, &value, 0, VT_BSTR), S_OK);
        EXPECT_EQ(automation::BstrView(text.bstrVal), GetParam().text);
    }
}

// 4294967296 is past the LONG range, so it stays VT_R8; a plain object with its own toString goes
// over as its text; the null and array cases skip the text check.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptToVariant,
    testing::Values(ToVariantCase { "Undefined", u"undefined", VT_EMPTY, u"" },
        ToVariantCase { "Null", u"null", VT_NULL, nullptr }, ToVariantCase { "True", u"true", VT_BOOL, u"-1" },
        ToVariantCase { "WholeNumber", u"42", VT_I4, u"42" }, ToVariantCase { "Fraction", u"2.5", VT_R8, u"2.5" },
        ToVariantCase { "BeyondLong", u"4294967296", VT_R8, u"4294967296" },
        ToVariantCase { "Text", u"'报表'", VT_BSTR, u"报表" },
        ToVariantCase { "Date", u"new Date(2023, 2, 15)", VT_DATE, u"2023-03-15" },
        ToVariantCase { "Array", u"[1, 'a']", VT_ARRAY | VT_VARIANT, nullptr },
        ToVariantCase { "PlainObject", u"({ toString: function () { return 'x'; } })", VT_BSTR, u"x" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchBridge, FunctionsHaveNoVariantForm)
{
    CVariant value;
    // A function has no variant form and is refused rather than turned into text.
    EXPECT_EQ(m_bridge->ToVariant(m_engine.evaluate(QStringLiteral("(function () {})")), value), DISP_E_TYPEMISMATCH);
}

TEST_F(DispatchBridge, VariantsBecomeScriptValues)
{
    CVariant currency;
    currency.vt = VT_CY;
    // Currency is scaled by 10000, so 15000 stands for 1.5.
    currency.cyVal.int64 = 15000;
    EXPECT_EQ(m_bridge->ToScript(currency).toNumber(), 1.5);
    CVariant flag;
    flag.vt = VT_BOOL;
    flag.boolVal = 1; // a component answering 1 for true
    // ToScript treats any value other than VARIANT_FALSE as true.
    EXPECT_TRUE(m_bridge->ToScript(flag).toBool());
    EXPECT_TRUE(m_bridge->ToScript(CVariant()).isUndefined());
    // A null dispatch pointer becomes script null, while an empty variant becomes undefined.
    EXPECT_TRUE(m_bridge->ToScript(CVariant::FromDispatch(nullptr)).isNull());
    CVariant list;
    list.vt = VT_ARRAY | VT_BSTR;
    // The array's lower bound is 1, and the script array counts from zero, so element 2 lands at
    // index 1.
    list.parray = SafeArrayCreateVector(VT_BSTR, 1, 2);
    LONG index = 2;
    automation::CBstr second(u"two");
    SafeArrayPutElement(list.parray, &index, second.Get());
    const QJSValue array = m_bridge->ToScript(list);
    ASSERT_TRUE(array.isArray());
    EXPECT_EQ(array.property(QStringLiteral("length")).toInt(), 2);
    EXPECT_EQ(array.property(1).toString(), QStringLiteral("two"));
}

TEST_F(DispatchBridge, WrappedObjectGoesBackAsTheSameObject)
{
    // Create wraps a new instance, and Unwrap reads back the pointer the bridge holds; converting
    // the wrapper must give that same pointer.
    const QJSValue probe = m_bridge->Create(QStringLiteral("PlinthTest.Probe"));
    ASSERT_TRUE(probe.isObject());
    IDispatch* object = m_bridge->Unwrap(probe);
    ASSERT_NE(object, nullptr);
    CVariant value;
    ASSERT_EQ(m_bridge->ToVariant(probe, value), S_OK);
    EXPECT_EQ(value.vt, VT_DISPATCH);
    EXPECT_EQ(value.pdispVal, object);
    // Members come from the type description the bridge picks for the object, so a name outside it
    // is not callable.
    EXPECT_TRUE(probe.property(QStringLiteral("Join3")).isCallable());
    EXPECT_FALSE(probe.property(QStringLiteral("Extra")).isCallable()) << "only the default interface";
}

TEST_F(DispatchBridge, ObjectsOfOneTypeShareTheirMembersAndKeepTheirOwnObject)
{
    m_engine.globalObject().setProperty(QStringLiteral("probe"), m_bridge->Create(QStringLiteral("PlinthTest.Probe")));
    // Expected in order: one shared prototype; each child keeping its own name; the detached
    // method still calling a; the property visible to 'in'; methods as functions; the same
    // function on each read, since the first read stores it on the object; and a wrapper passed
    // through the component still reading as B.
    const QJSValue result = m_engine.evaluate(
        QStringLiteral("var a = probe.MakeChild('a'), b = probe.MakeChild('b');\n"
                       "var join = a.Join3;\n" // a method taken off its object still calls that object
                       "b.Name = 'B';\n"
                       "[Object.getPrototypeOf(a) === Object.getPrototypeOf(b), a.Name, b.Name, join('x', 'y', 'z'),\n"
                       " 'Level' in a, typeof a.Join3, a.Join3 === a.Join3, probe.EchoDispatch(b).Name].join(' ')"));
    // An exception in the script comes back as an error value, printed here to show the cause.
    ASSERT_FALSE(result.isError()) << result.toString().toStdString();
    EXPECT_EQ(result.toString(), QStringLiteral("true a B xyz true function true B"));
}

} // namespace
