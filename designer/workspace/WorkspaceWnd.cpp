/*
 * Draws the empty workspace of an MDI frame. An event filter on the MDI area's viewport paints the
 * background colour, a picture (tiled, centred or stretched) and a greeting in the bottom-right
 * corner, and opens the first menu-bar menu on a right click. The font, colours, display mode,
 * built-in choice and picture file are read from the profile at construction. They are written
 * once, when the area is destroyed or when this object is freed while attached. Nothing is drawn
 * until Attach hooks a frame; before that Redraw does nothing.
 */
#include "designer/workspace/WorkspaceWnd.h"

#include "designer/workspace/WorkspaceLogo.h"
#include "platform/base/Language.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/Text.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>

namespace {

// COLORREF keeps red in the low byte, then green, then blue: 0x00804020 is red 0x20, green 0x40,
// blue 0x80. FromQColor packs the same way and drops alpha.
QColor ToQColor(COLORREF colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

COLORREF FromQColor(const QColor& colour)
{
    return static_cast<COLORREF>(colour.red()) | (static_cast<COLORREF>(colour.green()) << 8)
        | (static_cast<COLORREF>(colour.blue()) << 16);
}

constexpr COLORREF Rgb(int red, int green, int blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}

// Replaces each mapped colour of the picture.
QImage MapColours(QImage picture, const COLORMAP* map, int count)
{
    // A null map or a count of zero or less returns the picture unchanged. The first map entry
    // that matches wins, so a colour is replaced at most once.
    if (!map || count <= 0)
        return picture;
    // In an indexed picture only the colour table is rewritten, which changes every pixel that
    // uses a matched entry. Other formats are converted to RGB32 and compared pixel by pixel.
    if (picture.format() == QImage::Format_Indexed8) {
        QList<QRgb> table = picture.colorTable();
        for (QRgb& entry : table) {
            for (int i = 0; i < count; ++i) {
                if (FromQColor(QColor(entry)) == map[i].from) {
                    entry = ToQColor(map[i].to).rgb();
                    break;
                }
            }
        }
        picture.setColorTable(table);
        return picture;
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            for (int i = 0; i < count; ++i) {
                if (FromQColor(QColor(line[x])) == map[i].from) {
                    line[x] = ToQColor(map[i].to).rgb();
                    break;
                }
            }
        }
    }
    return picture;
}

// May be null; ReadProfile and WriteProfile then return without touching the profile.
ui::CApplication* App()
{
    return ui::GetApp();
}

} // namespace

CWorkspaceWnd::CWorkspaceWnd()
{
    // The defaults come first, so profile keys that are missing keep them. m_builtIn is still null
    // here, so the reset leaves no picture.
    ResetAppearance(1, 1);
    ReadProfile();
}

CWorkspaceWnd::~CWorkspaceWnd()
{
    // The frame frees this object before its area goes: the settings are
    // written here then.
    if (m_attached)
        OnAreaGone();
    if (m_viewport)
        m_viewport->removeEventFilter(this);
}

COLORREF CWorkspaceWnd::AppWorkspaceColor()
{
    // The palette's Dark role stands for the workspace colour; Button and Light below stand for
    // the button face and highlight colours.
    return FromQColor(QApplication::palette().color(QPalette::Dark));
}

COLORREF CWorkspaceWnd::ButtonFaceColor()
{
    return FromQColor(QApplication::palette().color(QPalette::Button));
}

COLORREF CWorkspaceWnd::ButtonHighlightColor()
{
    return FromQColor(QApplication::palette().color(QPalette::Light));
}

LOGFONTA CWorkspaceWnd::DefaultLogoFont()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int pixelsPerInch = screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
    LOGFONTA font;
    // 18 points in pixels at the screen's logical resolution, with 96 assumed when there is no
    // screen: MulDiv(18, 96, 72) = 24, so lfHeight is -24.
    font.lfHeight = -MulDiv(18, pixelsPerInch, 72);
    font.lfWeight = 700;
    font.lfPitchAndFamily = 0x11;
    // At most 31 characters are copied, and the zero-initialised last byte ends the name.
    std::strncpy(font.lfFaceName, "Times New Roman", sizeof(font.lfFaceName) - 1);
    return font;
}

void CWorkspaceWnd::ReadProfile()
{
    ui::CApplication* app = App();
    if (!app)
        return;
    std::vector<BYTE> record;
    LOGFONTA font;
    // The stored font replaces the default only when the binary entry exists and is exactly 60
    // bytes.
    if (app->GetProfileBinary(Section, "TVLogoFont", record) && LogFontFromBytes(record, font))
        m_logoFont = font;
    m_builtInPicture = app->GetProfileInt(Section, "TVBkBitmap", 1);
    m_logoColor
        = static_cast<COLORREF>(app->GetProfileInt(Section, "TVLogoColor", static_cast<int>(ButtonFaceColor())));
    SetBackColor(
        static_cast<COLORREF>(app->GetProfileInt(Section, "TVBackColor", static_cast<int>(AppWorkspaceColor()))));
    // SetBackColor and SetDisplayMode call Redraw, which does nothing until Attach.
    SetDisplayMode(app->GetProfileInt(Section, "TVDispType", Centre));
    // An empty or unreadable file name leaves the picture and m_pictureFile unchanged.
    if (m_pictureFile.empty()) {
        const std::string name = app->GetProfileString(Section, "TVFileName", "");
        LoadPictureFile(name, 0);
    }
}

void CWorkspaceWnd::WriteProfile() const
{
    ui::CApplication* app = App();
    if (!app)
        return;
    if (m_hasLogoFont)
        app->WriteProfileBinary(Section, "TVLogoFont", LogFontBytes(m_logoFont));
    app->WriteProfileInt(Section, "TVLogoColor", static_cast<int>(m_logoColor));
    app->WriteProfileInt(Section, "TVBackColor", static_cast<int>(m_backColor));
    app->WriteProfileInt(Section, "TVDispType", m_displayMode);
    app->WriteProfileInt(Section, "TVBkBitmap", m_builtInPicture);
    app->WriteProfileString(Section, "TVFileName", m_pictureFile);
}

void CWorkspaceWnd::OnAreaGone()
{
    if (m_profileWritten)
        return;
    m_profileWritten = true;
    WriteProfile();
}

void CWorkspaceWnd::Attach(ui::CMdiFrame* frame)
{
    // Without a frame that has an MDI client, nothing is hooked and the object stays detached.
    if (!frame || !frame->GetMdiClient())
        return;
    m_frame = frame;
    m_client = frame->GetMdiClient();
    m_viewport = m_client->viewport();
    m_viewport->installEventFilter(this);
    m_attached = true;
    // The settings are written when the area goes, with the frame.
    connect(m_client, &QObject::destroyed, this, [this] { OnAreaGone(); });
    // Only when no file is set and the profile asks for the built-in picture: its light grey
    // becomes the workspace colour and its white the highlight colour. The picture is stored both
    // as the default, for ResetAppearance, and as the one shown.
    if (m_pictureFile.empty() && m_builtInPicture == 1) {
        const COLORMAP map[]
            = { { Rgb(192, 192, 192), AppWorkspaceColor() }, { Rgb(255, 255, 255), ButtonHighlightColor() } };
        SetDefaultPictureResource(BuiltInPictureId, map, 2);
        SetPictureResource(BuiltInPictureId, map, 2);
    }
    Redraw();
}

void CWorkspaceWnd::ResetAppearance(int useBuiltIn, int resetPicture)
{
    m_builtInPicture = useBuiltIn;
    m_backColor = AppWorkspaceColor();
    m_logoColor = ButtonFaceColor();
    m_displayMode = Centre;
    m_pictureFile.clear();
    m_logoFont = DefaultLogoFont();
    m_hasLogoFont = true;
    SetBackColor(m_backColor);
    // The file name is cleared whatever resetPicture is. With resetPicture set, the picture
    // becomes the built-in copy when useBuiltIn is set and one is loaded; otherwise it becomes
    // none.
    if (resetPicture) {
        m_picture = QImage();
        if (useBuiltIn && !m_builtIn.isNull())
            m_picture = m_builtIn;
    }
    Redraw();
}

int CWorkspaceWnd::LoadPictureFile(const std::string& name, UINT)
{
    if (name.empty())
        return 0;
    // QImage reads the format from the file; the second parameter is not used.
    QImage picture(ui::ToQString(name));
    if (picture.isNull())
        return 0;
    m_picture = std::move(picture);
    Redraw();
    // The name is recorded only after a successful load.
    m_pictureFile = name;
    return 1;
}

QImage CWorkspaceWnd::LoadPictureResource(UINT id, const COLORMAP* map, int count)
{
    // Any other id gives a null image, so both Set functions return 0 and keep their picture.
    if (id != BuiltInPictureId)
        return QImage();
    return MapColours(CWorkspaceLogo::Picture(), map, count);
}

int CWorkspaceWnd::SetPictureResource(UINT id, const COLORMAP* map, int count)
{
    QImage picture = LoadPictureResource(id, map, count);
    if (picture.isNull())
        return 0;
    m_picture = std::move(picture);
    Redraw();
    return 1;
}

int CWorkspaceWnd::SetDefaultPictureResource(UINT id, const COLORMAP* map, int count)
{
    QImage picture = LoadPictureResource(id, map, count);
    if (picture.isNull())
        return 0;
    m_builtIn = std::move(picture);
    Redraw();
    return 1;
}

void CWorkspaceWnd::SetBackColor(COLORREF colour)
{
    m_backColor = colour;
    Redraw();
}

void CWorkspaceWnd::SetDisplayMode(int mode)
{
    m_displayMode = mode;
    Redraw();
}

void CWorkspaceWnd::Redraw()
{
    if (m_client)
        m_client->viewport()->update();
}

std::string CWorkspaceWnd::GreetingText()
{
    // Chinese text when the user interface is Chinese, otherwise English.
    return base::IsChineseUserInterface() ? "欢迎使用岱沃软件" : "welcome to use Corvane Software";
}

void CWorkspaceWnd::Paint(QPainter& painter, const QSize& size) const
{
    const QRect client(QPoint(0, 0), size);
    const QColor back = ToQColor(m_backColor);
    if (m_picture.isNull()) {
        painter.fillRect(client, back);
        DrawLogoText(painter, size);
        return;
    }
    const int w = m_picture.width();
    const int h = m_picture.height();
    switch (m_displayMode) {
    case Tile:
        // Tiles start at the origin and cover the whole area, with the last row and column
        // clipped; no background fill is needed.
        for (int y = 0; y < client.height(); y += h)
            for (int x = 0; x < client.width(); x += w)
                painter.drawImage(x, y, m_picture);
        DrawLogoText(painter, size);
        break;
    case Centre: {
        QPixmap buffer(size);
        buffer.fill(back);
        QPainter offscreen(&buffer);
        // The picture is composed off-screen on the background colour and copied in one draw. For
        // an 800 x 600 area and a 450 x 50 picture it sits at (175, 275); a larger picture gets
        // negative offsets and is cropped equally on both sides.
        offscreen.drawImage((client.width() - w) / 2, (client.height() - h) / 2, m_picture);
        DrawLogoText(offscreen, size);
        offscreen.end();
        painter.drawPixmap(0, 0, buffer);
        break;
    }
    case Stretch:
        // Scaled to the whole area, without keeping its aspect ratio.
        painter.drawImage(client, m_picture);
        DrawLogoText(painter, size);
        break;
    default: {
        // Only a hand-edited profile holds another mode: no picture, the
        // greeting on the workspace colour.
        QPixmap buffer(size);
        buffer.fill(back);
        QPainter offscreen(&buffer);
        DrawLogoText(offscreen, size);
        offscreen.end();
        painter.drawPixmap(0, 0, buffer);
        break;
    }
    }
}

void CWorkspaceWnd::DrawLogoText(QPainter& painter, const QSize& size) const
{
    const QString text = ui::ToQString(GreetingText());
    const QFont font = FontFromLogFont(m_logoFont);
    const QFontMetrics metrics(font);
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    const int a = metrics.averageCharWidth();
    const int fh = metrics.height();
    const int r = size.width();
    const int b = size.height();
    // The box runs from half an average character width left of the text to the right edge, and
    // from a fifth of a line height above the text to the bottom. Centring the text in it places
    // the text that far from the corner. For 800 x 600, a text width of 300, an average width of
    // 10 and a height of 30, the box is (495, 564, 305 x 36).
    const int left = r - a / 2 - tw;
    const int top = b - fh / 5 - th;
    const int d = a / 5;
    const QRect box(left, top, r - left, b - top);

    painter.save();
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The text is drawn in black shifted right by a fifth of the average width, then in white
    // shifted left, then in the logo colour in place, which leaves a dark and a light edge.
    const std::pair<int, QColor> layers[] = { { d, Qt::black }, { -d, Qt::white }, { 0, ToQColor(m_logoColor) } };
    for (const auto& [shift, colour] : layers) {
        painter.setPen(colour);
        painter.drawText(box.translated(shift, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    painter.restore();
}

void CWorkspaceWnd::OnSize(const QSize& size)
{
    // The first size is only recorded, and an unchanged size is ignored. m_resizeRedraws counts
    // the remaining size changes.
    if (m_lastSize == QSize(0, 0)) {
        m_lastSize = size;
        return;
    }
    if (size == m_lastSize)
        return;
    m_lastSize = size;
    ++m_resizeRedraws;
    // The greeting sits in the corner, so the whole area is drawn again.
    if (m_client) {
        m_client->viewport()->update();
        m_client->viewport()->repaint();
    }
}

void CWorkspaceWnd::OnRightButtonDown(const QPoint& point)
{
    if (!m_frame || !m_client)
        return;
    // The first menu-bar menu pops up at the click, in global coordinates, after the frame updates
    // its states. Without a menu bar entry that holds a menu, nothing happens.
    const QList<QAction*> popups = m_frame->menuBar()->actions();
    if (popups.isEmpty() || !popups.first()->menu())
        return;
    QMenu* first = popups.first()->menu();
    m_frame->UpdateMenuStates(first);
    first->popup(m_client->viewport()->mapToGlobal(point));
}

void CWorkspaceWnd::OnWindowMenuRefreshed(QMenu* windowMenu)
{
    if (!windowMenu)
        return;
    // actions() returns a copy of the list, so deleting an action, which also removes it from the
    // menu, doesn't disturb the loop.
    for (QAction* action : windowMenu->actions()) {
        if (action->data().toUInt() == ID_MORE_WINDOWS)
            delete action;
    }
}

bool CWorkspaceWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport, not the area: the viewport still sends events while the
    // area destroys it, when the area is no longer one.
    if (!m_viewport || watched != m_viewport)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(m_viewport);
        Paint(painter, m_viewport->size());
        // Returning true consumes the paint, so the area's own painting does not draw over the
        // workspace. Resize and mouse events go on to the default handling.
        return true;
    }
    case QEvent::Resize:
        OnSize(static_cast<QResizeEvent*>(event)->size());
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            OnRightButtonDown(mouse->position().toPoint());
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
