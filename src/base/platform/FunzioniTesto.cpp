/*
 * Matches text against "%" and "_" patterns ignoring case, and trims invisible characters from a
 * text's ends, both for C++ callers and as SQLite functions. Each text becomes a string of
 * case-folded code points, and the pattern is matched by a forward scan that backtracks only to
 * the last "%". The SQL functions read values as UTF-16, reuse the folded pattern across a
 * statement's rows, and return copies. RegistraFunzioniTesto must run on a connection before its
 * SQL uses SIMILE or SENZABIANCHI.
 */
#include "FunzioniTesto.h"

#include "Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace {
using Codici = std::u32string;

// The text's code points in their case-folded form.
Codici piega(const char16_t* testo, size_t lunghezza)
{
    Codici codici;
    codici.reserve(lunghezza);
    for (size_t i = 0; i < lunghezza; ++i) {
        char32_t c = testo[i];
        // A valid pair becomes one code point, so "_" takes it whole; a lone surrogate is folded
        // as a unit of its own.
        if (QChar::isHighSurrogate(c) && i + 1 < lunghezza && QChar::isLowSurrogate(testo[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), testo[++i]);
        codici.push_back(QChar::toCaseFolded(c));
    }
    return codici;
}

Codici piega(const QString& testo)
{
    return piega(reinterpret_cast<const char16_t*>(testo.utf16()), size_t(testo.size()));
}

// The wildcard match: on a mismatch after a "%", that "%" takes one more character and the
// match goes on from there. Every earlier "%" then needs no further try, since the later one can
// absorb whatever it would.
bool corrisponde(const Codici& valore, const Codici& modello)
{
    constexpr size_t nessuno = Codici::npos;
    size_t v = 0;
    size_t m = 0;
    size_t ultimoPercento = nessuno;
    size_t ripresa = 0;
    // Worked case: "abc" against "%c". The "%" sets ultimoPercento to 0; 'a' and then 'b' fail
    // against 'c', and each failure moves ripresa and v on by one; 'c' then matches, leaving m at
    // 2, which is the pattern's length.
    while (v < valore.size()) {
        if (m < modello.size() && modello[m] == U'%') {
            ultimoPercento = m++;
            ripresa = v;
        } else if (m < modello.size() && (modello[m] == U'_' || modello[m] == valore[v])) {
            ++m;
            ++v;
        } else if (ultimoPercento != nessuno) {
            // The "%" absorbs one more character, and the pattern restarts just after it.
            m = ultimoPercento + 1;
            v = ++ripresa;
        } else {
            return false;
        }
    }
    // Trailing "%" match nothing, so "ab" matches "ab%%".
    while (m < modello.size() && modello[m] == U'%')
        ++m;
    return m == modello.size();
}

Codici piegaValore(sqlite3_value* valore)
{
    const auto* testo = static_cast<const char16_t*>(sqlite3_value_text16(valore));
    const int byte = sqlite3_value_bytes16(valore);
    // The byte count is read after the UTF-16 conversion and halved into code units; a null
    // pointer yields an empty text.
    return testo ? piega(testo, size_t(byte) / 2) : Codici();
}

void simile(sqlite3_context* contesto, int, sqlite3_value** argomenti)
{
    if (sqlite3_value_type(argomenti[0]) == SQLITE_NULL || sqlite3_value_type(argomenti[1]) == SQLITE_NULL) {
        sqlite3_result_null(contesto);
        return;
    }
    // The pattern is the same on every row of a statement: folded once, kept by SQLite.
    const auto* modello = static_cast<const Codici*>(sqlite3_get_auxdata(contesto, 1));
    std::unique_ptr<Codici> nuovo;
    if (!modello) {
        nuovo = std::make_unique<Codici>(piegaValore(argomenti[1]));
        modello = nuovo.get();
    }
    // The result is set before ownership passes, since SQLite may free the auxdata as soon as it
    // is set.
    sqlite3_result_int(contesto, corrisponde(piegaValore(argomenti[0]), *modello) ? 1 : 0);
    if (nuovo)
        sqlite3_set_auxdata(contesto, 1, nuovo.release(), [](void* p) { delete static_cast<Codici*>(p); });
}

// SENZABIANCHI(testo): SenzaBianchi of the value read as text; NULL stays NULL.
void senzaBianchi(sqlite3_context* contesto, int, sqlite3_value** argomenti)
{
    if (sqlite3_value_type(argomenti[0]) == SQLITE_NULL) {
        sqlite3_result_null(contesto);
        return;
    }
    const auto* testo = static_cast<const char16_t*>(sqlite3_value_text16(argomenti[0]));
    if (!testo) {
        // A non-NULL value with no UTF-16 text means the conversion could not allocate.
        sqlite3_result_error_nomem(contesto);
        return;
    }
    const int byte = sqlite3_value_bytes16(argomenti[0]);
    const QString risultato = SenzaBianchi(QString::fromUtf16(testo, byte / 2));
    // SQLITE_TRANSIENT makes SQLite copy the text, because risultato dies on return.
    sqlite3_result_text16(contesto, risultato.utf16(), int(risultato.size()) * 2, SQLITE_TRANSIENT);
}
} // namespace

bool BiancoAgliEstremi(char32_t c)
{
    if (QChar::isSpace(c))
        return true;
    if (QChar::category(c) != QChar::Other_Format)
        return false;
    // Unicode's prepended concatenation marks: signs written before a number, which show.
    static constexpr char32_t segni[] = {0x0600, 0x0601, 0x0602, 0x0603, 0x0604, 0x0605, 0x06DD,
                                         0x070F, 0x0890, 0x0891, 0x08E2, 0x110BD, 0x110CD};
    const bool segno = std::find(std::begin(segni), std::end(segni), c) != std::end(segni);
    // U+E0020 to U+E007F are the tag characters.
    const bool etichetta = c >= 0xE0020 && c <= 0xE007F;
    return !segno && !etichetta;
}

QStringView SenzaAgliEstremi(QStringView testo, const std::function<bool(char32_t)>& togli)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine) {
        // An unpaired surrogate is judged as a single unit.
        const bool coppia = inizio + 1 < fine && testo[inizio].isHighSurrogate() && testo[inizio + 1].isLowSurrogate();
        const char32_t c = coppia ? QChar::surrogateToUcs4(testo[inizio], testo[inizio + 1]) : testo[inizio].unicode();
        if (!togli(c))
            break;
        inizio += coppia ? 2 : 1;
    }
    while (fine > inizio) {
        // The bound keeps fine - 2 at or after inizio, so a pair whose high half was already kept
        // at the start is not joined.
        const bool coppia = fine - 1 > inizio && testo[fine - 1].isLowSurrogate() && testo[fine - 2].isHighSurrogate();
        const char32_t c = coppia ? QChar::surrogateToUcs4(testo[fine - 2], testo[fine - 1]) : testo[fine - 1].unicode();
        if (!togli(c))
            break;
        fine -= coppia ? 2 : 1;
    }
    return testo.mid(inizio, fine - inizio);
}

QString SenzaBianchi(const QString& testo)
{
    const QStringView senza = SenzaAgliEstremi(testo, BiancoAgliEstremi);
    // When nothing was taken, the original string is returned without a copy.
    return senza.size() == testo.size() ? testo : senza.toString();
}

bool TestoSimile(const QString& valore, const QString& modello)
{
    return corrisponde(piega(valore), piega(modello));
}

bool RegistraFunzioniTesto(const QString& connectionName)
{
    sqlite3* sqlite = SQLiteHandle(connectionName);
    if (!sqlite)
        return false;
    // DETERMINISTIC declares that equal arguments give equal results. INNOCUOUS is added only
    // where the SQLite headers define it.
    int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
#ifdef SQLITE_INNOCUOUS
    flags |= SQLITE_INNOCUOUS;
#endif
    // With &&, SENZABIANCHI is not registered when SIMILE fails.
    return sqlite3_create_function_v2(sqlite, "SIMILE", 2, flags, nullptr, &simile, nullptr, nullptr, nullptr)
               == SQLITE_OK
           && sqlite3_create_function_v2(sqlite, "SENZABIANCHI", 1, flags, nullptr, &senzaBianchi, nullptr, nullptr,
                                         nullptr)
                  == SQLITE_OK;
}
