#pragma once

#include <QString>

// The towns database Comuni.mdb, read only: table Comuni with the town or foreign-state name
// (COMU_DESCR, upper case; an accented final vowel written as the vowel and an apostrophe, as in
// "FORLI'"), the province abbreviation (COMU_PROV, "EE" for a foreign state) and the cadastral
// code (COMU_COD). Every name occurs once: where the list has a name twice, each row carries its
// province in brackets ("CASTRO (BG)"), or its code for a foreign state with several codes
// ("ARMENIA (Z137)"). The index COMUNI2L orders the rows by upper-cased name.
//
// The towns database is the read-only connection cnComuni (platform/Database.h). A lookup of the
// town typed so far:
//
//   ApriComuni(percorso);                                  // throws DbError
//   const QString chiave = ChiaveComune(testo);
//   const EsitoRicercaComune esito = CercaComune(chiave);  // throws DbError
//   ...
//   cnComuni.close();
//
// When esito.iniziaConChiave is true, esito.comune is the town being typed and the first
// chiave.size() characters of its name stand for the text typed ("Forlì" gives the six characters
// of "FORLI'"); otherwise the text is not in the list.

struct Comune {
    QString nome;      // COMU_DESCR
    QString provincia; // COMU_PROV
    QString codice;    // COMU_COD
};

struct EsitoRicercaComune {
    // A row stands at or after the key in the index order; `comune` is that row.
    bool trovato = false;
    // That row's name, upper-cased, begins with the key: the town being typed.
    bool iniziaConChiave = false;
    Comune comune;
};

// The search key of a typed town: without blanks around it, upper-cased one character at a time,
// and a final "ì", "ù", "à", "è", "é" or "ò" (either case) written as the plain vowel and an
// apostrophe, as the list writes it: "Forlì" gives "FORLI'".
QString ChiaveComune(const QString& testo);

// <program's folder>/Comuni.mdb, where the build and the installation lay the towns database out.
QString PercorsoComuni();

// Opens the towns database at `percorso` as cnComuni, closing whatever it held; never creates a
// file. Throws DbError, with cnComuni closed, when the file is missing, is not an SQLite database
// or has no table Comuni with the three columns.
void ApriComuni(const QString& percorso);

// Seeks the first row whose upper-cased name is at or after `chiave` in the index order, on
// cnComuni. Throws DbError when it is not open, the statement fails or the row found lacks its
// province or code.
EsitoRicercaComune CercaComune(const QString& chiave);

// The seek's statement, with the key as its one bound value.
QString CercaComuneSql();
