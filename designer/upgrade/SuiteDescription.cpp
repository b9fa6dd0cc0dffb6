/*
 * Produces the two suite lists that the upgrade client hands to the upgrade component.
 * Declarations gives structured entries, which are passed one by one as method arguments; Build
 * gives a single markup text. Build writes a root Verup element, then the AutoRun and EXE lines
 * for the designer, then one COM line per ComponentLines row in table order.
 */
#include "designer/upgrade/SuiteDescription.h"

#include "common/markup/AttributeValue.h"

namespace {

// One COM line of the description. opening carries the attributes that differ per component, path
// is appended to the escaped site root, and file follows the literal system-directory text of
// InstallDir.
struct ComponentLine {
    const char* opening;
    const char* version;
    const char* path;
    const char* file;
};

const ComponentLine ComponentLines[] = {
    { "<COM Type='Verup' SoftName='Tessel' ProgID='Tessel.Tessel' ", "1.1.6.2", "/Tessel/Tessel.dll", "Tessel.dll" },
    { "<COM SoftName='Facet' ProgID='Facet.CellProperty' ", "1.0.0.3", "/download/Facet.dll", "Facet.dll" },
    { "<COM SoftName='Kaldra' ProgID='Kaldra.Setup' ", "1.0.0.3", "/download/Kaldra.dll", "Kaldra.dll" },
    { "<COM SoftName='Pressel' ProgID='Pressel.Out' ", "1.0.0.2", "/download/Pressel.dll", "Pressel.dll" },
    { "<COM SoftName='Querist' ProgID='Querist.SQLEditor' ", "1.0.0.2", "/download/Querist.dll", "Querist.dll" },
    { "<COM SoftName='Quillon' ProgID='Quillon.Editor' ", "1.1.0.3", "/download/Quillon.dll", "Quillon.dll" },
    { "<COM SoftName='Mendor' ProgID='Mendor.Verup' ", "1.1.0.1", "/download/Mendor.dll", "Mendor.dll" },
};

} // namespace

std::vector<SuiteDeclaration> CSuiteDescription::Declarations(const std::string& base, const std::string& program)
{
    // Nothing is escaped here, because these values reach the component as call arguments, not as
    // markup.
    return {
        { true, program, PlinthVersion, base + "/download/PlinthA.exe" },
        { false, "Tessel.Tessel", "1.1.6.2", base + "/Tessel/Tessel.dll" },
        { false, "Facet.CellProperty", "1.0.0.3", base + "/download/Facet.dll" },
        { false, "Kaldra.Setup", "1.0.0.4", base + "/download/Kaldra.dll" },
        { false, "Pressel.Out", "1.0.0.2", base + "/download/Pressel.dll" },
        { false, "Querist.SQLEditor", "1.1.0.1", base + "/download/Querist.dll" },
        { false, "Mendor.Verup", "1.1.0.1", base + "/download/Mendor.dll" },
    };
}

std::string CSuiteDescription::Build(const std::string& base, const std::string& program)
{
    // The site address and the program's path are the only values that come
    // from outside: a path such as /home/o'neil/Plinth must not end its
    // attribute early, so both go in as attribute values.
    const std::string site = markup::EncodeValue(base);
    const std::string path = markup::EncodeValue(program);
    std::string text;
    text += "<Verup DownloadURL='" + site + "/GetComSoft.asp?id=0' " + "NewVersion='1.0.0.7' StopVerup='yes'>\r\n";
    text += "<AutoRun FileName='" + path + "' Param='' />\r\n";
    text += "<EXE Type='Verup' SoftName='Plinth' ";
    text += std::string("NewVersion='") + PlinthVersion + "' ";
    text += "FileName='" + path + "' ";
    text += "DownloadURL='" + site + "/download/PlinthA.exe' ";
    text += "InstallDir='" + path + "' ";
    text += "AfterVerupRun='" + path + "' />\r\n";
    for (const ComponentLine& line : ComponentLines) {
        text += line.opening;
        text += std::string("NewVersion='") + line.version + "' ";
        // With site root S, the Facet row gives DownloadURL='S/download/Facet.dll'.
        text += "DownloadURL='" + site + line.path + "' ";
        // The GetSystemDirectory() text is written literally; nothing in this code expands it.
        text += std::string("InstallDir='GetSystemDirectory()\\") + line.file + "' ";
        text += "DllRegisterServer='yes' />\r\n";
    }
    // The closing tag gets no CR LF, so the text ends right after it.
    text += "</Verup>";
    return text;
}
