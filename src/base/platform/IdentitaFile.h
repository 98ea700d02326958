#pragma once

#include <QString>

#include <optional>

// Two paths can name one file in ways their spelling does not show: a symbolic link, a hard
// link, a drive that ignores case (FAT, exFAT: there "DB.MDB" is "db.mdb"), one drive mounted in
// two places. A file is known by the device that holds it and its number there (the inode).
struct IdentitaFile {
    quint64 dispositivo = 0;
    quint64 inode = 0;

    bool operator==(const IdentitaFile& altro) const
    {
        return dispositivo == altro.dispositivo && inode == altro.inode;
    }
};

// The identity of what `percorso` names, links followed; nullopt when nothing is there (or it
// cannot be reached).
std::optional<IdentitaFile> IdentitaDi(const QString& percorso);

// True when both paths name one existing file (or folder), however each is spelt.
bool StessaIdentita(const QString& a, const QString& b);

// The file `percorso` leads to: every link on the way followed as the system follows them (a chain
// of links, a link in a folder reached through a link), to the file the last one leads to, whether
// it exists or not. A path without links comes back absolute.
QString FileRaggiunto(const QString& percorso);
