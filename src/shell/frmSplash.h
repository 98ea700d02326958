#pragma once

#include "platform/Forms.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

// The start window: the start picture, the version and a waiting text while a short count runs;
// when the count passes 100 it shows the main window, whose load closes the splash.
class frmSplash : public QWidget, public SingleInstance<frmSplash> {
    Q_OBJECT
public:
    frmSplash();
    void Form_Load();

    QLabel* Picture1;
    QLabel* lblversion;
    QLabel* LabelAttesa;
    QTimer* Timer1;

    // The count, raised by 2 at every tick.
    int contatore() const { return m_contatore; }

public slots:
    void Timer1_Timer();

private:
    qint32 m_contatore = 0;
};
