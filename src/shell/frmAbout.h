#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <QLabel>
#include <QPushButton>

// The about box: product, version, a short description and a link to the maker's site.
class frmAbout : public FinestraModale, public SingleInstance<frmAbout> {
    Q_OBJECT
public:
    frmAbout();
    void Form_Load();

    QLabel* Picture1;
    QLabel* lblProductName;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* lblversion;
    QLabel* lblDescription;
    QLabel* Label4;
    LinkLabel* Labelsito;
    QPushButton* cmdOK;

public slots:
    void cmdOK_Click();
    void Form_MouseMove();
    void Labelsito_MouseMove();
    void Labelsito_Click();

protected:
    void reject() override;
};
