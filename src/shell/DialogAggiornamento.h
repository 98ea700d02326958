#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The update reminder: suggests a look at the update page ("OK" opens it) or lets the user put
// the next reminder off by 1 or 7 days.
class DialogAggiornamento : public FinestraModale, public SingleInstance<DialogAggiornamento> {
    Q_OBJECT
public:
    DialogAggiornamento();
    void Form_Load();

    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* Combo1;
    QLabel* Label4;
    QPushButton* Command1;
    QPushButton* OKButton;
    QPushButton* CancelButton;

public slots:
    void Combo1_Click();
    void OKButton_Click();
    void Command1_Click();
    void CancelButton_Click();

protected:
    // The title bar's close button closes it as "Annulla" does.
    void reject() override;
};
