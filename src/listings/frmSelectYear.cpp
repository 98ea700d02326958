#include "listings/frmSelectYear.h"

#include "base/listings/ElenchiFatture.h"
#include "listings/frmRisultatiRicercaFatture.h"
#include "platform/ToolbarImages.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
// The listings' image of the invoice window's toolbar: an open book with a magnifying glass.
constexpr size_t ImmagineElenco = 6;
} // namespace

frmSelectYear::frmSelectYear()
{
    setObjectName(QStringLiteral("frmSelectYear"));
    setWindowTitle(QStringLiteral("Selezionare Anno Fatturazione"));
    ImpostaDialogoFisso(this);
    setWindowFlag(Qt::WindowSystemMenuHint);
    setFixedSize(Twips(4725), Twips(2820));
    const QFont arial = FontPunti(QStringLiteral("Arial"), 8.25);

    Shape1 = Rettangolo(this, "Shape1", QRect(120, 120, 4455, 615), 0xC0C0C0, 0xC0C0C0);

    Picture1 = Crea<QLabel>(this, "Picture1", {240, 160, 495, 495});
    Picture1->setPixmap(InvoiceToolbarImages()[ImmagineElenco].pixmap(Picture1->size()));
    Picture1->setAlignment(Qt::AlignCenter);

    Label1 = Etichetta(this, "Label1",
                       QStringLiteral("Selezionare l'anno del quale si desidera visualizzare l'elenco fatture."),
                       {960, 195, 3495, 375});
    Label1->setFont(arial);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    Combo1 = Crea<QComboBox>(this, "Combo1", {120, 1080, 2535, 315});
    Combo1->setFont(arial);
    Combo1->setToolTip(QStringLiteral("Anno del quale si desiderano consulatare le fatture"));
    // A list of a hundred entries drops down a few lines with a scroll bar, not the whole screen.
    Combo1->setStyleSheet(QStringLiteral("combobox-popup: 0;"));

    Command1 = Pulsante(this, "Command1", QStringLiteral("OK"), {3120, 2280, 1455, 375});
    Command1->setFont(arial);

    setTabOrder(Combo1, Command1);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmSelectYear::Form_Load()
{
    Combo1->addItems(VociSceltaElenco());
    // Nothing is chosen until the user picks an entry.
    Combo1->setCurrentIndex(-1);
    Combo1->setFocus();
}

void frmSelectYear::ElencaScelta()
{
    const std::optional<SelezioneFatture> scelta = ElencoScelto(Combo1->currentText(), AnnoCorrente);
    if (!scelta || !ElencaRisultati(*scelta, QStringLiteral("Impossibile elencare le fatture.")))
        return;
    MostraModale<frmRisultatiRicercaFatture>(this);
}

void frmSelectYear::reject()
{
    // Whatever closes the dialog acts on its choice; the closing is never refused.
    ElencaScelta();
    FinestraModale::reject();
}

void MostraSceltaElenco(QWidget* owner, const QString& annoCorrente)
{
    frmSelectYear::instance().AnnoCorrente = annoCorrente;
    MostraModale<frmSelectYear>(owner);
}
