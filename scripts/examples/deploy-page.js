// Opens Pressel's code-output dialog, whose "输出" button writes the web page
// that deploys a report to the HTML and ASP paths it shows.
//
//   plinth-script scripts/examples/deploy-page.js
//
// Without a display the dialog cannot open; Pressel says so on standard error.

var out = new ActiveXObject("Pressel.Out");
WScript.Echo("Pressel", out.GetVersion(), "at", out.GetDllPath());
out.Setup("");
WScript.Echo("The code-output dialog is closed.");
