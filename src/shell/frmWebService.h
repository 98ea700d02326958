#pragma once

#include "platform/FormUtil.h"
#include "WebBrowser.h"
#include "platform/Forms.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

// The update window: the maker's update page in a browser, with a toolbar (check, back, reload,
// forward, close) and a banner that types out the installed version.
class frmWebService : public FinestraModale, public SingleInstance<frmWebService> {
    Q_OBJECT
public:
    frmWebService();
    void Form_Load();
    bool Form_QueryUnload();

    // Shows the window modally; returns when it has been closed.
    static void Mostra();

    QFrame* CoolBar1;
    QToolBar* Toolbar1;
    QLabel* Label1;
    ShapeWidget* Shape1;
    QLabel* labelVersion;
    WebBrowser* WebBrowser1;
    QTimer* TimerBannerVersion;

    // The toolbar's button with the given key.
    QAction* pulsante(const QString& key) const;

public slots:
    void TimerBannerVersion_Timer();
    void Toolbar1_ButtonClick(QAction* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Resize();
    // The banner's count lives as long as the program: a later opening goes on from it.
    static inline qint16 s_contatoreBanner = 0;
};
