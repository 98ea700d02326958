#pragma once

#include "platform/FormUtil.h"
#include "platform/Forms.h"

class QComboBox;
class QLabel;
class QPushButton;

// The listing choice of the invoice window: the invoices of one billing year, of every year or of
// the current billing year. The choice is acted on as the dialog closes, whichever way it closes
// ("OK", the close box): the listing fills the invoice results window and shows it, while the
// dialog stays behind it; the dialog goes once the results window has closed. "Annulla", or no
// entry, lists nothing. Shown with MostraModale, which unloads it as it closes, so each opening
// starts with no entry chosen.
class frmSelectYear : public FinestraModale, public SingleInstance<frmSelectYear> {
    Q_OBJECT
    friend class SingleInstance<frmSelectYear>;

public:
    ShapeWidget* Shape1;
    QLabel* Picture1;
    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command1;
    // The invoice window's current billing year, which "Elenca fatture anno corrente" lists; empty
    // unless the opener hands it over (MostraSceltaElenco).
    QString AnnoCorrente;

    void Form_Load();
    // Lists what Combo1's text chooses. A listing that cannot be read is reported with the
    // database's text, and no results window opens.
    void ElencaScelta();

protected:
    void reject() override;

private:
    frmSelectYear();
};

// Shows the listing choice modally over `owner`, with `annoCorrente` the invoice window's current
// billing year; the invoice window opens it through the registry's elenchiFatture.
void MostraSceltaElenco(QWidget* owner, const QString& annoCorrente);
