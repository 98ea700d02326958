/*
 * Runs the invoice results window, a single-selection list whose rows come from a
 * ModelloElencoFatture, with a "Visualizza" button and a hidden box for a year. ElencaRisultati
 * loads the window and fills the list through Elenca. MostraRisultatiRicerca then shows it
 * modally, unless the listing failed or matched nothing. Double click, button and close box all
 * end in reject, which shows the selected row's invoice by its ID and sets the window's result
 * from that. Form_Load must run before Elenca, because Elenca works on the model that Form_Load
 * creates.
 */
#include "listings/frmRisultatiRicercaFatture.h"

#include "base/listings/ModelloElencoFatture.h"
#include "base/listings/RigaFattura.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "platform/IntestazioneColonne.h"
#include "platform/MsgBox.h"
#include "platform/RegistroFinestre.h"
#include "platform/SettingsHolders.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// The list's cell that holds the invoice's year.
constexpr int CellaAnno = 1;
} // namespace

frmRisultatiRicercaFatture::frmRisultatiRicercaFatture()
{
    setObjectName(QStringLiteral("frmRisultatiRicercaFatture"));
    setWindowTitle(QStringLiteral("Risultati Ricerca Fatture"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(Twips(8565), Twips(5910));

    const QFont arial = FontPunti(QStringLiteral("Arial"), 8.25);
    const QFont arialGrassetto = FontPunti(QStringLiteral("Arial"), 8.25, true);

    Label1 = Etichetta(this, "Label1",
                       QStringLiteral("La ricerca ha prodotto più di un risultato. Selezionare quello desiderato e "
                                      "premere 'Visualizza'"),
                       {120, 120, 7815, 255});
    Label1->setFont(arialGrassetto);

    ListView1 = Crea<QTableView>(this, "ListView1", {120, 480, 7815, 3615});
    IntestazioniLeggibili(ListView1);
    ListView1->setFont(arial);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setShowGrid(false);
    ListView1->setWordWrap(false);
    ListView1->setSortingEnabled(false);
    ListView1->setTabKeyNavigation(false);
    // Rows of one line, sized once: the list may hold every invoice of many years.
    QHeaderView* righe = ListView1->verticalHeader();
    righe->hide();
    righe->setSectionResizeMode(QHeaderView::Fixed);
    righe->setMinimumSectionSize(1);
    righe->setDefaultSectionSize(QFontMetrics(arial).height() + 4);
    // Clicking a column header sorts nothing; the columns can be widened.
    QHeaderView* colonne = ListView1->horizontalHeader();
    colonne->setSectionsClickable(false);
    colonne->setHighlightSections(false);
    colonne->setSectionResizeMode(QHeaderView::Interactive);
    colonne->setStretchLastSection(false);

    cmdVisualizza = Pulsante(this, "cmdVisualizza", QStringLiteral("Visualizza"), {6600, 4200, 1335, 375});
    cmdVisualizza->setFont(arialGrassetto);
    // Neither the default nor the cancel button: Enter in the list chooses nothing.
    cmdVisualizza->setAutoDefault(false);
    cmdVisualizza->setDefault(false);
    // The filter lets eventFilter turn Return and Enter on the focused button into a click.
    cmdVisualizza->installEventFilter(this);

    txtAnnoDiRicerca = Crea<QLineEdit>(this, "txtAnnoDiRicerca", {120, 4200, 1695, 285});
    // This text never reaches the user as it stands: MostraRisultatiRicerca writes the searched
    // year here, and ListView1_Click writes the selected row's year.
    txtAnnoDiRicerca->setText(QStringLiteral("Text1"));
    txtAnnoDiRicerca->hide();

    setTabOrder(ListView1, cmdVisualizza);

    connect(ListView1, &QTableView::clicked, this, &frmRisultatiRicercaFatture::ListView1_Click);
    // close() on a visible QDialog goes through reject(), so a double click and the button both
    // show the chosen invoice on the way out.
    connect(ListView1, &QTableView::doubleClicked, this, &QWidget::close);
    connect(cmdVisualizza, &QPushButton::clicked, this, &QWidget::close);
}

void frmRisultatiRicercaFatture::Form_Load()
{
    // The model takes the profession text as it is now, so a later change shows only after the
    // window is reloaded.
    Elenco = new ModelloElencoFatture(cnDatabase, Holders().txtProfessione->text(), this);
    ListView1->setModel(Elenco);
    // Each cell of the row gets the width that ColonneElencoFatture gives for it, converted from
    // twips.
    const auto larghezze = ColonneElencoFatture(QString());
    for (int c = 0; c < NumeroCelleRigaFattura; ++c)
        ListView1->setColumnWidth(c, Twips(larghezze[size_t(c)].larghezzaTwips));
    // Read failures can arrive while rows are fetched later, not only during carica, so they come
    // in by signal.
    connect(Elenco, &ModelloElencoFatture::letturaFallita, this, &frmRisultatiRicercaFatture::RiportaLetturaFallita);
    ListView1->setFocus();
}

void frmRisultatiRicercaFatture::Elenca(const SelezioneFatture& selezione)
{
    // A DbError thrown here leaves the list empty and is caught by ElencaRisultati.
    Elenco->carica(selezione);
    setWindowTitle(selezione.titolo());
    Label1->setText(selezione.intestazione(Elenco->numeroFatture()));
    // The first row is the one chosen until another is.
    if (Elenco->rowCount() > 0)
        ListView1->selectRow(0);
}

qint64 frmRisultatiRicercaFatture::NumeroFatture() const
{
    return Elenco->numeroFatture();
}

int frmRisultatiRicercaFatture::RigaScelta() const
{
    const QModelIndexList scelte = ListView1->selectionModel()->selectedRows();
    // Single selection mode means the list holds at most one row, so the first entry is the
    // choice.
    return scelte.isEmpty() ? -1 : scelte.first().row();
}

void frmRisultatiRicercaFatture::ListView1_Click()
{
    const int riga = RigaScelta();
    const QString anno = riga < 0 ? QString() : Elenco->data(Elenco->index(riga, CellaAnno)).toString();
    txtAnnoDiRicerca->setText(Str(AnnoDaTesto(anno)));
}

bool frmRisultatiRicercaFatture::MostraFatturaScelta()
{
    const int riga = RigaScelta();
    // With no selected row nothing is shown, and reject then gives Rejected.
    if (riga < 0)
        return false;
    // Refreshes the year box from the row before the invoice is shown.
    ListView1_Click();
    try {
        // By its ID: another invoice may have the same number in the same year.
        return RegistroFinestre::finestre().mostraFattura(Elenco->idFattura(riga));
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("Impossibile leggere la fattura scelta.") + vbCrLf + e.text(), vbCritical);
        return false;
    }
}

void frmRisultatiRicercaFatture::reject()
{
    // The result tells the caller whether an invoice was shown.
    done(MostraFatturaScelta() ? QDialog::Accepted : QDialog::Rejected);
}

void frmRisultatiRicercaFatture::resizeEvent(QResizeEvent* event)
{
    FinestraModale::resizeEvent(event);
    Form_Resize();
}

void frmRisultatiRicercaFatture::Form_Resize()
{
    SistemaFinestraRisultati(this, ListView1, cmdVisualizza);
}

bool frmRisultatiRicercaFatture::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the focused button presses it, as Space does.
    if (watched == cmdVisualizza && event->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            cmdVisualizza->click();
            // The key is consumed so it does not reach the button a second time.
            return true;
        }
    }
    return FinestraModale::eventFilter(watched, event);
}

void frmRisultatiRicercaFatture::RiportaLetturaFallita(const QString& testo)
{
    // Once for the window: every further page would fail for the same reason.
    if (m_letturaFallitaRiportata)
        return;
    // The flag is set before the message box, so a failure signalled while the box is open is not
    // reported again.
    m_letturaFallitaRiportata = true;
    MsgBox(QStringLiteral("Impossibile leggere alcune fatture dell'elenco: le loro righe restano vuote.") + vbCrLf
               + testo,
           vbCritical);
}

std::optional<qint64> ElencaRisultati(const SelezioneFatture& selezione, const QString& operazione)
{
    try {
        // instance() loads the window if needed; it stays hidden until MostraModale shows it.
        frmRisultatiRicercaFatture& finestra = frmRisultatiRicercaFatture::instance();
        finestra.Elenca(selezione);
        return finestra.NumeroFatture();
    } catch (const DbError& e) {
        // A listing that fails never passes for an empty one.
        frmRisultatiRicercaFatture::unload();
        MsgBox(operazione + vbCrLf + e.text(), vbCritical);
        return std::nullopt;
    }
}

EsitoRisultati MostraRisultatiRicerca(QWidget* owner, const SelezioneFatture& selezione, const QString& anno)
{
    const std::optional<qint64> trovate =
        ElencaRisultati(selezione, QStringLiteral("Impossibile cercare le fatture."));
    if (!trovate)
        return EsitoRisultati::Fallita;
    // With no match the window has been loaded but never shown, and it is unloaded here.
    if (*trovate == 0) {
        frmRisultatiRicercaFatture::unload();
        return EsitoRisultati::NessunaTrovata;
    }
    // The searched year goes in only after a listing that found invoices, since the window is
    // unloaded on every other path.
    frmRisultatiRicercaFatture::instance().txtAnnoDiRicerca->setText(anno);
    // Accepted here means reject found a selected row and mostraFattura reported it shown.
    const bool mostrata = MostraModale<frmRisultatiRicercaFatture>(owner) == QDialog::Accepted;
    return mostrata ? EsitoRisultati::FatturaMostrata : EsitoRisultati::NessunaMostrata;
}
