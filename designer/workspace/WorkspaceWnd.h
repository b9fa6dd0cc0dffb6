#pragma once

// The designer's workspace background: takes over the multi-document area in
// which report windows float. It fills the area with a colour or a picture
// (tiled, centred or stretched), writes an embossed greeting in the
// bottom-right corner, opens the main menu's first drop-down on a right click,
// keeps the entry for more windows out of the window menu, and keeps its
// appearance in the profile section "Settings" between runs (read when made,
// written when the area goes or, when the frame lets go of this object first,
// when this object goes).

#include "designer/workspace/LogFont.h"
#include "platform/base/Types.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/MdiFrame.h"

#include <QImage>
#include <QMdiArea>
#include <QObject>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

class QMenu;
class QPainter;

// One entry of a colour map: pixels of `from` become `to`.
struct COLORMAP {
    COLORREF from;
    COLORREF to;
};

class CWorkspaceWnd : public QObject, public ui::CCommandTarget {
public:
    enum DisplayMode : int { Tile = 0, Centre = 1, Stretch = 2 };
    static constexpr const char* Section = "Settings";
    static constexpr UINT BuiltInPictureId = 139;

    // Resets the appearance and reads the profile.
    CWorkspaceWnd();
    ~CWorkspaceWnd() override;

    // Takes over the frame's multi-document area; then, when no picture file
    // is named and the built-in picture is wanted, shows the built-in picture
    // with its colours mapped to the system's.
    void Attach(ui::CMdiFrame* frame);
    bool IsAttached() const { return m_client != nullptr; }

    void ResetAppearance(int useBuiltIn, int resetPicture);
    // 1 when the picture file (any format the toolkit reads) was loaded; 0
    // leaves everything as it was.
    int LoadPictureFile(const std::string& name, UINT flags);
    int SetPictureResource(UINT id, const COLORMAP* map, int count);
    int SetDefaultPictureResource(UINT id, const COLORMAP* map, int count);
    void SetBackColor(COLORREF colour);
    void SetDisplayMode(int mode);

    // The frame rebuilt its window menu: the entry for more windows goes.
    void OnWindowMenuRefreshed(QMenu* windowMenu);

    // Draws the background as the area shows it, into `painter` over a client
    // area of `size` (also used to paint the area itself).
    void Paint(QPainter& painter, const QSize& size) const;
    void DrawLogoText(QPainter& painter, const QSize& size) const;
    static std::string GreetingText();

    COLORREF GetBackColor() const { return m_backColor; }
    COLORREF GetLogoColor() const { return m_logoColor; }
    int GetDisplayMode() const { return m_displayMode; }
    int GetBuiltInPictureFlag() const { return m_builtInPicture; }
    const std::string& GetPictureFileName() const { return m_pictureFile; }
    const LOGFONTA& GetLogoFont() const { return m_logoFont; }
    QSize GetPictureSize() const { return m_picture.size(); }
    // Counts how often the whole area was redrawn after a size change.
    int GetResizeRedrawCount() const { return m_resizeRedraws; }
    // The area's size as the workspace last heard it; empty before the first.
    QSize GetSeenSize() const { return m_lastSize; }

    // The system colours the workspace uses.
    static COLORREF AppWorkspaceColor();
    static COLORREF ButtonFaceColor();
    static COLORREF ButtonHighlightColor();
    // The default greeting font for the screen's resolution.
    static LOGFONTA DefaultLogoFont();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadProfile();
    void WriteProfile() const;
    // Writes the profile once, when the area goes or this object does.
    void OnAreaGone();
    void Redraw();
    void OnSize(const QSize& size);
    void OnRightButtonDown(const QPoint& point);
    static QImage LoadPictureResource(UINT id, const COLORMAP* map, int count);

    QImage m_picture;
    QImage m_builtIn;
    COLORREF m_backColor = 0;
    COLORREF m_logoColor = 0;
    LOGFONTA m_logoFont {};
    bool m_hasLogoFont = false;
    int m_displayMode = Centre;
    int m_builtInPicture = 1;
    std::string m_pictureFile;
    QSize m_lastSize { 0, 0 };
    int m_resizeRedraws = 0;
    QPointer<QMdiArea> m_client;
    QPointer<QWidget> m_viewport; // the area's viewport, which this filters
    QPointer<ui::CMdiFrame> m_frame;
    bool m_attached = false;
    bool m_profileWritten = false;
};
