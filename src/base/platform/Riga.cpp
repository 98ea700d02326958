/*
 * Keeps one row of a table as texts, each with a flag that tells whether the row holds that
 * column. Tabella gives every column a position, the key first when there is one, and indexes it
 * both by the name as spelled and by the name in lower case. A Riga uses that position to index
 * its texts and flags. leggi fills the row from a recordset's current row; valore, contiene and
 * imposta work by column name; valori hands the written columns, without the key, to an insert or
 * an update.
 */
#include "Riga.h"

#include "Database.h"


Riga::Tabella::Tabella(QString nome_, QString chiave_, QStringList colonne_)
    : nome(std::move(nome_)), chiave(std::move(chiave_)), colonne(std::move(colonne_))
{
    // Positions follow the order of the texts: with key "K" and columns {"A","B"}, K is 0, A is 1
    // and B is 2.
    int i = 0;
    if (!chiave.isEmpty())
        posizioni.insert(chiave.toLower(), i++);
    for (const QString& c : std::as_const(colonne))
        posizioni.insert(c.toLower(), i++);
    // The names as the table spells them, which the code and the database's results use: found
    // without first putting them in lower case.
    i = 0;
    if (!chiave.isEmpty())
        nomiEsatti.insert(chiave, i++);
    for (const QString& c : std::as_const(colonne))
        nomiEsatti.insert(c, i++);
}

Riga::Riga(const Tabella& tabella)
    : m_tabella(&tabella), m_testi(size_t(tabella.posizioni.size())), m_presenti(size_t(tabella.posizioni.size()), true)
{
    // A text never reads as NULL: the empty text is stored as the empty text.
    for (QString& t : m_testi)
        t = QStringLiteral("");
}

int Riga::posizione(const QString& colonna) const
{
    // An exact spelling is found without building a lower-case copy; any other spelling falls back
    // to the lower-case index, and a name in neither gives -1.
    const auto esatto = m_tabella->nomiEsatti.constFind(colonna);
    if (esatto != m_tabella->nomiEsatti.cend())
        return *esatto;
    return m_tabella->posizioni.value(colonna.toLower(), -1);
}

void Riga::leggi(const Recordset& rs)
{
    // Every column is marked missing first, so a column the result lacks stays missing, and with
    // no current row every column stays missing.
    m_presenti.assign(m_presenti.size(), false);
    if (!rs.isOpen() || rs.EOF_())
        return;
    const QStringList& nomi = rs.ColumnNames();
    for (int i = 0; i < nomi.size(); ++i) {
        const int p = posizione(nomi[i]);
        // Columns of the result that the table does not have are skipped.
        if (p < 0)
            continue;
        const QVariant v = rs.ValueAt(i);
        m_testi[size_t(p)] = v.isNull() ? QStringLiteral("") : v.toString();
        m_presenti[size_t(p)] = true;
    }
}

QString Riga::valore(const QString& colonna) const
{
    const int p = posizione(colonna);
    // Both an unknown column and a column that this row does not hold throw.
    if (p < 0 || !m_presenti[size_t(p)])
        throw DbError(QStringLiteral("Impossibile trovare l'elemento nell'insieme: %1.").arg(colonna));
    return m_testi[size_t(p)];
}

bool Riga::contiene(const QString& colonna) const
{
    const int p = posizione(colonna);
    return p >= 0 && m_presenti[size_t(p)];
}

void Riga::imposta(const QString& colonna, const QString& testo)
{
    const int p = posizione(colonna);
    if (p < 0)
        throw DbError(QStringLiteral("Impossibile trovare l'elemento nell'insieme: %1.").arg(colonna));
    // A null text is stored as the empty text, so valori never binds NULL.
    m_testi[size_t(p)] = testo.isNull() ? QStringLiteral("") : testo;
    m_presenti[size_t(p)] = true;
}

QVariantList Riga::valori() const
{
    QVariantList values;
    // The key's position, 0, is never bound: with a key and three columns, positions 1 to 3 are
    // returned.
    const size_t primo = m_tabella->chiave.isEmpty() ? 0 : 1;
    for (size_t i = primo; i < m_testi.size(); ++i)
        values << QVariant(m_testi[i]);
    return values;
}
