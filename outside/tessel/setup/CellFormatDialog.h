#pragma once

// The grid's cell-format dialog: one page each for the cell type, the
// alignment, the font, the borders, the background and the protection
// (read-only flag). It starts from one model cell and answers, on OK, what
// the user chose; only what the user changed is applied to each selected
// cell, so cells keep the attributes the user did not touch.
//
// The pages, by the number of the setup key "Facet.N": 0 (and 1) type,
// 2 alignment, 3 font, 4 border, 5 background, 6 protection; "Facet" opens
// the type page. The dialog runs through the ui layer's test hook: its
// controls are reached by the ids below.

#include "outside/tessel/model/Cell.h"

#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace tessel {

class CFormatSample;

// What the dialog edits of a cell.
struct FormatChoice {
    std::string type; // "" for an ordinary cell
    bool readOnly = false;
    CellFormat format;

    static FormatChoice Of(const Cell& cell);
    // Gives the cell every attribute that differs between before and after.
    static void Change(const FormatChoice& before, const FormatChoice& after, Cell& cell);
    friend bool operator==(const FormatChoice&, const FormatChoice&) = default;
};

class CCellFormatDialog {
public:
    enum Page { TypePage, AlignmentPage, FontPage, BorderPage, BackgroundPage, ProtectionPage };

    // Control ids for the test hook (IDOK and IDCANCEL for the buttons).
    enum Control {
        PageTabs = 3000,
        TypeList,
        AlignLeft,
        AlignCentre,
        AlignRight,
        AlignTop,
        AlignMiddle,
        AlignBottom,
        FontFace,
        FontSize,
        FontBold,
        FontItalic,
        FontUnderline,
        FontColourAuto,
        FontColourButton,
        BorderLeftStyle, // then top, right, bottom
        BorderTopStyle,
        BorderRightStyle,
        BorderBottomStyle,
        BorderLeftColour, // then top, right, bottom
        BorderTopColour,
        BorderRightColour,
        BorderBottomColour,
        BackNone,
        BackColourButton,
        ReadOnlyCheck,
    };

    // The page a setup key opens ("Facet", "Facet.0" ... "Facet.6", any
    // letter case); nothing for another key.
    static std::optional<int> PageOfKey(const std::string& key);

    CCellFormatDialog(FormatChoice initial, int page, QWidget* owner);

    // IDOK or IDCANCEL.
    int DoModal();
    const FormatChoice& Choice() const { return m_choice; }

private:
    struct Controls;

    // One builder per page; each keeps its controls in `controls`.
    QWidget* BuildTypePage(Controls& controls) const;
    QWidget* BuildAlignmentPage(Controls& controls, QDialog& dialog) const;
    QWidget* BuildFontPage(Controls& controls, QDialog& dialog) const;
    QWidget* BuildBorderPage(Controls& controls, QDialog& dialog) const;
    QWidget* BuildBackgroundPage(Controls& controls, QDialog& dialog) const;
    QWidget* BuildProtectionPage(Controls& controls) const;
    // The choice as the controls show it.
    FormatChoice ChoiceShown(const Controls& controls) const;
    // Draws the sample again whenever a control changes.
    static void FollowWithSample(const Controls& controls, CFormatSample& sample);

    FormatChoice m_choice;
    int m_page;
    QWidget* m_owner;
};

} // namespace tessel
