#pragma once

#include <QList>
#include <QUrl>

// Hands web addresses, mail addresses and folders to the desktop's programs. Only http, https,
// mailto and file addresses are launched.

// Opens a web page in the default browser; false when the address is not http or https, or the
// desktop could not open it.
bool ApriPaginaWeb(const QString& address);
// Opens the mail program on a new message to `address`. The address is percent-encoded into the
// "mailto:" address, so no text of it can add headers, recipients or attachments. False when no
// program opened it (none is set up for mail, say).
bool InviaEmail(const QString& address);
// InviaEmail, and when no program opened the address the user is told so (an exclamation,
// titled `titolo` when given, else with the program's name).
void InviaEmailOAvvisa(const QString& address, const QString& titolo = QString());
// Opens the desktop's file manager on a folder.
bool ApriCartella(const QString& folder);
// Opens a file with the desktop's program for its kind (a document in the word processor, say).
bool ApriDocumento(const QString& file);

// The "mailto:" address InviaEmail hands over.
QUrl MailtoUrl(const QString& address);

// Test seam: once enabled, addresses are recorded instead of launched, and count as opened unless
// `refuse` is on (as on a desktop without the program for them). `clear` forgets the addresses
// and turns `refuse` off.
class LauncherSeam {
public:
    static void enable(bool on = true);
    static void refuse(bool on = true);
    static const QList<QUrl>& launched();
    static void clear();
};
