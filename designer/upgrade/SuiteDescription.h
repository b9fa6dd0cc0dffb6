#pragma once

// What the designer tells the upgrade component about the suite: the program
// and components it declares (AddVerupExe, AddVerup) and the upgrade
// description it hands over for the full-suite upgrade. Texts are built by
// plain concatenation; the site root and the program path go in as markup
// attribute values (escaped), so that a path with an apostrophe cannot end
// its attribute early.
//
// The declarations and the description are two lists on purpose, with
// versions that differ: the declarations only ask whether anything needs
// work (Kaldra is declared as 1.0.0.4 and Querist as 1.1.0.1), while the
// description says what to install (Kaldra 1.0.0.3, Querist 1.0.0.2) and also
// names Quillon. Both are the suite's published tables as they stand.

#include <string>
#include <vector>

struct SuiteDeclaration {
    bool program = false; // AddVerupExe (the designer itself) or AddVerup (a ProgID)
    std::string progIdOrPath;
    std::string version;
    std::string downloadUrl;
};

class CSuiteDescription {
public:
    // The version the suite declares for the designer.
    static constexpr const char* PlinthVersion = "1.2.0.3";

    // The declarations in the order they are made; base is the site root,
    // program the designer's own file name.
    static std::vector<SuiteDeclaration> Declarations(const std::string& base, const std::string& program);
    // The suite's upgrade description, lines ended by CR LF except the last.
    static std::string Build(const std::string& base, const std::string& program);
};
