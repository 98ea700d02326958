#include "Dialogs.h"

#include "MsgBox.h"
#include "base/platform/AppInfo.h"
#include "base/platform/Regional.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QPointer>
#include <QQueue>
#include <QStyle>
#include <QTreeView>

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

namespace {
// The columns of Qt's file system model: name, size, type, date modified.
constexpr int ColonnaDimensione = 1;
constexpr int ColonnaData = 3;

QString DimensioneFile(qint64 byte)
{
    return Regional::current().locale.formattedDataSize(byte);
}

QString DataFile(const QDateTime& quando)
{
    return FormatDate(quando.date()) + QLatin1Char(' ') + quando.time().toString(QStringLiteral("HH:mm"));
}

// Qt's file system model takes a file's size and date from QLocale::system(), the desktop's
// language, whatever the program's locale: they are written again here, from the same file.
class ColonneItaliane : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (file && role == Qt::DisplayRole) {
            const QModelIndex origine = mapToSource(index);
            // A folder's size column stays as Qt leaves it, empty.
            if (index.column() == ColonnaDimensione && !file->isDir(origine))
                return DimensioneFile(file->size(origine));
            if (index.column() == ColonnaData) {
                const QDateTime quando = file->lastModified(origine);
                if (quando.isValid())
                    return DataFile(quando);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The width a column needs to show each of `testi` whole, as the view draws a cell, and its header.
int LarghezzaPer(const QTreeView* vista, int colonna, const QStringList& testi)
{
    const QFontMetrics metrica(vista->font());
    const int margini = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    int larghezza = vista->header()->sectionSizeHint(colonna);
    for (const QString& testo : testi)
        larghezza = qMax(larghezza, metrica.horizontalAdvance(testo) + margini);
    return larghezza;
}

void RendiItaliano(QFileDialog* dialogo)
{
    // A dialog that has a proxy model already, this one or another, is left as it is.
    auto* vista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vista || dialogo->proxyModel())
        return;
    // The new model resets the columns: the widths the user left, which the dialog has just
    // restored, are kept.
    QHeaderView* intestazione = vista->header();
    const QByteArray colonne = intestazione->saveState();
    dialogo->setProxyModel(new ColonneItaliane(dialogo));
    intestazione->restoreState(colonne);

    // The widest size of each unit, and a date (all dates are as wide).
    QStringList dimensioni;
    for (qint64 unita = 1; unita <= (qint64(1) << 40); unita *= 1024)
        dimensioni << DimensioneFile(unita * 1024 - 1);
    const QStringList date{DataFile(QDateTime(QDate(2000, 12, 28), QTime(20, 8)))};
    auto allarga = [vista, intestazione](int colonna, const QStringList& testi) {
        const int larghezza = LarghezzaPer(vista, colonna, testi);
        if (intestazione->sectionSize(colonna) < larghezza)
            intestazione->resizeSection(colonna, larghezza);
    };
    allarga(ColonnaDimensione, dimensioni);
    allarga(ColonnaData, date);
}

class DialoghiFileItaliani : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // Before the dialog is on screen: it shows the Italian columns from the start.
        if (evento->type() == QEvent::Show) {
            if (auto* dialogo = qobject_cast<QFileDialog*>(oggetto))
                RendiItaliano(dialogo);
        }
        return false;
    }
};
} // namespace

void InstallItalianFileDialogs()
{
    static QPointer<QObject> filtro;
    if (filtro)
        return;
    filtro = new DialoghiFileItaliani(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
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
