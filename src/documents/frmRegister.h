#pragma once

#include "platform/Forms.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// The issuer's own name: the person or company that issues the invoices. Always the latest text
// of the issuer-name dialog's box.
extern QString NomeIntestatario;

// The issuer-name dialog: every change of its box stores the name at once; "Ok" keeps it and
// closes the dialog, "Cancella" (or the title bar's close button) puts back the name stored when
// the dialog was shown and closes it.
class frmRegister : public QDialog, public SingleInstance<frmRegister> {
    Q_OBJECT
public:
    frmRegister();
    void Form_Load();
    // Loaded hidden at start-up to read the name; a modal showing leaves it loaded.
    static constexpr bool RestaCaricata = true;

    QLabel* Picture1;
    QLabel* Label4;
    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command2;
    QPushButton* Command1;

    // Run, when set, after "Ok" confirmed the name and the dialog closed: the window that shows
    // the issuer's name takes the new one. The letterhead window sets it when it is created.
    static inline std::function<void(const QString&)> NomeConfermato;

public slots:
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The window manager's close button acts as "Cancella"; a close from the program (its end)
    // does nothing.
    void closeEvent(QCloseEvent* event) override;
    // Esc does not close it.
    void reject() override {}

private:
    // The name when the dialog was shown, which "Cancella" puts back.
    QString m_nomeAllApertura;
};

// Loads the dialog hidden and reads the stored name into its box, and so into NomeIntestatario:
// the main window's load runs it through the registry's caricaNomeIntestatario.
void CaricaNomeIntestatario();
