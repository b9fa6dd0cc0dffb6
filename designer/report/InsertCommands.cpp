/*
 * Maps the insert commands onto the report view and carries them out against its grid. A picture
 * goes to the selection's start cell through XML built by PictureXml. The chart is a script from
 * ChartScript that the grid runs, and the script finds the focus cell itself. A hyperlink is
 * edited in a dialog on the focus cell, and an input type is set on each cell the selection walk
 * visits. A command that finds no cell asks the view to show one of its numbered messages.
 */
#include "designer/report/InsertCommands.h"

#include "common/markup/AttributeValue.h"
#include "designer/report/PlinthView.h"
#include "designer/report/SelectionWalk.h"
#include "designer/report/UrlDialog.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/DialogResults.h"

namespace {

// Messages of the view asked for when a command finds no cell.
constexpr int NeedCellForPicture = 3;
// Shared by the hyperlink and input-type commands; CPlinthView::CommandMessageText holds the text
// for each code.
constexpr int NoCellsSelected = 5;

// Pairs a command identifier with the type text that is handed to each selected cell's SetType.
struct InputType {
    WORD command;
    const char* type;
};

constexpr InputType InputTypes[] = {
    { ID_INSERT_BUTTON, "Button" },
    { ID_INSERT_BUTTON_COLOR, "Color-Button" },
    { ID_INSERT_CHECK, "CHECK" },
    { ID_INSERT_COMBOBOX, "Combox" },
    { ID_INSERT_RADIO, "Radio" },
    { ID_INSERT_DATE, "Date" },
    { ID_INSERT_LIST, "List" },
    { ID_INSERT_LIST_COLOR, "Color-List" },
    { ID_INSERT_TEXTAREA, "TextArea" },
    { ID_INSERT_PASSWORD, "Password" },
    { ID_INSERT_NUM, "Num" },
    { ID_DELETE_CONTROL, "Nomal" },
};

// The chart's days: value, colour and legend of each bar.
struct ChartBar {
    // All three are pasted as they stand into a double-quoted script string and a single-quoted
    // XML attribute, so none may contain either quote.
    const char* value;
    const char* colour;
    const char* legend;
};

constexpr ChartBar ChartBars[] = {
    { "250", "#00FF00", "第一天" },
    { "150", "#8EFFFF", "day 2 " },
    { "250", "#FF8F6B", "day 3 " },
    { "50", "#FF3399", "day 4 " },
    { "350", "#0000C0", "day 5 " },
    { "150", "#503200", "day 6 " },
    { "350", "#800000", "day 7 " },
    { "100", "#C0C0C0", "day 8 " },
    { "200", "#FFC66B", "day 9 " },
    { "300", "#FF0000", "day 10 " },
    { "100", "#FF9933", "day 11 " },
};

} // namespace

void CInsertCommands::Map(CPlinthView& view)
{
    // Every handler captures the view by reference, so it relies on the view being alive whenever
    // the command runs.
    view.MapCommand(ID_INSERT_IMG, [&view] { InsertPicture(view); });
    // The script reads the focus cell itself, so without a focus cell it does nothing and no
    // message is shown.
    view.MapCommand(ID_INSERT_CHART, [&view] { view.GetGrid().RunScript(ChartScript(), "JavaScript", "Tessel"); });
    view.MapCommand(ID_INSERT_URL, [&view] { EditHyperlink(view); });
    // One mapping per table entry; the captured type points at a string literal, which lives for
    // the whole run.
    for (const InputType& input : InputTypes)
        view.MapCommand(input.command, [&view, type = input.type] { SetInputType(view, type); });
}

std::string CInsertCommands::PictureXml(long row, long col, const std::string& path)
{
    // The path is a single-quoted attribute value: a quote, ampersand or
    // angle bracket in it would break the XML and lose the picture.
    std::string xml = "<?xml version='1.0' encoding='gb2312'?>";
    xml += "<Orlan>";
    xml += "<CellData>";
    xml += "<Cell type='picture' ";
    // Example: row 2, col 3 and a path needing no encoding give row='2' col='3' src='<path>' in
    // the cell element.
    xml += "row='" + std::to_string(row) + "' ";
    xml += "col='" + std::to_string(col) + "' ";
    xml += "src='" + markup::EncodeValue(path) + "' ";
    xml += " />";
    xml += "</CellData>";
    xml += "</Orlan>";
    return xml;
}

std::string CInsertCommands::ChartScript()
{
    // The script is built as one line of JavaScript; obj.Row and obj.Col are spliced in when the
    // script runs, not here.
    std::string script = "obj = Tessel.GetFocusCell();";
    script += "if( obj!=null )";
    script += "{";
    script += "strXML = \"<Orlan>\";";
    script += "strXML += \"<Plovis Type='BAR-COLOR' Layer='CELL' Row='\";";
    script += "strXML += obj.Row;";
    script += "strXML += \"' Col='\";";
    script += "strXML += obj.Col;";
    script += "strXML += \"' Title='3D Bar Chart' Legend='Legend' MaxValue='300' TickValue='50' "
              "xLabel='立体棒状图表展示' yLabel='Scores' bgColor='#FFFF00'>\";";
    script += "strXML += \"<Series Label='报表控件使用人数' color='#00C000' Legend='Legend'>\";";
    // Each bar adds one Data element, in table order, to the single Series; the last bar is found
    // by comparing element addresses.
    for (const ChartBar& bar : ChartBars) {
        // The last bar's statement is indented by a tab.
        if (&bar == &ChartBars[std::size(ChartBars) - 1])
            script += "\t";
        script += std::string("strXML += \"<Data value='") + bar.value + "' color='" + bar.colour + "' Legend='"
            + bar.legend + "' />\";";
    }
    script += "strXML += \"</Series>\";";
    script += "strXML += \"</Plovis>\";";
    script += "strXML += \"</Orlan>\";";
    // ImportXML places the chart in the grid, and Redraw then shows it.
    script += "Tessel.ImportXML(strXML);";
    script += "Tessel.Redraw();";
    script += "}";
    return script;
}

void CInsertCommands::InsertPicture(const CPlinthView& view)
{
    const CTessel& grid = view.GetGrid();
    CTesselCell start = grid.GetSelectStartCell();
    // The picture goes to the selection's start cell, whereas the hyperlink command uses the focus
    // cell.
    if (start.IsEmpty()) {
        view.ShowCommandMessage(NeedCellForPicture);
        return;
    }
    std::string path = grid.SelectFile("", "*.jpg;*.gif;*.*", true);
    // An empty path means the file choice was cancelled, and nothing changes.
    if (path.empty())
        return;
    const LONG row = start.GetRow();
    const LONG col = start.GetCol();
    grid.ImportXML(PictureXml(row, col, path));
}

void CInsertCommands::EditHyperlink(CPlinthView& view)
{
    CTesselCell focus = view.GetGrid().GetFocusCell();
    if (focus.IsEmpty()) {
        view.ShowCommandMessage(NoCellsSelected);
        return;
    }
    CUrlDialog dialog(&view);
    // The dialog opens with the cell's current address, and PresetForLink is called only when the
    // cell has one.
    dialog.m_url = focus.GetURL();
    if (!dialog.m_url.empty())
        dialog.PresetForLink();
    if (dialog.DoModal() != IDOK)
        return;
    // Whatever the dialog holds after OK is stored, an empty address included; ShowCellState then
    // refreshes the bars and status from the cell.
    focus.SetURL(dialog.m_url);
    view.ShowCellState(focus);
}

void CInsertCommands::SetInputType(const CPlinthView& view, const char* type)
{
    CSelectionWalk walk(view.GetGrid());
    // Only the walk's start cell is tested, and an empty one means there is no selection.
    if (walk.Start().IsEmpty()) {
        view.ShowCommandMessage(NoCellsSelected);
        return;
    }
    walk.ForEach([type](const CTesselCell& cell) { cell.SetType(type); });
}
