#pragma once

#include <QList>
#include <QString>

class QWidget;

// File open and save dialogs and the input box. `filter` uses the form
// "Descrizione (*.mdb)|*.mdb|Tutti i file (*.*)|*.*": description and pattern pairs joined by "|".
// Each returns the chosen file name, or an empty text when the user cancels.

QString FileOpenDialog(QWidget* parent, const QString& title, const QString& filter,
                       const QString& initialDir = QString());

// Whether the save dialog asks before a chosen file that exists is replaced.
enum class ReplaceQuestion { None, Ask };

// A name typed without an extension (no "." in it) gets `defaultSuffix`, when given. With
// ReplaceQuestion::Ask, a file of that name that exists is chosen only when the user says so
// (default "No"); otherwise the dialog opens again on that name.
QString FileSaveDialog(QWidget* parent, const QString& title, const QString& filter,
                       const QString& initialDir = QString(), const QString& defaultSuffix = QString(),
                       ReplaceQuestion question = ReplaceQuestion::None);

// Qt's file dialogs write a file's size and date as the desktop's language does ("7.36 KiB",
// "12/15/26 9:58 AM"), and their size column is narrower than a size. Once this is called, every
// file dialog Qt shows, the program's own and those Qt's print dialog opens, writes them in the
// Italian form ("7,36 KiB", "15/12/2026 09:58") in columns wide enough for them.
void InstallItalianFileDialogs();

// Asks for a line of text; returns the text, or an empty text when the user cancels.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// A file dialog as it was asked for.
struct AskedFileDialog {
    bool save = false;
    QString title;
    QString filter;
    QString initialDir;
};

// Test seam: once enabled, no real dialog is shown. File dialogs and input boxes return the
// queued answers in order (a file name as the user typed it: the save dialog's default suffix and
// replace question apply to it); a dialog that finds its queue empty returns an empty text (as a
// cancel) and is reported to the unexpected handler.
class DialogSeam {
public:
    static void enable(bool on = true);
    static bool enabled();
    static void pushFileName(const QString& fileName);
    static void pushInput(const QString& text);
    static int pendingAnswers();
    static const QList<AskedFileDialog>& askedFiles();
    static const QList<QString>& askedInputs();
    static void clear();
    static void setUnexpectedHandler(void (*handler)(const QString& what));
};

// Converts the "|"-separated filter to the ";;"-separated form of Qt's dialogs.
QString QtFilterFromPipeFilter(const QString& filter);
