#pragma once

#include "platform/FormUtil.h"

#include <QDialog>
#include <QLabel>

// The look the program's help notes share: a yellow window without title bar and without control
// box, a thin black border, an olive title band with bold white text, an "X" link on the band and
// a "Chiudi" link near the bottom. Any key that types a character (Enter and Esc included) closes
// the note through chiudi(); what the links do under the mouse is each note's own.
class NotaGialla : public QDialog {
    Q_OBJECT
public:
    // The note's size in twips.
    NotaGialla(QWidget* parent, int larghezza, int altezza);

protected:
    // The title band " Guida" across the top, `larghezza` twips wide.
    QLabel* creaTitolo(int larghezza);
    // The white "X" on the title band.
    LinkLabel* creaX(const char* name, const QRect& twips);
    // The bold "Chiudi", with a hand pointer, its top-left corner at (left, top) twips.
    LinkLabel* creaChiudi(const char* name, int left, int top);

    // Closes the note: each note unloads its own instance.
    virtual void chiudi() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
