#pragma once

#include "platform/Forms.h"
#include "platform/NotaGialla.h"

// A yellow note with a title and a text that the window showing it fills in; any key that
// types a character, "Chiudi" or "X" closes it.
class frmHelp : public NotaGialla, public SingleInstance<frmHelp> {
    Q_OBJECT
public:
    frmHelp();
    void Form_Load();

    QLabel* LabelTitolo;
    LinkLabel* Label4;
    ShapeWidget* Line1;
    QLabel* LabelTesto;
    LinkLabel* Label2;

public slots:
    void Form_MouseMove();
    void LabelTitolo_MouseMove();
    void Label2_MouseMove();
    void Label2_Click();
    void Label4_MouseMove();
    void Label4_Click();

protected:
    void chiudi() override { unload(); }
    void showEvent(QShowEvent* event) override;
};

// Shows the help note with `titolo` and `testo` modally, centred on `centro`; the windows of the
// subsystems show it through the registry's aiuto.
void MostraAiuto(QWidget* centro, const QString& titolo, const QString& testo);
