/*
 * Builds controls and shapes placed in twips, converted to pixels through Twips(), and reads or
 * sets a window's outer size by adding the frame SpessoreCornice measures, which counts as zero
 * until the window is shown; ImpostaDimensioneEsterna therefore leaves a one-shot filter that
 * redoes the resize after the first show. A function-local guarded pointer holds the main window,
 * which SopraFinestraPrincipale makes the transient parent of other top-level windows. Small event
 * filters and LinkLabel turn mouse moves and press-release pairs into callbacks and signals, and
 * FinestraModale swallows a plain Esc.
 */
#include "platform/FormUtil.h"

#include "base/platform/Convert.h"
#include "platform/Caratteri.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

QLabel* Etichetta(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    auto* label = Crea<QLabel>(parent, name, twips);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* Pulsante(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    auto* button = Crea<QPushButton>(parent, name, twips);
    button->setText(text);
    return button;
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(TwipsRect(left, top, width, height));
}

void SetHeightTwips(QWidget* control, int height)
{
    control->resize(control->width(), Twips(height));
}

bool HasHeightTwips(const QWidget* control, int height)
{
    return control->height() == Twips(height);
}

ShapeWidget* Rettangolo(QWidget* parent, const char* name, const QRect& twips, unsigned border, int fill)
{
    auto* shape = new ShapeWidget(ShapeWidget::Rectangle, parent);
    shape->setObjectName(QLatin1String(name));
    shape->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    shape->setBorderColor(QColor(VbColor(border)));
    // A negative fill, the default -1, leaves the shape's own fill untouched; any other value is
    // read as a colour like the border.
    if (fill >= 0)
        shape->setFillColor(QColor(VbColor(unsigned(fill))));
    return shape;
}

ShapeWidget* LineaOrizzontale(QWidget* parent, const char* name, int left, int top, int width, unsigned colour)
{
    auto* line = new ShapeWidget(ShapeWidget::Rectangle, parent);
    line->setObjectName(QLatin1String(name));
    // The height is one pixel, not twips, so the line stays a single pixel at any scale.
    line->setGeometry(Twips(left), Twips(top), Twips(width), 1);
    // One pixel high, the rectangle has no inside: its outline is the line.
    line->setFillColor(QColor(VbColor(colour)));
    line->setBorderColor(QColor(VbColor(colour)));
    return line;
}

QFont FontPunti(const QString& family, double points, bool bold)
{
    QFont font(FamigliaCarattere(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont FontTahoma()
{
    return FontPunti(QStringLiteral("Tahoma"), 8.25);
}

QWidget* Scheda(QTabWidget* tab, const char* name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    tab->addTab(page, caption);
    return page;
}

QSize SpessoreCornice(const QWidget* window)
{
    // A hidden window has no frame from the window manager yet, so zero stands for it;
    // ImpostaDimensioneEsterna relies on this and corrects the size after the show.
    if (!window->isVisible())
        return QSize(0, 0);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // A difference below zero in either direction is clamped, so the outer size is never smaller
    // than the inner one.
    return QSize(qMax(0, frame.width()), qMax(0, frame.height()));
}

int LarghezzaEsterna(const QWidget* window)
{
    // The inner width plus the frame, converted from pixels to twips: a 400-pixel-wide window with
    // an 8-pixel frame width gives 408 × TwipsPerPixel.
    return (window->width() + SpessoreCornice(window).width()) * TwipsPerPixel;
}

int AltezzaEsterna(const QWidget* window)
{
    return (window->height() + SpessoreCornice(window).height()) * TwipsPerPixel;
}

namespace {
// Applies the outer size once the window is on screen and its frame is known.
class OuterSizeOnShow : public QObject {
public:
    // The filter is a child of the window, so it is deleted with the window if the window is never
    // shown.
    OuterSizeOnShow(QWidget* window, QSize outer) : QObject(window), m_outer(outer) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // The timer fires after the show returns; the QPointer, and the timer's context
            // object, keep the resize from touching a window deleted meanwhile.
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            const QSize outer = m_outer;
            // The frame is known only after the window manager has framed the window.
            QTimer::singleShot(0, window, [window, outer] {
                if (window)
                    window->resize(outer - SpessoreCornice(window));
            });
            // Only the first show corrects the size: later shows keep whatever size the window has
            // then. Returning false lets the Show event reach the window.
            deleteLater();
        }
        return false;
    }

private:
    QSize m_outer;
};
} // namespace

void ImpostaDimensioneEsterna(QWidget* window, int widthTwips, int heightTwips)
{
    const QSize outer(Twips(widthTwips), Twips(heightTwips));
    // For a visible window the frame is known and this resize is final; for a hidden one the frame
    // counts as zero, so this sets the inner size to the whole outer size until the filter
    // corrects it.
    window->resize(outer - SpessoreCornice(window));
    if (!window->isVisible())
        new OuterSizeOnShow(window, outer);
}

void ImpostaDialogoFisso(QWidget* finestra)
{
    finestra->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint);
}

void SistemaFinestraRisultati(QWidget* finestra, QWidget* elenco, QWidget* pulsante)
{
    const int w = LarghezzaEsterna(finestra);
    const int h = AltezzaEsterna(finestra);
    // With an outer size of 6000 × 4000 twips the list goes to (80, 460) with size 5700 × 2400 and
    // the button to (4440, 3060); below 300 wide or 1600 high the list is not moved.
    if (w - 300 >= 0 && h - 1600 >= 0)
        PlaceTwips(elenco, 80, 460, w - 300, h - 1600);
    pulsante->move(Twips(w - 1560), Twips(h - 940));
}

void CentraFinestra(QWidget* window, const QWidget* owner)
{
    QRect area;
    if (owner && owner->isVisible()) {
        area = owner->frameGeometry();
    } else {
        // Without any screen the window stays where it is.
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    const QSize outer = window->size() + SpessoreCornice(window);
    // The frame is added so that the whole outer box is centred: an area centred on (960, 540) and
    // an outer size of 400 × 300 move the window to (760, 390).
    window->move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

namespace {
QPointer<QWidget>& finestraPrincipale()
{
    // Constructed on first use; being a QPointer, it turns null by itself when the main window is
    // destroyed.
    static QPointer<QWidget> finestra;
    return finestra;
}
} // namespace

void ImpostaFinestraPrincipale(QWidget* finestra)
{
    finestraPrincipale() = finestra;
}

void SopraFinestraPrincipale(QWidget* finestra)
{
    QWidget* principale = finestraPrincipale();
    // Nothing is done without a visible main window, for the main window itself, or for a widget
    // that is not top-level.
    if (!principale || principale == finestra || !principale->isVisible() || !finestra->isWindow())
        return;
    // winId() creates the native windows, so both windowHandle() calls return a handle for the
    // transient parent to be set on.
    finestra->winId();
    principale->winId();
    if (QWindow* handle = finestra->windowHandle())
        handle->setTransientParent(principale->windowHandle());
}

void SistemaCorniceFiglia(QWidget* finestra)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
    if (!frame)
        return;
    frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint);
    // The frame shows its own caption, so the window's title is copied onto it.
    frame->setWindowTitle(finestra->windowTitle());
    // A click on what takes no focus (the toolbar, an empty spot) must not hand the focus to the
    // frame: the box being typed in would be left, and its leaving run, before the toolbar's
    // command.
    frame->setFocusPolicy(Qt::TabFocus);
}

namespace {
class MouseMoveFilter : public QObject {
public:
    MouseMoveFilter(QWidget* widget, std::function<void()> handler) : QObject(widget), m_handler(std::move(handler))
    {
        // Mouse tracking lets moves with no button pressed reach the filter too.
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_handler();
        // Returning false leaves the event to the widget as well.
        return false;
    }

private:
    std::function<void()> m_handler;
};
} // namespace

void SuMovimentoMouse(QWidget* widget, std::function<void()> handler)
{
    // The filter is owned by the widget; each call adds another filter, and all of their handlers
    // run.
    new MouseMoveFilter(widget, std::move(handler));
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setMouseTracking(true);
}

void LinkLabel::setUnderline(bool on)
{
    QFont f = font();
    // When the underline is already as asked, setFont is skipped, and with it the font change it
    // would send.
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    setFont(f);
}

bool LinkLabel::underline() const
{
    return font().underline();
}

void LinkLabel::setBold(bool on)
{
    QFont f = font();
    if (f.bold() == on)
        return;
    f.setBold(on);
    setFont(f);
}

void LinkLabel::setTextColor(const QColor& color)
{
    QPalette p = palette();
    // Only the Active and Inactive groups are changed; the Disabled group keeps its colour.
    p.setColor(QPalette::Active, QPalette::WindowText, color);
    p.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(p);
}

QColor LinkLabel::textColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // A click needs a left press here followed by a left release inside the label; pressing,
    // leaving the label and releasing there emits nothing.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    // Accepting keeps the press from propagating to the parent widget.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The press flag is cleared before clicked() is emitted, so a slot that reopens a window or
    // re-enters this label finds no pending press.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // Emitted for every move, with or without a button pressed, since the constructor turned mouse
    // tracking on.
    emit mouseMoved();
}

void FinestraModale::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc is swallowed, before QDialog::keyPressEvent can reject the dialog; Esc with
    // a modifier goes on as usual.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QAction* PulsanteBarra(QToolBar* barra, const QString& caption, const QString& key)
{
    QAction* a = barra->addAction(caption);
    a->setObjectName(key);
    a->setData(key);
    // The toolbar may have no widget for the action, in which case only the action is named.
    if (QWidget* w = barra->widgetForAction(a)) {
        w->setObjectName(key);
        w->setFocusPolicy(Qt::NoFocus);
    }
    return a;
}
