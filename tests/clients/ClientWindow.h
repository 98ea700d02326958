#pragma once

#include "clients/ClientRows.h"
#include "clients/frmClienti.h"
#include "clients/frmRisultatiRicercaClienti.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

// Driving the client window as a user does.

// Shows the window (loading it when needed) and waits until it can take the keyboard.
inline frmClienti& shownClientWindow()
{
    frmClienti& f = frmClienti::instance();
    f.show();
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f))
        QTest::qFail("the client window does not become active", __FILE__, __LINE__);
    return f;
}

// The toolbar button with this key, as the user sees it.
inline QToolButton* toolbarButton(frmClienti& f, const char* key)
{
    return f.Toolbar1->findChild<QToolButton*>(QLatin1String(key));
}

// Clicks the toolbar button with this key; it must be shown.
inline void clickToolbar(frmClienti& f, const char* key)
{
    QToolButton* button = toolbarButton(f, key);
    QVERIFY2(button && button->isVisible(), key);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types `text` into data box `index` as the user does: a click into it, then the keys.
inline void typeInto(frmClienti& f, int index, const QString& text)
{
    QWidget* box = f.txtfields[size_t(index)];
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Replaces what data box `index` holds, as a user selecting it all and typing over it.
inline void retype(frmClienti& f, int index, const QString& text)
{
    QWidget* box = f.txtfields[size_t(index)];
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The objectName of the widget with the keyboard focus.
inline QString focusedClientBox()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// The thirteen boxes' texts by index.
inline QStringList boxTexts(const frmClienti& f)
{
    QStringList texts;
    for (int i = 0; i < 13; ++i)
        texts << f.Testo(i);
    return texts;
}

// The mode as the captions of the three mode buttons hold it.
inline QString modeCaptions(const frmClienti& f)
{
    return QStringList{f.cmd[ComandoCliente::ModificaDati]->text(), f.cmd[ComandoCliente::NuovoCliente]->text(),
                       f.cmd[ComandoCliente::CercaCliente]->text()}
        .join(QStringLiteral(" / "));
}

// A complete client to register, by box index.
inline QMap<int, QString> typedClient()
{
    using namespace CampoCliente;
    return {{Cognome, "Bianchi"}, {Nome, "Anna"}, {CodiceFiscale, "bncnna80a41f205x"}, {PartitaIVA, "01234567890"},
            {Indirizzo, "via verdi 3"}, {CAP, "20100"}, {Provincia, "mi"}, {Citta, "milano"}, {Telefono, "02 555"},
            {Fax, "02 556"}, {Email, "anna@example.org"}, {Appunti, "cliente nuova"}};
}

inline void typeClient(frmClienti& f, const QMap<int, QString>& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        typeInto(f, it.key(), it.value());
}

// A client inserted directly, its twelve columns given in the order surname, first name, fiscal
// code, VAT number, address, postal code, province, town, telephone, fax, e-mail, notes.
inline qint64 insertClient(const QStringList& v)
{
    static const QStringList columns = {"Cognome_Ragione_Sociale", "Nome", "Codice_Fiscale", "Partita_IVA",
                                        "Indirizzo", "CAP", "Provincia", "Città", "Telefono", "Fax", "email",
                                        "Appunti"};
    QMap<QString, QString> row;
    for (int i = 0; i < v.size(); ++i)
        row.insert(columns[i], v[i]);
    return insertClientRow(row);
}
