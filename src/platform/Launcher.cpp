/*
 * Every opener here goes through launch. launch accepts only valid http, https, mailto and file
 * addresses. It then either hands the address to QDesktopServices or, while the test seam is
 * enabled, records it and answers as the seam's refuse flag says. ApriPaginaWeb further narrows to
 * web addresses, and InviaEmail builds its address with MailtoUrl. The folder and document openers
 * first make their path absolute against the current directory.
 */
#include "Launcher.h"

#include "platform/MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {
struct SeamState {
    bool enabled = false;
    bool refuse = false;
    QList<QUrl> launched;
};

SeamState& seam()
{
    // One state shared by launch and LauncherSeam; its flags stay as last set, and clear() leaves
    // `enabled` untouched.
    static SeamState state;
    return state;
}

bool launch(const QUrl& url)
{
    static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                        QStringLiteral("file")};
    // The scheme test comes before the seam, so a refused scheme is neither recorded nor launched.
    if (!url.isValid() || !allowed.contains(url.scheme().toLower()))
        return false;
    if (seam().enabled) {
        seam().launched.append(url);
        return !seam().refuse;
    }
    return QDesktopServices::openUrl(url);
}
} // namespace

bool ApriPaginaWeb(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return launch(url);
}

QUrl MailtoUrl(const QString& address)
{
    // Everything but the characters of a plain address is encoded: "?", "&", "%", line breaks
    // and the like reach the mail program as part of the address, never as header fields.
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@.+_-");
    return QUrl::fromEncoded("mailto:" + encoded, QUrl::StrictMode);
}

bool InviaEmail(const QString& address)
{
    return launch(MailtoUrl(address));
}

void InviaEmailOAvvisa(const QString& address, const QString& titolo)
{
    if (!InviaEmail(address))
        MsgBox(QStringLiteral("Nessun programma ha aperto l'indirizzo e-mail \"%1\".").arg(address), vbExclamation,
               titolo);
}
bool ApriCartella(const QString& folder)
{
    return launch(QUrl::fromLocalFile(QDir(folder).absolutePath()));
}

bool ApriDocumento(const QString& file)
{
    return launch(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void LauncherSeam::enable(bool on)
{
    seam().enabled = on;
}

const QList<QUrl>& LauncherSeam::launched()
{
    return seam().launched;
}

void LauncherSeam::refuse(bool on)
{
    seam().refuse = on;
}

void LauncherSeam::clear()
{
    seam().launched.clear();
    seam().refuse = false;
}
