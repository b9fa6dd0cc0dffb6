/*
 * Fills a report with data for preview without touching the report itself. Run saves the grid to a
 * copy in a temporary folder, checks its bindings, picks a data source and asks for any query
 * parameters. It then runs the fill engine on the copy with a progress callback, saves the filled
 * grid beside it and opens that file in a new window of the same document template. The progress
 * delay and the remembered parameter values are file-level state shared by every run in the
 * session, and every failure is shown through ShowError.
 */
#include "designer/report/PreviewWithData.h"

#include "designer/fill/BindingDefinitions.h"
#include "designer/fill/FillSource.h"
#include "designer/fill/ReportFill.h"
#include "designer/report/ParameterDialog.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/base/CodePage.h"
#include "platform/base/Language.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocumentTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <memory>

namespace {

// Read by every FillProgressWindow when it decides whether to show itself; SetProgressDelay
// changes it for all later fills.
int g_progressDelay = CPreviewWithData::DefaultProgressDelay;

// The values given for each parameter name during this session.
std::map<std::string, std::string>& RememberedValues()
{
    // A function-local static: one map for the whole process, filled by Run after each accepted
    // parameter dialog and handed to the next dialog.
    static std::map<std::string, std::string> values;
    return values;
}

const char* Caption(bool chinese)
{
    return chinese ? "数据预览" : "Preview with Data";
}

ui::CMdiFrame* MainFrame()
{
    ui::CApplication* app = ui::GetApp();
    return app ? app->GetMainWnd() : nullptr;
}

// The data source file (UTF-8 path) for the report: REPORT.data beside a
// local report, else one the user picks; empty when the user cancels.
std::string ChooseSource(const std::string& pagePath, bool chinese)
{
    // Web reports have no folder to look beside, so they always go to the file dialog.
    if (!pagePath.empty() && !CPlinthDoc::IsWebPath(pagePath)) {
        const std::string beside = fill::CFillSource::BesideReport(base::AnsiToUtf8(pagePath));
        // The error code keeps a failed check from throwing: it simply counts as no file beside
        // the report.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(beside, ignored))
            return beside;
    }
    ui::CFileDialog dialog(true, "data", "", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
        chinese ? "数据源 (*.data)|*.data|所有文件 (*.*)|*||" : "Data Source (*.data)|*.data|All Files (*.*)|*||",
        MainFrame());
    if (dialog.DoModal() != IDOK)
        return {};
    return base::AnsiToUtf8(dialog.GetPathName());
}

// Shows how far a fill got once it has run for a while; tells when the user
// cancelled.
class FillProgressWindow {
public:
    explicit FillProgressWindow(bool chinese)
        : m_chinese(chinese)
    {
        m_elapsed.start();
    }

    bool Update(const fill::FillProgress& progress)
    {
        // The dialog is made lazily, on the first update after the delay; a fill that ends sooner
        // never shows one.
        if (!m_dialog && m_elapsed.elapsed() >= g_progressDelay) {
            m_dialog = std::make_unique<QProgressDialog>(MainFrame());
            m_dialog->setObjectName(QStringLiteral("fillProgress"));
            m_dialog->setWindowTitle(ui::ToQString(Caption(m_chinese)));
            m_dialog->setCancelButtonText(ui::ToQString(m_chinese ? "取消" : "Cancel"));
            // A zero range makes Qt show a busy indicator, since the total number of records is
            // not known.
            m_dialog->setRange(0, 0);
            m_dialog->setMinimumDuration(0);
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumWidth(360);
            m_dialog->show();
        }
        if (!m_dialog)
            return true;
        const std::string records = std::to_string(progress.records);
        const std::string rows = std::to_string(progress.rows);
        m_dialog->setLabelText(
            ui::ToQString(m_chinese ? "正在填充报表: 已读取 " + records + " 条记录, 已写入 " + rows + " 行"
                                    : "Filling the report: " + records + " records read, " + rows + " rows written"));
        m_dialog->setValue(0);
        // Runs pending events so the dialog repaints and a Cancel click is seen; returning false
        // then asks the fill to stop.
        QCoreApplication::processEvents();
        m_cancelled = m_dialog->wasCanceled();
        return !m_cancelled;
    }

    bool Cancelled() const { return m_cancelled; }

private:
    bool m_chinese;
    QElapsedTimer m_elapsed;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

} // namespace

void CPreviewWithData::Map(CPlinthView& view)
{
    view.MapCommand(ID_PREVIEW_WITH_DATA, [&view] { Run(view); });
}

void CPreviewWithData::SetProgressDelay(int milliseconds)
{
    g_progressDelay = milliseconds;
}

void CPreviewWithData::ShowError(const std::string& error)
{
    const bool chinese = base::IsChineseUserInterface();
    ui::CMdiFrame* frame = MainFrame();
    ui::MessageBox(frame ? frame->GetSafeHwnd() : 0,
        (chinese ? "无法用数据填充报表:\n" : "The report cannot be filled with data:\n") + error, Caption(chinese),
        MB_OK | MB_ICONEXCLAMATION);
}

bool CPreviewWithData::Run(CPlinthView& view)
{
    const bool chinese = base::IsChineseUserInterface();
    CPlinthDoc* document = view.GetDocument();
    const CTessel& grid = view.GetGrid();
    if (!document || grid.IsEmpty())
        return false;

    // The report as the user sees it, modified or not, in a copy of its own.
    QTemporaryDir folder;
    // The temporary folder and both files in it are removed when folder leaves scope at the end of
    // Run, so the new window must have read the filled file before then.
    const std::string copy = ui::FromQString(folder.filePath(QStringLiteral("report.orn")));
    const std::string filled = ui::FromQString(folder.filePath(QStringLiteral("filled.orn")));
    if (!folder.isValid() || !grid.SaveCopy(copy)) {
        ShowError(chinese ? "无法在临时文件夹中保存报表的副本。"
                          : "no copy of the report can be written to a temporary folder");
        return false;
    }

    // Nothing to fill: said before a source is asked for.
    const std::string bindings = grid.GetString(CTessel::MemberBindings);
    fill::CBindingDefinitions definitions;
    std::string error;
    if (!definitions.Read(bindings, error)) {
        ShowError(error);
        return false;
    }
    if (definitions.Aliases().empty() && definitions.Datasets().empty()) {
        ShowError(chinese ? "报表中没有绑定到数据字段的单元格: 请先设置单元格别名或Kaldra数据集。"
                          : "the report binds no cell to a field: set up aliases or datasets first");
        return false;
    }

    const std::string sourcePath = ChooseSource(document->GetPagePath(), chinese);
    if (sourcePath.empty())
        return false;
    fill::CFillSource source;
    if (!source.Read(sourcePath, error)) {
        // Only the source's error is converted from UTF-8 before it is shown.
        ShowError(base::Utf8ToAnsi(error));
        return false;
    }

    std::vector<std::string> names;
    // The parameters come from the bindings and the source together; when there are none, no
    // dialog is shown.
    if (!fill::CReportFill::ParametersOf(bindings, source, names, error)) {
        ShowError(error);
        return false;
    }
    fill::FillOptions options;
    if (!names.empty()) {
        CParameterDialog dialog(names, RememberedValues(), MainFrame());
        if (dialog.DoModal() != IDOK)
            return false;
        // Only after OK are the values taken and written back to the session map, overwriting
        // earlier answers for the same names.
        options.parameters = dialog.Values();
        for (const auto& [name, value] : options.parameters)
            RememberedValues()[name] = value;
    }

    FillProgressWindow progress(chinese);
    // progress lives until Run returns, so the reference captured here outlives the fill.
    options.progress = [&progress](const fill::FillProgress& now) { return progress.Update(now); };
    fill::CReportFill fill;
    const bool done = fill.Fill(copy, source, options);
    // Cancelling is checked before the result, so a cancelled fill ends quietly with no error box.
    if (progress.Cancelled())
        return false;
    if (!done) {
        // The engine names the report it read: the user knows it by its title.
        std::string message = fill.Error();
        const std::string& title = document->GetTitle();
        // Each copy of the temporary path is replaced with the title, and the search resumes past
        // the inserted title, so a title that itself contains the path is not replaced again. For
        // example, "cannot read /tmp/q/report.orn" with the title Sales becomes "cannot read
        // Sales".
        for (size_t at = message.find(copy); at != std::string::npos; at = message.find(copy, at + title.size()))
            message.replace(at, copy.size(), title);
        ShowError(message);
        return false;
    }
    if (!fill.Grid().SaveCopy(filled)) {
        ShowError(chinese ? "无法在临时文件夹中保存填充后的报表。"
                          : "the filled report cannot be written to a temporary folder");
        return false;
    }

    // The filled report is a new report: saving it asks for a name.
    ui::CDocumentTemplate* docTemplate = document->GetDocTemplate();
    // A document without a template, or a new document without views, leaves filledView null and
    // takes the error path.
    ui::CDocument* opened = docTemplate ? docTemplate->NewDocument() : nullptr;
    CPlinthView* filledView = nullptr;
    if (opened && !opened->GetViews().empty())
        filledView = dynamic_cast<CPlinthView*>(opened->GetViews().front());
    if (!filledView || !filledView->GetGrid().OpenFile(filled)) {
        if (opened)
            opened->OnCloseDocument();
        ShowError(chinese ? "无法打开新的报表窗口。" : "no report window can be opened for the filled report");
        return false;
    }
    const CTessel& shown = filledView->GetGrid();
    shown.SetRuler(true);
    // Clearing the flag makes the new window start out unmodified, so closing it at once asks
    // nothing.
    shown.SetModified(false);
    // The window is titled after the data source, converted from UTF-8.
    opened->SetTitle(base::Utf8ToAnsi(source.Name()));

    std::string notes;
    for (const std::string& note : fill.Notes())
        notes += (notes.empty() ? "" : "; ") + note;
    ui::CMdiFrame* frame = MainFrame();
    if (!notes.empty() && frame && frame->GetStatusBar())
        frame->GetStatusBar()->SetPaneText(0, notes);
    return true;
}
