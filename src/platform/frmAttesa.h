#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <QDialog>
#include <QLabel>

// The wait window shown while an invoice document is made: no title bar, a picture and one line
// of text. It is not modal and has nothing to act on; the work it waits for runs in the caller's
// click, without the event loop, so Mostra paints it before returning.
class frmAttesa : public QDialog, public SingleInstance<frmAttesa> {
    Q_OBJECT
public:
    frmAttesa();
    void Form_Load();

    // Shows the window centred with `testo` in Label1 and paints it at once.
    static void Mostra(const QString& testo);

    QLabel* Picture1;
    QLabel* Label1;
};
