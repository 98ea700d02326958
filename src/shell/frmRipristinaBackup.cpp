/*
 * Builds the prompt that asks the name of a restored database: a group box holding the prompt
 * label and a name box, and one button whose caption follows the box. The button and the title-bar
 * close both unload the dialog. On the way out, Form_QueryUnload copies the typed name into the
 * database tools window's Text2, so the caller reads the answer there once the modal show returns.
 */
#include "frmRipristinaBackup.h"

#include "base/platform/Convert.h"
#include "frmGestioneDatabase.h"
#include "platform/ShapeWidget.h"
#include "platform/TypingLimit.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
void place(QWidget* w, int left, int top, int width, int height)
{
    // Positions are given in twips, converted by Twips, relative to the parent widget.
    w->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}
} // namespace

frmRipristinaBackup::frmRipristinaBackup()
{
    setObjectName(QStringLiteral("frmRipristinaBackup"));
    setWindowTitle(QStringLiteral("Ripristino Backup"));
    setFixedSize(Twips(5535), Twips(3375));
    setFont(FontPunti(QStringLiteral("Tahoma"), 8));

    Frame1 = new QGroupBox(QStringLiteral("Ripristino Backup"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 120, 120, 5295, 2655);

    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label1, 120, 240, 4815, 735);

    Text1 = new QLineEdit(Frame1);
    RaiseMaxLength(Text1);
    Text1->setObjectName(QStringLiteral("Text1"));
    place(Text1, 120, 1200, 4815, 375);

    Command1 = new QPushButton(QStringLiteral("Annulla"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Not auto-default, so Enter in the name box does not press it as a default button.
    Command1->setAutoDefault(false);
    place(Command1, 4200, 2880, 1215, 375);

    SetFrameLook(this);

    connect(Text1, &QLineEdit::textChanged, this, &frmRipristinaBackup::Text1_Change);
    // One button serves both answers: it unloads whether it reads "Annulla" or "OK", and the name
    // is handed back during the unload, not here.
    connect(Command1, &QPushButton::clicked, this, [] { unload(); });
}

void frmRipristinaBackup::Text1_Change()
{
    // Typing "a" turns the caption to "OK"; clearing the box turns it back to "Annulla".
    Command1->setText(Text1->text().isEmpty() ? QStringLiteral("Annulla") : QStringLiteral("OK"));
}

bool frmRipristinaBackup::Form_QueryUnload()
{
    // If the tools window is no longer loaded the name goes nowhere; the unload goes on either
    // way.
    if (frmGestioneDatabase::isLoaded())
        frmGestioneDatabase::instance().Text2->setText(Text1->text());
    return true;
}

void frmRipristinaBackup::closeEvent(QCloseEvent* event)
{
    // The title-bar button hands the name back as the button does.
    event->ignore();
    unload();
}
