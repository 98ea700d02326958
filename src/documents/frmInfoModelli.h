#pragma once

#include "platform/Forms.h"
#include "platform/NotaGialla.h"

// A yellow note on the two kinds of invoice template, RTF and Word. Any key that types a
// character, "Chiudi" or "X" closes it.
class frmInfoModelli : public NotaGialla, public SingleInstance<frmInfoModelli> {
    Q_OBJECT
public:
    frmInfoModelli();
    void Form_Load();

    QLabel* LabelTitolo;
    LinkLabel* Label6; // "X"
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label2;
    ShapeWidget* Line1;
    LinkLabel* Label3; // "Chiudi"

public slots:
    void Form_MouseMove();
    void LabelTitolo_MouseMove();
    void Label3_MouseMove();
    void Label3_Click();
    void Label6_MouseMove();
    void Label6_Click();

protected:
    void chiudi() override { unload(); }
    void showEvent(QShowEvent* event) override;
};
