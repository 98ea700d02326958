#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

// A short pause with a progress bar before the update window opens; it does no work.
class frmAttesaControlloAggiornamenti : public FinestraModale, public SingleInstance<frmAttesaControlloAggiornamenti> {
    Q_OBJECT
public:
    frmAttesaControlloAggiornamenti();
    void Form_Load();

    QLabel* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

public slots:
    void Timer1_Timer();

private:
    int m_contatore = 0;
};
