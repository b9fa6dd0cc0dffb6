/*
 * Collects the kinds of content a save or read left out, each kind once in the order first added,
 * with up to five cell names for each. Summary joins them into one sentence for the user, in
 * Chinese when the interface is Chinese, translating the kinds it knows and writing the others as
 * given.
 */
#include "outside/tessel/files/LeftOut.h"

#include "common/cells/CellName.h"
#include "platform/base/Language.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessel {

namespace {

// The kinds the formats name, in Chinese; a kind not listed stays as it is.
constexpr std::array<std::pair<const char*, const char*>, 15> ChineseKinds { {
    { "formulas (their values are kept)", "公式(保留其值)" },
    { "formulas the grid cannot express (their values are kept)", "表格无法表示的公式(保留其值)" },
    { "cell scripts", "单元格脚本" },
    { "cell aliases", "单元格别名" },
    { "cell types", "单元格类型" },
    { "read-only flags", "只读标记" },
    { "pictures", "图片" },
    { "charts", "图表" },
    { "anchored items", "附着对象" },
    { "binding definitions (alias sets, datasets, post forms)", "数据绑定定义(别名集、数据集、提交表单)" },
    { "pictures that cannot be read", "无法读取的图片" },
    { "charts that cannot be read", "无法读取的图表" },
    { "chart legend headings", "图表图例标题" },
    { "pictures and charts not placed on a cell", "未放在单元格上的图片和图表" },
    { "every sheet but the first", "第一张以外的工作表" },
} };

// A kind not in the table is written as given, even in a Chinese summary.
std::string ChineseKind(const std::string& kind)
{
    for (const auto& [english, chinese] : ChineseKinds)
        if (kind == english)
            return chinese;
    return kind;
}

} // namespace

void CLeftOut::Add(const std::string& kind, int row, int col)
{
    auto found = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return k.name == kind; });
    // The kind is recorded even for a whole-report note, so it appears in the summary without
    // cells.
    if (found == m_kinds.end()) {
        m_kinds.push_back({ kind, {}, 0 });
        found = m_kinds.end() - 1;
    }
    if (row <= 0)
        return;
    // Every cell is counted, but only the first five are named. With eight cells noted, five are
    // named and "and 3 more" follows.
    ++found->count;
    if (found->cells.size() < CellsNamed)
        found->cells.push_back(cells::CellName(row, col));
}

bool CLeftOut::Has(const std::string& kind) const
{
    return std::any_of(m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return k.name == kind; });
}

std::string CLeftOut::Summary(const std::string& fileName, bool reading) const
{
    if (m_kinds.empty())
        return {};
    const bool chinese = base::IsChineseUserInterface();
    std::string text;
    if (chinese)
        text = reading ? "未从 " + fileName + " 读入: " : fileName + " 的格式容纳不下, 未保存: ";
    else
        text = reading ? "Not read from " + fileName + ": " : "Left out of " + fileName + ", which cannot hold them: ";
    bool first = true;
    for (const Kind& kind : m_kinds) {
        text += first ? "" : (chinese ? "; " : ", ");
        first = false;
        text += chinese ? ChineseKind(kind.name) : kind.name;
        if (kind.cells.empty())
            continue;
        text += " (";
        for (size_t i = 0; i < kind.cells.size(); ++i)
            text += (i ? ", " : "") + kind.cells[i];
        // The count exceeds the named cells only once more than five cells were noted for the
        // kind.
        if (kind.count > kind.cells.size()) {
            const std::string more = std::to_string(kind.count - kind.cells.size());
            text += chinese ? " 等, 另有 " + more + " 个" : " and " + more + " more";
        }
        text += ")";
    }
    return text + (chinese ? "。" : ".");
}

} // namespace tessel
