#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Keys as X11 delivers them to the focused box, with the texts X11 gives them: Backspace carries
// "\b", Delete "\x7f", a Control combination its control character; a character typed with Shift
// comes between a press and a release of Shift, as "/" on an Italian keyboard (Shift+7).

// Types `keys` into `w`, each character as its own key; "<" stands for Backspace and ">" for
// Delete.
inline void typeX11(QWidget* w, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('<'))
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
        else if (c == QLatin1Char('>'))
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
        else if (c == QLatin1Char('/'))
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Slash, QString(c), Qt::ShiftModifier);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Control and a letter, as Ctrl+A (select all) or Ctrl+V (paste).
inline void controlX11(QWidget* w, char letter)
{
    const Qt::Key key = Qt::Key(Qt::Key_A + (letter - 'A'));
    QTest::sendKeyEvent(QTest::Click, w, key, QString(QChar(letter - 'A' + 1)), Qt::ControlModifier);
}
