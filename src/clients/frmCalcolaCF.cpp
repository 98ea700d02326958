#include "clients/frmCalcolaCF.h"

#include "base/clients/CodiceFiscale.h"
#include "base/clients/Comuni.h"
#include "base/platform/Convert.h"
#include "base/platform/Database.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/TypingLimit.h"
#include "platform/WindowControls.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
const QString Arial = QStringLiteral("Arial");

// The numbers of the "QelMsg: " message, as the towns database's engine numbered its errors: the
// file is missing, the file is there but is not a usable towns database (also a lookup that fails
// on it), a lookup while no towns database is open.
constexpr int ErroreFileMancante = 3024;
constexpr int ErroreDatabaseDanneggiato = 3343;
constexpr int ErroreNessunDatabase = 91;

const QRgb Nero = VbColor(0x000000);
const QRgb RossoScuro = VbColor(0x000080);

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& twips, bool bold = false)
{
    auto* lb = Crea<QLabel>(parent, name, twips);
    lb->setText(caption);
    lb->setFont(FontPunti(Arial, 8.25, bold));
    lb->setTextFormat(Qt::PlainText);
    lb->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return lb;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QRect& twips)
{
    auto* box = Crea<QLineEdit>(parent, name, twips);
    box->setFont(FontPunti(Arial, 8.25));
    return box;
}

// A box without a border of its own, in a light-grey rectangle with a grey border one pixel
// larger on every side.
QLineEdit* framedBox(QWidget* parent, const char* name, ShapeWidget*& shape, const char* shapeName, int left, int top,
                     int width, int height)
{
    shape = Rettangolo(parent, shapeName, QRect(left - 15, top - 15, width + 30, height + 30), 0xC0C0C0, 0xE0E0E0);
    QLineEdit* box = textBox(parent, name, {left, top, width, height});
    box->setFrame(false);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QStyle::StandardPixmap icon,
                    const QRect& twips)
{
    QPushButton* b = Pulsante(parent, name, caption, twips);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setFont(FontPunti(Arial, 8.25));
    // Enter on a focused button presses it; Enter in a box never does.
    b->setAutoDefault(true);
    return b;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Keys that never change a box's text by themselves. On X11 a capital letter typed with Shift
// brings the Shift release into the box too, before or after the letter's own release.
bool modificatore(int tasto)
{
    switch (tasto) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}
} // namespace

frmCalcolaCF::frmCalcolaCF()
{
    setObjectName(QStringLiteral("frmCalcolaCF"));
    setWindowTitle(QStringLiteral("Calcolo del codice fiscale"));
    ImpostaDialogoFisso(this);
    setFont(FontPunti(Arial, 8.25));
    setFixedSize(Twips(5790), Twips(4110));

    Frame1 = Crea<QGroupBox>(this, "Frame1", {120, 60, 5535, 3420});
    Frame1->setTitle(QStringLiteral("Calcola Codice Fiscale"));
    Picture1 = Crea<QFrame>(Frame1, "Picture1", {60, 240, 5415, 3120});
    Picture1->setFrameShape(QFrame::NoFrame);

    lblCodiceFiscale = label(Picture1, "lblCodiceFiscale", QStringLiteral("CODICE FISCALE:"),
                             {120, 120, 1455, 360}, true);
    txtCodiceFiscale = textBox(Picture1, "txtCodiceFiscale", {1635, 120, 3505, 360});
    txtCodiceFiscale->setFont(FontPunti(Arial, 9.75));
    txtCodiceFiscale->setReadOnly(true);

    lblCognome = label(Picture1, "lblCognome", QStringLiteral("Cognome:"), {120, 630, 1455, 285});
    txtCognome = framedBox(Picture1, "txtCognome", ShapeCognome, "ShapeCognome", 1650, 630, 3490, 285);
    lblNome = label(Picture1, "lblNome", QStringLiteral("Nome:"), {120, 990, 1455, 285});
    txtNome = framedBox(Picture1, "txtNome", ShapeNome, "ShapeNome", 1650, 990, 3490, 285);

    lblDataNascita = label(Picture1, "lblDataNascita", QStringLiteral("Data di nascita:"),
                           {120, 1335, 1455, 315});
    DTPicker1 = Crea<DatePicker>(Picture1, "DTPicker1", {1635, 1335, 1485, 315});
    DTPicker1->setFont(FontPunti(Arial, 8.25));
    DTPicker1->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    DTPicker1->setDate(QDate(2005, 2, 2));
    // A birth date is never in the future: "15/03/75" is 1975.
    DTPicker1->setTwoDigitYear(TwoDigitYear::NotAfterThisYear);
    lblFormatoData = label(Picture1, "lblFormatoData", QStringLiteral("gg/mm/aaaa"), {3240, 1335, 1095, 315});

    lblSesso = label(Picture1, "lblSesso", QStringLiteral("Sesso:"), {120, 1695, 1455, 330});
    cboSesso = new QComboBox(Picture1);
    cboSesso->setObjectName(QStringLiteral("cboSesso"));
    cboSesso->setFont(FontPunti(Arial, 8.25));
    // The sex can also be typed: "Femmina" in any case, blanks around it aside, counts as a woman.
    cboSesso->setEditable(true);
    cboSesso->setInsertPolicy(QComboBox::NoInsert);
    // No completion: the box keeps the text as typed.
    cboSesso->setCompleter(nullptr);
    cboSesso->setGeometry(TwipsRect(1635, 1695, 1485, 330));

    txtparam = textBox(Picture1, "txtparam", {4395, 1710, 615, 285});
    txtparam->setText(QStringLiteral("Text1"));
    txtparam->hide();

    lblComune = label(Picture1, "lblComune", QStringLiteral("Comune di nascita:"), {120, 2190, 1455, 285});
    txtComune = framedBox(Picture1, "txtComune", ShapeComune, "ShapeComune", 1650, 2190, 3490, 285);
    // Forty characters may be typed; a longer name of the list still shows whole.
    LimitTyping(txtComune, 40);
    lblProvincia = label(Picture1, "lblProvincia", QStringLiteral("Provincia:"), {120, 2550, 1455, 285});
    txtProvincia = framedBox(Picture1, "txtProvincia", ShapeProvincia, "ShapeProvincia", 1650, 2550, 735, 285);
    txtProvincia->setEnabled(false);
    lblCodice = label(Picture1, "lblCodice", QStringLiteral("Codice Comune:"), {2505, 2550, 1485, 285});
    lblCodice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCodice = framedBox(Picture1, "txtCodice", ShapeCodice, "ShapeCodice", 4050, 2550, 1100, 285);
    txtCodice->setEnabled(false);

    cmdElabora = button(this, "cmdElabora", QStringLiteral("Elabora"), QStyle::SP_DialogApplyButton,
                        {2880, 3600, 1335, 375});
    cmdExit = button(this, "cmdExit", QStringLiteral("Chiudi"), QStyle::SP_DialogCloseButton,
                     {4320, 3600, 1335, 375});
    // A click on "Chiudi" leaves the box being typed in untouched, so that a date that is no date
    // is thrown away with the window rather than refused (which would swallow the click).
    cmdExit->setFocusPolicy(Qt::TabFocus);

    SetFrameLook(this);

    // The inputs from top to bottom, the two buttons, then the computed code.
    setTabOrder(txtCognome, txtNome);
    setTabOrder(txtNome, DTPicker1);
    setTabOrder(DTPicker1, cboSesso);
    setTabOrder(cboSesso, txtComune);
    setTabOrder(txtComune, cmdElabora);
    setTabOrder(cmdElabora, cmdExit);
    setTabOrder(cmdExit, txtCodiceFiscale);
    txtCognome->setFocus();

    const QList<QWidget*> boxes = {txtCodiceFiscale, txtCognome, txtNome, DTPicker1, cboSesso, txtComune};
    for (QWidget* box : boxes)
        box->installEventFilter(this);

    // Any change of an input allows a new computation.
    connect(txtCognome, &QLineEdit::textChanged, this, &frmCalcolaCF::AbilitaElabora);
    connect(txtNome, &QLineEdit::textChanged, this, &frmCalcolaCF::AbilitaElabora);
    connect(txtComune, &QLineEdit::textChanged, this, &frmCalcolaCF::AbilitaElabora);
    connect(DTPicker1, &QDateEdit::dateChanged, this, &frmCalcolaCF::AbilitaElabora);
    connect(DTPicker1, &DatePicker::typedTextChanged, this, &frmCalcolaCF::AbilitaElabora);
    connect(cboSesso, &QComboBox::editTextChanged, this, &frmCalcolaCF::AbilitaElabora);
    connect(cboSesso, &QComboBox::activated, this, &frmCalcolaCF::AbilitaElabora);
    connect(cmdElabora, &QPushButton::clicked, this, &frmCalcolaCF::cmdElabora_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCalcolaCF::cmdExit_Click);
}

frmCalcolaCF::~frmCalcolaCF()
{
    // A calculator discarded after the next one has opened the towns database leaves it open.
    if (!isLoaded())
        cnComuni.close();
}

void frmCalcolaCF::Form_Load()
{
    cboSesso->addItems({QStringLiteral("Maschio"), QStringLiteral("Femmina")});
    SelectEntry(cboSesso, 0);
    cmdElabora->setEnabled(false);

    // Without its towns database the window still computes codes, with an empty town code.
    const QString percorso = PercorsoComuni();
    try {
        ApriComuni(percorso);
        m_comuniAperto = true;
    } catch (const DbError& e) {
        MostraErroreComuni(QFileInfo(percorso).isFile() ? ErroreDatabaseDanneggiato : ErroreFileMancante, e.text());
    }
}

void frmCalcolaCF::ImpostaChiamata(const ChiamataCalcolaCF& chiamata)
{
    txtCognome->setText(chiamata.cognome);
    txtNome->setText(chiamata.nome);
    if (!chiamata.tag.isEmpty())
        txtparam->setText(chiamata.tag);
    m_ricevi = chiamata.ricevi;
}

void frmCalcolaCF::AbilitaElabora()
{
    cmdElabora->setEnabled(true);
}

void frmCalcolaCF::MostraErroreComuni(int numero, const QString& descrizione)
{
    MsgBox(QStringLiteral("QelMsg: ") + QString::number(numero) + QLatin1Char(' ') + descrizione);
}

void frmCalcolaCF::ImpostaColoreComune(Colore colore)
{
    m_coloreComune = colore;
    QPalette pal = txtComune->palette();
    pal.setColor(QPalette::Text, QColor(colore == Colore::RossoScuro ? RossoScuro : Nero));
    txtComune->setPalette(pal);
}

void frmCalcolaCF::txtComune_KeyUp()
{
    const QString testo = txtComune->text().trimmed();
    if (testo.isEmpty()) {
        m_comunePrecedente.clear();
        return;
    }

    Colore colore = Colore::Nero;
    const QString chiave = ChiaveComune(testo);
    EsitoRicercaComune esito;
    try {
        esito = CercaComune(chiave);
    } catch (const DbError& e) {
        MostraErroreComuni(m_comuniAperto ? ErroreDatabaseDanneggiato : ErroreNessunDatabase, e.text());
        return;
    }
    // What the next lookup measures against: the text as typed, or, once completed, the part
    // left unselected, which for a final accented vowel ("forlì", "FORLI'") is one longer.
    QString misura = testo;
    if (esito.iniziaConChiave) {
        // Characters added since the previous lookup: the town is completed, the proposed tail
        // selected so that typing on replaces it. After a deletion the box stays as it is.
        if (testo.size() > m_comunePrecedente.size()) {
            const QString& nome = esito.comune.nome;
            txtComune->setText(nome);
            txtComune->setSelection(int(nome.size()), -int(nome.size() - chiave.size()));
            txtProvincia->setText(esito.comune.provincia);
            txtCodice->setText(esito.comune.codice);
            misura = chiave;
        }
    } else {
        // The warning comes when a text that matched stops matching, not again while it stays
        // out of the list.
        if (m_coloreComune == Colore::Nero)
            MsgBox(QStringLiteral("Comune non in elenco."), vbExclamation);
        colore = Colore::RossoScuro;
        txtProvincia->setText(QStringLiteral("?"));
        txtCodice->setText(QStringLiteral("?"));
        txtComune->setFocus();
    }
    if (m_coloreComune != colore)
        ImpostaColoreComune(colore);
    m_comunePrecedente = misura;
}

void frmCalcolaCF::cmdElabora_Click()
{
    if (txtComune->text().isEmpty()) {
        MsgBox(QStringLiteral("Indicare il comune di nascita"), vbExclamation);
        return;
    }
    // What the picker shows must be a whole date: a date half typed over is not the one computed,
    // and a date typed whole is.
    if (!DTPicker1->hasAcceptableInput()) {
        MsgBox(QStringLiteral("La data di nascita non e' valida."));
        return;
    }
    DTPicker1->commitTypedText();
    const QString codice = CalcoloCodFis(txtCognome->text(), txtNome->text(), DTPicker1->date(),
                                         cboSesso->currentText(), txtCodice->text().trimmed());
    txtCodiceFiscale->setText(codice);
    const QString tag = txtparam->text();
    if ((tag == QLatin1String("Clienti") || tag == QLatin1String("Fatture")) && m_ricevi)
        m_ricevi(codice);
    cmdElabora->setEnabled(false);
}

void frmCalcolaCF::cmdExit_Click()
{
    unload();
}

void frmCalcolaCF::reject()
{
    unload();
}

bool frmCalcolaCF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            focusNextChild();
            return true;
        }
        if (watched == txtComune)
            ++m_tastiPremuti;
    } else if (event->type() == QEvent::KeyRelease && watched == txtComune) {
        if (m_tastiPremuti > 0) {
            --m_tastiPremuti;
            // A release that changed nothing since the last lookup looks nothing up: that lookup
            // would see the completed name as typed text and complete it again with nothing
            // selected, so that the next letter would be added to the completion.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!modificatore(key->key()) && txtComune->text() != m_testoCercato) {
                txtComune_KeyUp();
                m_testoCercato = txtComune->text();
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == txtComune) {
        m_tastiPremuti = 0;
    }
    return FinestraModale::eventFilter(watched, event);
}

void MostraCalcolaCF(const ChiamataCalcolaCF& chiamata)
{
    frmCalcolaCF& calcolatore = frmCalcolaCF::instance();
    calcolatore.ImpostaChiamata(chiamata);
    CentraFinestra(&calcolatore);
    // Whatever ended the modal loop, the next opening starts afresh.
    MostraModale<frmCalcolaCF>();
}
