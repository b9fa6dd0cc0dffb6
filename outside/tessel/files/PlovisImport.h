#pragma once

// Reads the charts of the grid's XML import and places each in its cell:
//
//     <Orlan>
//       <Plovis Type='BAR-COLOR' Layer='CELL' Row='2' Col='2' Title='Sales'
//               Legend='Legend' MaxValue='300' TickValue='50' xLabel='Days'
//               yLabel='Scores' bgColor='#FFFF00'>
//         <Series Label='Visitors' color='#00C000' Legend='Legend'>
//           <Data value='250' color='#00FF00' Legend='Monday'/>
//           ...
//         </Series>
//       </Plovis>
//     </Orlan>
//
// Attribute names are read in any letter case. Type is one of BAR, BAR-COLOR,
// BAR-3D, STACKED-BAR, STACKED-BAR-3D, PIE, PIE-3D, LINE, LINE-3D; Layer, when
// given, is CELL; Row and Col name the cell; MaxValue and TickValue are
// numbers of at least 0 (0 or absent: chosen from the data); colours are
// #RRGGBB; every Data has a numeric value. A chart is kept on its cell as an
// anchored item ("chart") holding its element as Write gives it (the parts
// named above, nothing else), and replaces whatever item the cell had. A
// chart beyond the report grows it, within the limits.
//
// All or nothing: one bad chart changes nothing, and the result says why.

#include "outside/tessel/files/FileResult.h"
#include "outside/tessel/files/PlovisChart.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class CReport;

class CPlovisImport {
public:
    // Places every Plovis element under the <Orlan> or <Tessel> root.
    static FileResult Apply(std::string_view xml, CReport& report);
    // Reads one stored chart element (as an anchored item keeps it).
    static FileResult Read(std::string_view element, PlovisChart& chart);
    // The Plovis elements of a whole import, read and checked; `elements` gets each one as Write gives it.
    static FileResult ReadAll(
        std::string_view xml, std::vector<PlovisChart>& charts, std::vector<std::string>& elements);
    // The chart as a Plovis element that Read reads back to the same chart.
    static std::string Write(const PlovisChart& chart);
};

} // namespace tessel
