#pragma once

#include "base/listings/ElenchiFatture.h"
#include "platform/FormUtil.h"
#include "platform/Forms.h"
#include "platform/RegistroFinestre.h"

#include <optional>

class ModelloElencoFatture;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The invoice results window of the search and of the listings: the invoices as rows of a list,
// newest first, and the choice of one of them. However it closes ("Visualizza", a double click,
// the close box), the invoice of the selected row is shown in the invoice window; it is found
// again by its ID. The window never writes to the database.
//
// A caller lists its selection (ElencaRisultati) and shows the window with MostraModale, whose
// result is QDialog::Accepted when an invoice was shown; every closing unloads it, so each use
// starts afresh.
class frmRisultatiRicercaFatture : public FinestraModale, public SingleInstance<frmRisultatiRicercaFatture> {
    Q_OBJECT
    friend class SingleInstance<frmRisultatiRicercaFatture>;

public:
    QLabel* Label1;
    QTableView* ListView1;
    QPushButton* cmdVisualizza;
    // The year of the selected row, as the number-to-text conversion writes it (" 2006").
    QLineEdit* txtAnnoDiRicerca;
    // The rows of ListView1; the rivalsa headers carry the wording of the moment the window loads.
    ModelloElencoFatture* Elenco;

    void Form_Load();
    // Places the list and the button for the window's outer size.
    void Form_Resize();
    void ListView1_Click();

    // Lists the invoices of `selezione` in place of the rows shown, with the caption and the
    // heading of that selection, and selects the first row. Throws DbError with the database's
    // text when they cannot be listed; the list is then empty.
    void Elenca(const SelezioneFatture& selezione);
    qint64 NumeroFatture() const;

    // Shows the invoice of the selected row in the invoice window (the registry's mostraFattura),
    // when there is one and that window is loaded. An invoice that cannot be read is reported; one
    // no longer stored is passed over. True when an invoice was shown.
    bool MostraFatturaScelta();

protected:
    // The close box, "Visualizza" and a double click all close the window through here, showing
    // the chosen invoice; the window's result is Accepted when one was shown.
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmRisultatiRicercaFatture();
    // The row of the selection; -1 with none.
    int RigaScelta() const;
    void RiportaLetturaFallita(const QString& testo);

    bool m_letturaFallitaRiportata = false;
};

// Lists `selezione` in the results window, loaded and hidden, and returns the number of invoices
// listed. When they cannot be listed, tells the user `operazione` with the database's text,
// unloads the window and returns nothing.
std::optional<qint64> ElencaRisultati(const SelezioneFatture& selezione, const QString& operazione);

// The invoice search's results: lists `selezione` and, when any invoice matched, shows the results
// window modally over `owner`, `anno` being the year searched. A listing that cannot be read is
// reported and opens no window; with no match the window is unloaded unseen.
EsitoRisultati MostraRisultatiRicerca(QWidget* owner, const SelezioneFatture& selezione, const QString& anno);
