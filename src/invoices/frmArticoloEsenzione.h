#pragma once

#include "platform/Forms.h"
#include "platform/FormUtil.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The VAT-exemption chooser of the expense advances: one of three articles, or a reason typed in
// the box under the fourth option. "&OK" writes the choice into the invoice window's
// txtArticoloEsenzione; "&Annulla" unticks the expense advances there. Every way out unloads it,
// so each opening starts with no option chosen and the text box empty and disabled.
class frmArticoloEsenzione : public FinestraModale, public SingleInstance<frmArticoloEsenzione> {
    Q_OBJECT
    friend class SingleInstance<frmArticoloEsenzione>;

public:
    QLabel* Label1;
    ShapeWidget* Shape1;
    ShapeWidget* Shape2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QLineEdit* txtEsenzioneIVA;
    QPushButton* CancelButton;
    QPushButton* OKButton;

    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void OKButton_Click();
    void CancelButton_Click();

protected:
    // The close box only closes the chooser.
    void reject() override;

private:
    frmArticoloEsenzione();
};

// Shows the chooser modally, centred on `owner`, and returns when it has closed.
void MostraArticoloEsenzione(QWidget* owner);
