// Opens Kaldra's alias set editor the way the report grid does, on a small
// report's bindings, and prints the bindings it hands back (the same text
// when the editor is cancelled, or when there is no display to show it on).
//
//   plinth-script scripts/examples/aliases.js
//   plinth-script scripts/examples/aliases.js Kaldra     the dataset editor
//   plinth-script scripts/examples/aliases.js XForm      the post-form editor

var bindings =
    "<?xml version='1.0' encoding='gb2312'?>\r\n" +
    "<Orlan>\r\n" +
    "<AliasSet Name='Invoice'>\r\n" +
    "<Alias Name='Customer' Row='2' Col='2' Demo='who pays' BindTable='Table1' BindField='Company' />\r\n" +
    "<Alias Name='Total' Row='9' Col='5' />\r\n" +
    "</AliasSet>\r\n" +
    "<Kaldra Name='Lines' RowDataType='Nomal' StartRow='4' EndRow='8'>\r\n" +
    "<Field Name='Item' Col='2' />\r\n" +
    "<Field Name='Amount' Col='5' />\r\n" +
    "</Kaldra>\r\n" +
    "<xForms Name='Send' Action='save.asp' Method='post' Content='form/xml'>\r\n" +
    "<Alias Name='Total' ServerName='TOTAL' />\r\n" +
    "</xForms>\r\n" +
    "</Orlan>\r\n";

var editor = WScript.Arguments.length > 0 ? WScript.Arguments(0) : "Alias";
var setup = new ActiveXObject("Kaldra.Setup");
WScript.Echo("Kaldra.Setup " + setup.GetVersion());
var result;
if (editor === "Kaldra")
    result = setup.SetupKaldra(bindings);
else if (editor === "XForm")
    result = setup.SetupXForm(bindings);
else
    result = setup.SetupAlias(bindings);
WScript.Echo(result === bindings ? "unchanged" : result);
