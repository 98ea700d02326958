/*
 * Checks that the letterhead read from table DatiIntestazione is empty on an empty table and
 * otherwise equals the row inserted first. init gives each test a new environment with its
 * database open, and cleanup drops it, so rows never carry over between tests.
 */
#include "support/BaseTestEnv.h"

#include "base/documents/ArchivioIntestazione.h"
#include "base/platform/Database.h"

#include <QCoreApplication>

// The letterhead as data (Intestazione) and its reading, without windows.
class TestArchivioIntestazione : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseTestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<BaseTestEnv>();
        env->openDatabase();
    }

    void cleanup() { env.reset(); }

    void theLetterheadIsTheFirstRow()
    {
        // With no row stored yet, Leggi gives an empty optional.
        QVERIFY(!ArchivioIntestazione::Leggi());
        Intestazione prima;
        prima.imposta("Nome_Azienda", "Studio Verdi");
        prima.imposta("Descrizione_Attività", "Consulenza");
        prima.imposta("Banca", "Banca dell'Adriatico");
        cnDatabase.execute(InsertStatement("DatiIntestazione", Intestazione::DatiIntestazione().colonne),
                           prima.valori());
        // A second row, inserted later, must not be the one read back.
        cnDatabase.execute("INSERT INTO DatiIntestazione (Nome_Azienda) VALUES ('Seconda')");

        const std::optional<Intestazione> letta = ArchivioIntestazione::Leggi();
        QVERIFY(letta);
        for (const QString& c : Intestazione::DatiIntestazione().colonne)
            QCOMPARE(letta->valore(c), prima.valore(c));
        // Twelve columns and no key column; valori holds one value for each column.
        QCOMPARE(Intestazione::DatiIntestazione().colonne.size(), 12);
        QVERIFY(Intestazione::DatiIntestazione().chiave.isEmpty());
        QCOMPARE(prima.valori().size(), 12);
    }
};

BREVALTO_BASE_TEST_MAIN(TestArchivioIntestazione)
#include "tst_archiviointestazione.moc"
