#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <QLabel>
#include <QPushButton>

// The author box: who made the program, with a link that writes a mail to the maker.
class frmAutore : public FinestraModale, public SingleInstance<frmAutore> {
    Q_OBJECT
public:
    frmAutore();
    void Form_Load();

    QLabel* Picture1;
    QLabel* lblProductName;
    QLabel* Label2;
    QLabel* Label6;
    QLabel* lblversion;
    QLabel* lblDescription;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label5;
    LinkLabel* Label4;
    QPushButton* cmdOK;

public slots:
    void cmdOK_Click();
    void Form_MouseMove();
    void Label4_MouseMove();
    void Label4_Click();

protected:
    void reject() override;
};
