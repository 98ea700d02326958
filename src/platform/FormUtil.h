#pragma once

#include "base/platform/Convert.h"
#include "platform/Forms.h"
#include "platform/ShapeWidget.h"

#include <QCloseEvent>
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include <functional>

class QAction;
class QTabWidget;
class QToolBar;

// Small helpers shared by the windows: controls made and placed in twips, drawn shapes, outer
// window sizes, centring, modal windows, and labels that act as links.

// A rectangle given in twips, in pixels.
QRect TwipsRect(int left, int top, int width, int height);

// A control of class T, child of `parent`, named `name` and placed by `twips` (left, top, width and
// height in twips). The window then sets what is its own: text, font, colours, behaviour.
template <typename T>
T* Crea(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* control = new T(parent);
    control->setObjectName(name);
    control->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return control;
}
template <typename T>
T* Crea(QWidget* parent, const char* name, const QRect& twips)
{
    return Crea<T>(parent, QString::fromUtf8(name), twips);
}
// A label showing `text` from its top left corner (Crea).
QLabel* Etichetta(QWidget* parent, const char* name, const QString& text, const QRect& twips);
// A push button with the caption `text` (Crea).
QPushButton* Pulsante(QWidget* parent, const char* name, const QString& text, const QRect& twips);
// Sets a control's place and size from twips.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
// Sets a control's height from twips, keeping its place and width.
void SetHeightTwips(QWidget* control, int height);
bool HasHeightTwips(const QWidget* control, int height);

// A drawn rectangle placed in twips, with a border colour (&HBBGGRR&) and, unless `fill` is
// negative, a fill colour.
ShapeWidget* Rettangolo(QWidget* parent, const char* name, const QRect& twips, unsigned border, int fill = -1);
// A horizontal line one pixel high.
ShapeWidget* LineaOrizzontale(QWidget* parent, const char* name, int left, int top, int width, unsigned colour);

// A font of the given family as designed ("Arial", "Tahoma"...), drawn in the program's own font
// for it (Caratteri.h), and size in points (8.25, 9.75 and the like), optionally bold.
QFont FontPunti(const QString& family, double points, bool bold = false);
// The font of the tabbed dialogs: Tahoma 8.25 points.
QFont FontTahoma();

// A new tab of `tab` with a page of its own named `name`; the page is returned to be filled.
QWidget* Scheda(QTabWidget* tab, const char* name, const QString& caption);

// A toolbar button: `key` names the action and its button and is the action's data, which the
// window's handler dispatches on. It takes no focus, so a click leaves the focus where it was.
QAction* PulsanteBarra(QToolBar* barra, const QString& caption, const QString& key);

// The outer size of a top-level window (frame included) in twips, as a form's Width and Height.
int LarghezzaEsterna(const QWidget* window);
int AltezzaEsterna(const QWidget* window);
// Sets the outer size in twips. Before the window is on screen its frame is not known: the size
// is then corrected once the window is shown.
void ImpostaDimensioneEsterna(QWidget* window, int widthTwips, int heightTwips);

// The layout of a results window (a list of what was found, a button that shows the chosen one)
// for the window's outer size: the list from (80, 460) twips to 220 twips from the right edge and
// 1140 from the bottom, the button's top left corner 1560 twips from the right and 940 from the
// bottom. A window too small for the list leaves it where it was; the button follows the corner
// all the same.
void SistemaFinestraRisultati(QWidget* finestra, QWidget* elenco, QWidget* pulsante);
// The frame around a window's inner area in pixels (width and height together); empty while the
// window is not on screen.
QSize SpessoreCornice(const QWidget* window);

// Centres a top-level window on `owner` or, without one, on the screen.
void CentraFinestra(QWidget* window, const QWidget* owner = nullptr);

// The program's main window, which makes itself known here when it is built: the window the
// modal windows stack over. None before, and once it is gone.
void ImpostaFinestraPrincipale(QWidget* finestra);
// Makes the main window, while it is on screen, the transient parent of the top-level window
// `finestra`, so that every desktop keeps `finestra` above it. Neither window owns the other: when
// each is created and deleted does not change.
void SopraFinestraPrincipale(QWidget* finestra);
// For a child window's QEvent::ParentChange: once `finestra` has been taken into the main
// window's frame, its frame sits at the top left corner of the area with a fixed border
// (minimise and close, no maximise) and the window's caption, and takes no focus from a click.
void SistemaCorniceFiglia(QWidget* finestra);

// A window T that lives inside the main window as a child window, with one instance and a fixed
// single border: taken into the main window's frame it gets the frame's border
// (SistemaCorniceFiglia); its close box unloads it, so that the next opening loads it afresh.
template <typename T>
class FinestraFiglia : public QWidget, public SingleInstance<T> {
protected:
    FinestraFiglia()
    {
        // A fixed single border: only minimise and close.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ParentChange)
            SistemaCorniceFiglia(this);
        return QWidget::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (SingleInstance<T>::isLoaded() && static_cast<QWidget*>(&SingleInstance<T>::instance()) == this)
            SingleInstance<T>::unload();
        event->accept();
    }
};

// Shows the window T modally, as the program's modal windows are shown: its one instance (loaded
// on first use), centred on `centro` when one is given (otherwise placed as the window places
// itself), above the main window, until it closes; then unloaded, so that the next showing starts
// afresh, unless T keeps its instance loaded after closing (T::RestaCaricata, Forms.h). Returns
// the dialog's result.
template <typename T>
int MostraModale(const QWidget* centro = nullptr)
{
    T& finestra = T::instance();
    if (centro)
        CentraFinestra(&finestra, centro);
    SopraFinestraPrincipale(&finestra);
    const int risultato = finestra.exec();
    if constexpr (!T::RestaCaricata)
        T::unload();
    return risultato;
}

// Runs `handler` whenever the mouse moves over `widget` (buttons pressed or not).
void SuMovimentoMouse(QWidget* widget, std::function<void()> handler);

// A label that reports clicks and mouse moves, as the program's link-like labels need.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text = QString(), QWidget* parent = nullptr);
    explicit LinkLabel(QWidget* parent) : LinkLabel(QString(), parent) {}

    void setUnderline(bool on);
    bool underline() const;
    void setBold(bool on);
    // Text colour in the normal state; a disabled label keeps the platform's grey.
    void setTextColor(const QColor& color);
    QColor textColor() const;

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// Makes `finestra` a fixed dialog: a title and a close button, without minimise and maximise
// buttons, and a size the window manager keeps as the window fixes it.
void ImpostaDialogoFisso(QWidget* finestra);

// A modal window that, like the program's forms, does not close on Esc: only its own buttons
// and the title bar's close button close it.
class FinestraModale : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
