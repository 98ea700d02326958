#include "Dialogs.h"

#include "MsgBox.h"
#include "base/platform/AppInfo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QQueue>

namespace {
struct SeamState {
    bool enabled = false;
    QQueue<QString> fileNames;
    QQueue<QString> inputs;
    QList<AskedFileDialog> askedFiles;
    QList<QString> askedInputs;
    void (*unexpected)(const QString&) = nullptr;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

QString seamFileName(bool save, const QString& title, const QString& filter, const QString& dir)
{
    SeamState& s = seam();
    s.askedFiles.append(AskedFileDialog{save, title, filter, dir});
    if (s.fileNames.isEmpty()) {
        if (s.unexpected)
            s.unexpected(QStringLiteral("file dialog \"%1\"").arg(title));
        return QString();
    }
    return s.fileNames.dequeue();
}
} // namespace

QString QtFilterFromPipeFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        if (!description.contains('('))
            description += QStringLiteral(" (%1)").arg(patterns);
        out << description;
    }
    return out.join(QStringLiteral(";;"));
}

// Qt's own dialog matches a filter's patterns without regard to case, as the program's filters
// expect ("*.JPG" lists logo.jpg, "*.mdb" lists ARCHIVIO.MDB); the desktop's GTK dialog would not.
QString FileOpenDialog(QWidget* parent, const QString& title, const QString& filter, const QString& initialDir)
{
    if (seam().enabled)
        return seamFileName(false, title, filter, initialDir);
    return QFileDialog::getOpenFileName(parent, title, initialDir, QtFilterFromPipeFilter(filter), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

// The default suffix and the replace question are ours, not Qt's dialog's, so that they apply
// to the test seam's answers too.
QString FileSaveDialog(QWidget* parent, const QString& title, const QString& filter, const QString& initialDir,
                       const QString& defaultSuffix, ReplaceQuestion question)
{
    QString dir = initialDir;
    for (;;) {
        QString file;
        if (seam().enabled) {
            file = seamFileName(true, title, filter, dir);
        } else {
            QFileDialog dialog(parent, title, dir, QtFilterFromPipeFilter(filter));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontUseNativeDialog, true);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                file = dialog.selectedFiles().constFirst();
        }
        if (file.isEmpty())
            return QString();
        if (!defaultSuffix.isEmpty() && !QFileInfo(file).fileName().contains(QLatin1Char('.')))
            file += QLatin1Char('.') + defaultSuffix;
        if (question == ReplaceQuestion::None || !QFileInfo::exists(file))
            return file;
        const QString domanda =
            QStringLiteral("Il file \"%1\" esiste già.%2Sostituirlo?").arg(QDir::toNativeSeparators(file), vbCrLf);
        if (MsgBox(domanda, vbYesNo | vbQuestion | vbDefaultButton2) == vbYes)
            return file;
        // The dialog again, on the name chosen.
        dir = file;
    }
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    SeamState& s = seam();
    if (s.enabled) {
        s.askedInputs.append(prompt);
        if (s.inputs.isEmpty()) {
            if (s.unexpected)
                s.unexpected(QStringLiteral("input box \"%1\"").arg(prompt));
            return QString();
        }
        return s.inputs.dequeue();
    }
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title.isEmpty() ? AppName : title, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

void DialogSeam::enable(bool on)
{
    seam().enabled = on;
}

bool DialogSeam::enabled()
{
    return seam().enabled;
}

void DialogSeam::pushFileName(const QString& fileName)
{
    seam().fileNames.enqueue(fileName);
}

void DialogSeam::pushInput(const QString& text)
{
    seam().inputs.enqueue(text);
}

int DialogSeam::pendingAnswers()
{
    return int(seam().fileNames.size() + seam().inputs.size());
}

const QList<AskedFileDialog>& DialogSeam::askedFiles()
{
    return seam().askedFiles;
}

const QList<QString>& DialogSeam::askedInputs()
{
    return seam().askedInputs;
}

void DialogSeam::clear()
{
    SeamState& s = seam();
    s.fileNames.clear();
    s.inputs.clear();
    s.askedFiles.clear();
    s.askedInputs.clear();
}

void DialogSeam::setUnexpectedHandler(void (*handler)(const QString&))
{
    seam().unexpected = handler;
}
