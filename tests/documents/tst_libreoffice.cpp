// The route through LibreOffice: Word and OpenDocument templates converted to RTF, and the
// generated documents read back by LibreOffice, the program our users open them with. A stand-in
// program checks the time limit, the failures and the event loop without LibreOffice.

#include "support/BaseTestEnv.h"
#include "support/LibreOfficeFixtures.h"

#include "TemplateFiles.h"
#include "base/documents/DocumentoRtf.h"
#include "base/documents/LibreOffice.h"
#include "base/documents/SegnapostiFattura.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <sys/resource.h>

namespace {
QString modelloStandard()
{
    return BaseTestEnv::testDataDir() + QStringLiteral("/../../data/modelli/Standard.doc");
}

// A document as LibreOffice reads it, as plain text.
QString comeTesto(const QByteArray& documento, const QString& estensione)
{
    QByteArray testo;
    const ErroreDocumento e = ConvertiConLibreOffice(documento, estensione, QStringLiteral("txt:Text (encoded):UTF8"), &testo);
    if (e != ErroreDocumento::Nessuno)
        return QStringLiteral("<conversion failed: %1>").arg(NumeroErrore(e));
    QString s = QString::fromUtf8(testo);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// The text of the template `modello`, opened from a file of its own (named modello.odt, whatever
// it holds) with "%Nome%" replaced by "Niccolò"; the error's number when it cannot be opened.
QString conNome(const QByteArray& modello)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("modello.odt"));
    BaseTestEnv::writeFile(percorso, modello);
    DocumentoRtf documento;
    if (!documento.Apri(percorso))
        return QStringLiteral("<error %1>").arg(NumeroErrore(documento.Errore()));
    documento.Sostituisci(QStringLiteral("%Nome%"), QStringLiteral("Niccolò"));
    return TestoVisibile(LeggiRtf(documento.Documento()));
}

// An invoice whose values hold what can go wrong in RTF: braces, backslashes, accents, the euro
// sign, a character beyond U+FFFF and a line break.
QList<std::pair<QString, QString>> valoriDiProva()
{
    const QHash<QString, QString> fattura = {
        {"Numero_Fattura", "12"}, {"Anno", "2006"}, {"Nome", "Niccolò"}, {"Cognome_Ragione_Sociale", "{Rossi} & Figli \\ S.p.A."},
        {"Indirizzo", "Via dell'Università 1"}, {"CAP", "00100"}, {"Provincia", "RM"}, {"Città", "Roma"},
        {"Codice_Fiscale", "RSSNCC70A01H501U"}, {"Partita_IVA", "01234567890"}, {"Prestazione1", "Progetto 𝄞"},
        {"Importo1", "€ 1.000,00"}, {"Prestazione2", "Direzione lavori"}, {"Importo2", "€ 250,50"},
        {"Percentuale_Rivalsa", "4"}, {"Importo_Rivalsa", "€ 50,02"}, {"Imponibile", "€ 1.300,52"},
        {"Aliquota_IVA", "20"}, {"Imposta_IVA", "€ 260,10"}, {"Spese", "Sì"}, {"Importo_Spese", "€ 30,00"},
        {"Articolo_Esenzione", "Art. 15"}, {"Totale_Fattura", "€ 1.590,62"}, {"Ritenuta", "Sì"},
        {"Percentuale_Ritenuta", "20"}, {"Ritenuta_Su", "100"}, {"Importo_Ritenuta", "€ 260,10"},
        {"Importo_Netto", "€ 1.330,52"}, {"Pagamento", "Banca X\r\nIBAN IT60 X054 2811 1010 0000 0123 456"},
    };
    const QHash<QString, QString> intestazione = {
        {"Nome_Azienda", "Studio Bianchi"}, {"Descrizione_Attività", "Architettura e città"},
        {"Indirizzo", "Piazza Garibaldi 3"}, {"Telefono", "02 123456"}, {"email", "studio@example.com"},
        {"Codice_Fiscale", "BNCLRA60B41F205X"}, {"Partita_IVA", "09876543210"},
    };
    return ValoriSegnapostiFattura([&](const QString& c) { return fattura.value(c); },
                                   [&](const QString& c) { return intestazione.value(c); }, QDate(2006, 3, 5),
                                   QStringLiteral("Cassa previdenza"));
}

// A stand-in that writes its arguments, a line each, to the file $BREVALTO_ARGOMENTI names, and
// `rtf` as the converted document.
QString sostitutoCheRegistra(const QString& cartella, const QByteArray& rtf)
{
    return SostitutoLibreOffice(cartella, "printf '%s\\n' \"$@\" > \"$BREVALTO_ARGOMENTI\"\n"
                                          "prev=''; out=''\n"
                                          "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; done\n"
                                          "printf '%s' '" + rtf + "' > \"$out/documento.rtf\"\n");
}

// The memory limit LibreOffice runs with, as /proc/<pid>/limits shows it with its blanks
// simplified: 1 GiB of data, or less where this test itself runs with less.
QByteArray limiteAtteso()
{
    rlimit proprio{};
    if (::getrlimit(RLIMIT_DATA, &proprio) != 0)
        return "getrlimit failed";
    const rlim_t gib = rlim_t(1) << 30;
    return "Max data size " + QByteArray::number(qulonglong(std::min(proprio.rlim_cur, gib))) + ' '
           + QByteArray::number(qulonglong(std::min(proprio.rlim_max, gib))) + " bytes";
}

} // namespace

class TestLibreOffice : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetLibreOfficeProgram({});
        SetLibreOfficeTimeout(0);
    }

    // Every value stands where its placeholder stood, as LibreOffice reads the document.
    void lettoreIndipendente()
    {
        RICHIEDI_LIBREOFFICE();
        SetLibreOfficeTimeout(BaseTestEnv::longestWaitMs());
        const auto valori = valoriDiProva();
        QTemporaryDir dir;
        const QString uscita = dir.filePath(QStringLiteral("Fattura 12 Città.doc"));
        DocumentoRtf documento;
        QVERIFY(documento.Apri(modelloStandard()));
        for (const auto& [segnaposto, valore] : valori)
            QVERIFY(documento.Sostituisci(segnaposto, valore));
        QVERIFY(documento.Salva(uscita));

        QString atteso = comeTesto(BaseTestEnv::readFile(modelloStandard()), QStringLiteral("rtf"));
        for (const QString& segnaposto : SegnapostiFattura())
            QVERIFY2(atteso.contains(segnaposto), qPrintable(atteso));
        for (const auto& [segnaposto, valore] : valori)
            atteso.replace(segnaposto, QString(valore).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(comeTesto(BaseTestEnv::readFile(uscita), QStringLiteral("rtf")), atteso);
    }

    // A template in Word 97, Word or OpenDocument format (flat XML too) is converted; the
    // document is RTF.
    void modelloConvertito_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("estensione");
        QTest::addColumn<int>("formato");
        QTest::newRow("Word 97 (.doc)") << "doc:MS Word 97" << "doc" << int(FormatoDocumento::Word97);
        QTest::newRow("Word (.docx)") << "docx:MS Word 2007 XML" << "docx" << int(FormatoDocumento::Docx);
        QTest::newRow("OpenDocument (.odt)") << "odt" << "odt" << int(FormatoDocumento::Odt);
        QTest::newRow("flat OpenDocument (.fodt)") << "fodt" << "fodt" << int(FormatoDocumento::Fodt);
    }

    void modelloConvertito()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, estensione);
        QFETCH(int, formato);
        RICHIEDI_LIBREOFFICE();
        SetLibreOfficeTimeout(BaseTestEnv::longestWaitMs());
        QByteArray convertito;
        QCOMPARE(ConvertiConLibreOffice(BaseTestEnv::readFile(modelloStandard()), QStringLiteral("rtf"), filtro, &convertito),
                 ErroreDocumento::Nessuno);
        QCOMPARE(int(RiconosciFormato(convertito)), formato);
        QTemporaryDir dir;
        // The kind is told by the content: the name says RTF.
        const QString modello = dir.filePath(QStringLiteral("modello.rtf"));
        BaseTestEnv::writeFile(modello, convertito);

        const auto valori = valoriDiProva();
        DocumentoRtf documento;
        QVERIFY(documento.Apri(modello));
        for (const auto& [segnaposto, valore] : valori)
            QVERIFY(documento.Sostituisci(segnaposto, valore));
        const QString uscita = dir.filePath(QStringLiteral("fattura.") + estensione);
        QVERIFY(documento.Salva(uscita));
        QCOMPARE(RiconosciFormato(BaseTestEnv::readFile(uscita)), FormatoDocumento::Rtf);

        const QString testo = TestoVisibile(LeggiRtf(BaseTestEnv::readFile(uscita)));
        for (const auto& [segnaposto, valore] : valori) {
            QVERIFY2(!testo.contains(segnaposto, Qt::CaseInsensitive), qPrintable(segnaposto));
            QVERIFY2(testo.contains(QString(valore).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))),
                     qPrintable(valore));
        }
    }

    // Templates zipped by other tools are converted: an OpenDocument text whose entries carry
    // the extra fields Info-ZIP writes, and one whose "mimetype" is compressed and comes last.
    void archivioDiAltriProgrammi_data()
    {
        using namespace templatefiles;
        QTest::addColumn<QByteArray>("modello");
        QList<ZipEntry> infoZip = odtEntries();
        for (ZipEntry& voce : infoZip) {
            voce.localExtra = infoZipLocalExtra();
            voce.centralExtra = infoZipCentralExtra();
        }
        QList<ZipEntry> compressoInFondo = odtEntries();
        compressoInFondo[0].compressed = true;
        compressoInFondo.move(0, compressoInFondo.size() - 1);
        QTest::newRow("odt by Info-ZIP") << zip(infoZip);
        QTest::newRow("odt, mimetype compressed and last") << zip(compressoInFondo);
    }

    void archivioDiAltriProgrammi()
    {
        QFETCH(QByteArray, modello);
        RICHIEDI_LIBREOFFICE();
        SetLibreOfficeTimeout(BaseTestEnv::longestWaitMs());
        const QString testo = conNome(modello);
        QVERIFY2(testo.contains(QStringLiteral("Niccolò")), qPrintable(testo));
    }

    // Templates LibreOffice itself writes from a flat text holding a logo, which the limits of a
    // template once refused: a BMP letterhead of 7.4 MB that LibreOffice stores compressed hundreds
    // of times, an SVG logo of 1.25 MB, and the flat text itself with the picture embedded in it.
    // Each is taken as its kind and filled.
    void logoDiLibreOffice_data()
    {
        QTest::addColumn<QByteArray>("logo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("formato");
        const QByteArray bmp = templatefiles::bmpLetterhead(2480, 1000);
        QTest::newRow("odt, BMP") << bmp << "odt" << int(FormatoDocumento::Odt);
        QTest::newRow("docx, BMP") << bmp << "docx:MS Word 2007 XML" << int(FormatoDocumento::Docx);
        QTest::newRow("fodt, BMP") << bmp << "fodt" << int(FormatoDocumento::Fodt);
        QTest::newRow("odt, SVG") << templatefiles::svgLogo(1'250'000) << "odt" << int(FormatoDocumento::Odt);
    }

    void logoDiLibreOffice()
    {
        QFETCH(QByteArray, logo);
        QFETCH(QString, filtro);
        QFETCH(int, formato);
        RICHIEDI_LIBREOFFICE();
        SetLibreOfficeTimeout(BaseTestEnv::longestWaitMs());
        QByteArray modello;
        QCOMPARE(ConvertiConLibreOffice(templatefiles::flatOdt(logo), QStringLiteral("fodt"), filtro, &modello),
                 ErroreDocumento::Nessuno);
        QCOMPARE(int(RiconosciFormato(modello)), formato);
        const QString testo = conNome(modello);
        QVERIFY2(testo.contains(QStringLiteral("Spett.le Niccolò")), qPrintable(testo));
    }

    // LibreOffice reads a template with the import filter of the kind its content shows; a Word
    // 6 or 95 document, whose two kinds have a filter each, as LibreOffice itself tells.
    void filtroDelContenuto_data()
    {
        using namespace templatefiles;
        QTest::addColumn<QByteArray>("modello");
        QTest::addColumn<QString>("filtro"); // empty: none named
        QList<ZipEntry> odt = odtEntries();
        odt[0].compressed = true;
        odt[0].localExtra = infoZipLocalExtra();
        QList<ZipEntry> docx = docxEntries();
        docx.move(0, 2);
        QTest::newRow("Word 97") << compoundFile("WordDocument", wordHeader(0xA5EC, 0x00C1, 4096)) << "MS Word 97";
        QTest::newRow("Word 6") << compoundFile("WordDocument", wordHeader(0xA5DC, 0x0065, 4096)) << "";
        QTest::newRow("Word 95") << compoundFile("WordDocument", wordHeader(0xA5DC, 0x0068, 600)) << "";
        QTest::newRow("odt, mimetype compressed") << zip(odt) << "writer8";
        QTest::newRow("docx, [Content_Types].xml last") << zip(docx) << "MS Word 2007 XML";
    }

    void filtroDelContenuto()
    {
        QFETCH(QByteArray, modello);
        QFETCH(QString, filtro);
        QTemporaryDir dir;
        const QString registro = dir.filePath(QStringLiteral("argomenti"));
        qputenv("BREVALTO_ARGOMENTI", registro.toUtf8());
        const auto ripristina = qScopeGuard([] { qunsetenv("BREVALTO_ARGOMENTI"); });
        SetLibreOfficeProgram(sostitutoCheRegistra(dir.path(), "{\\rtf1 %Nome%}"));
        const QString percorso = dir.filePath(QStringLiteral("modello"));
        BaseTestEnv::writeFile(percorso, modello);
        DocumentoRtf documento;
        QVERIFY2(documento.Apri(percorso), qPrintable(QString::number(NumeroErrore(documento.Errore()))));
        const QStringList argomenti = QString::fromUtf8(BaseTestEnv::readFile(registro)).split(QLatin1Char('\n'));
        const QStringList filtri = argomenti.filter(QRegularExpression(QStringLiteral("^--infilter=")));
        QCOMPARE(filtri, filtro.isEmpty() ? QStringList() : QStringList{QStringLiteral("--infilter=") + filtro});
    }

    // A file that is not a good one of the kind it is given as fails, as the word processor
    // refuses it, rather than being read as plain text and converted: a Word 97 file of random
    // data, and a good document of another kind.
    void documentoDiAltroTipo_data()
    {
        QTest::addColumn<QString>("estensione"); // the kind it is given as
        // "random": a damaged Word 97 file; "rtf": the standard template as it is; otherwise the
        // output filter the standard template is converted with
        QTest::addColumn<QString>("contenuto");
        QTest::newRow("Word 97 of random data") << "doc" << "random";
        QTest::newRow("Word 97 holding a Word document") << "doc" << "docx:MS Word 2007 XML";
        QTest::newRow("Word holding an OpenDocument text") << "docx" << "odt";
        QTest::newRow("OpenDocument holding a Word document") << "odt" << "docx:MS Word 2007 XML";
        QTest::newRow("flat OpenDocument holding RTF") << "fodt" << "rtf";
    }

    void documentoDiAltroTipo()
    {
        QFETCH(QString, estensione);
        QFETCH(QString, contenuto);
        RICHIEDI_LIBREOFFICE();
        SetLibreOfficeTimeout(BaseTestEnv::longestWaitMs());
        QByteArray documento = BaseTestEnv::readFile(modelloStandard());
        if (contenuto == QLatin1String("random"))
            documento = Word97Danneggiato();
        else if (contenuto != QLatin1String("rtf"))
            QCOMPARE(ConvertiConLibreOffice(BaseTestEnv::readFile(modelloStandard()), QStringLiteral("rtf"), contenuto,
                                            &documento),
                     ErroreDocumento::Nessuno);
        QByteArray rtf;
        QCOMPARE(ConvertiConLibreOffice(documento, estensione, QStringLiteral("rtf"), &rtf),
                 ErroreDocumento::ConversioneNonRiuscita);
        QVERIFY(rtf.isEmpty());
    }

    // The stand-in writes what LibreOffice would: the converted file under the input's name in
    // the output folder. The arguments keep LibreOffice headless, on a profile of its own.
    void argomenti()
    {
        // The program's name, with its blank, names the temporary folder.
        const QString nome = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Brevalto 4"));
        const auto ripristina = qScopeGuard([&] { QCoreApplication::setApplicationName(nome); });
        QTemporaryDir dir;
        const QString registro = dir.filePath(QStringLiteral("argomenti"));
        qputenv("BREVALTO_ARGOMENTI", registro.toUtf8());
        SetLibreOfficeProgram(sostitutoCheRegistra(dir.path(), "{\\rtf1 Convertito: %Nome%}"));
        const QString modello = dir.filePath(QStringLiteral("-modello con spazi.doc"));
        BaseTestEnv::writeFile(modello, templatefiles::word97File());
        DocumentoRtf documento;
        QVERIFY(documento.Apri(modello));
        QVERIFY(documento.Sostituisci(QStringLiteral("%nome%"), QStringLiteral("ACME")));
        QCOMPARE(documento.Documento(), QByteArray("{\\rtf1 Convertito: ACME}"));

        const QStringList argomenti = QString::fromUtf8(BaseTestEnv::readFile(registro)).split(QLatin1Char('\n'));
        QVERIFY2(argomenti.size() > 10, qPrintable(argomenti.join(' ')));
        const QString profilo = argomenti.at(0);
        QVERIFY(profilo.startsWith(QStringLiteral("-env:UserInstallation=file:///")));
        const QString indirizzo = profilo.section(QLatin1Char('='), 1);
        QVERIFY2(!indirizzo.contains(QLatin1Char(' ')), qPrintable(indirizzo));
        const QUrl url(indirizzo, QUrl::StrictMode);
        QVERIFY(url.isValid());
        QVERIFY2(url.toLocalFile().contains(QStringLiteral("/Brevalto 4-")), qPrintable(url.toLocalFile()));
        QVERIFY(argomenti.contains(QStringLiteral("--headless")));
        const qsizetype formato = argomenti.indexOf(QStringLiteral("--convert-to"));
        QVERIFY(formato > 0);
        QCOMPARE(argomenti.at(formato + 1), QStringLiteral("rtf"));
        const QString sorgente = argomenti.at(argomenti.size() - 2);
        QVERIFY(sorgente.endsWith(QStringLiteral("/documento.doc")));
        // The temporary folder is gone.
        QVERIFY(!QFile::exists(sorgente));
        qunsetenv("BREVALTO_ARGOMENTI");
    }

    void fallimenti_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("errore");
        QTest::newRow("ends without a file") << QByteArray("exit 0\n") << 1006;
        QTest::newRow("fails") << QByteArray("exit 1\n") << 1006;
        QTest::newRow("writes something that is not RTF")
            << QByteArray("prev=''; out=''\n"
                          "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; done\n"
                          "echo 'not rtf' > \"$out/documento.rtf\"\n")
            << 1006;
    }

    void fallimenti()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(int, errore);
        QTemporaryDir dir;
        SetLibreOfficeProgram(SostitutoLibreOffice(dir.path(), corpo));
        const QString modello = dir.filePath(QStringLiteral("modello.odt"));
        BaseTestEnv::writeFile(modello, templatefiles::zip(templatefiles::odtEntries()));
        DocumentoRtf documento;
        QVERIFY(!documento.Apri(modello));
        QCOMPARE(NumeroErrore(documento.Errore()), errore);
    }

    void assente()
    {
        SetLibreOfficeProgram(QStringLiteral("/nonexistent/soffice"));
        QTemporaryDir dir;
        const QString modello = dir.filePath(QStringLiteral("modello.doc"));
        BaseTestEnv::writeFile(modello, templatefiles::word97File());
        DocumentoRtf documento;
        QVERIFY(!documento.Apri(modello));
        QCOMPARE(documento.Errore(), ErroreDocumento::LibreOfficeAssente);
        QVERIFY(DescrizioneErrore(documento.Errore()).contains(QStringLiteral("LibreOffice")));
    }

    // Past its time the conversion is stopped with every process it started, and what LibreOffice
    // wrote into its temporary folder goes with the conversion's folder: the system's temporary
    // folder is left as it was. Meanwhile the event loop ran (timers fired: a wait window stays
    // painted).
    void tempoScaduto()
    {
        QTemporaryDir dir;
        const OwnSystemTemporaryFolder sistema;
        const QString pids = dir.filePath(QStringLiteral("pid"));
        SetLibreOfficeProgram(SostitutoCheDorme(dir.path(), pids, 30));
        SetLibreOfficeTimeout(700);
        int battiti = 0;
        QTimer battito;
        connect(&battito, &QTimer::timeout, this, [&battiti] { ++battiti; });
        battito.start(20);

        QElapsedTimer tempo;
        tempo.start();
        QByteArray rtf;
        QCOMPARE(ConvertiConLibreOffice("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", QStringLiteral("doc"), QStringLiteral("rtf"), &rtf),
                 ErroreDocumento::ConversioneScaduta);
        QVERIFY(tempo.elapsed() < 20'000);
        QVERIFY2(battiti >= 5, qPrintable(QString::number(battiti)));
        const QList<qint64> processi = ProcessiSostituto(pids);
        QCOMPARE(processi.size(), 2);
        for (const qint64 pid : processi)
            QTRY_VERIFY2(!ProcessRunsAndIsNotZombie(pid), qPrintable(QString::number(pid)));
        QCOMPARE(sistema.contents(), QStringList());
    }

    // LibreOffice's memory is capped for its run, in every process it starts: a stand-in whose
    // child asks for more than 1 GiB of memory (and touches one page of it) fails, and the
    // conversion with it; the child saw the limit.
    void memoriaLimitata()
    {
        QTemporaryDir dir;
        const QString limiti = dir.filePath(QStringLiteral("limiti"));
        SetLibreOfficeProgram(SostitutoLibreOffice(
            dir.path(), "grep '^Max data size' /proc/self/limits > '" + QFile::encodeName(limiti) + "'\n"
                        "dd if=/dev/zero of=/dev/null bs=1536M count=1 iflag=count_bytes 2>/dev/null || exit 1\n"
                        "prev=''; out=''\n"
                        "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; done\n"
                        "printf '%s' '{\\rtf1 %Nome%}' > \"$out/documento.rtf\"\n"));
        QByteArray rtf;
        QCOMPARE(ConvertiConLibreOffice("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", QStringLiteral("doc"), QStringLiteral("rtf"), &rtf),
                 ErroreDocumento::ConversioneNonRiuscita);
        QVERIFY(rtf.isEmpty());
        QCOMPARE(BaseTestEnv::readFile(limiti).simplified(), limiteAtteso());
    }

    // LibreOffice itself, stopped while it converts a long template: its temporary folder was in
    // the conversion's folder and went with it, the socket it listened on (in /tmp, whatever
    // TMPDIR says) is gone too, and it ran, with every process of it, within the memory limit.
    void libreOfficeNelLimiteENellaCartella()
    {
        RICHIEDI_LIBREOFFICE();
        SetLibreOfficeTimeout(BaseTestEnv::longestWaitMs());
        // The program's name, with its blank, names the conversion's folder and so the socket.
        const QString nomeProgramma = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Brevalto 4"));
        const auto ripristina = qScopeGuard([&] { QCoreApplication::setApplicationName(nomeProgramma); });
        const OwnSystemTemporaryFolder sistema;
        QList<templatefiles::ZipEntry> voci = templatefiles::odtEntries();
        voci[1].data.replace("<text:p>%Nome%</text:p>",
                             QByteArray("<text:p>%Nome% abita in via Roma 1, 00100 Roma.</text:p>").repeated(200'000));
        const QByteArray modello = templatefiles::zip(voci);

        QStringList temporanei;
        QStringList prese; // the sockets LibreOffice listens on
        QHash<QString, QByteArray> limiti; // process name and process number: its limit line
        const QString dentro = QDir(sistema.path()).canonicalPath() + QLatin1Char('/');
        QTimer osserva;
        connect(&osserva, &QTimer::timeout, this, [&] {
            temporanei.clear();
            QDirIterator cerca(sistema.path(), {QStringLiteral("lu*.tmp")}, QDir::Dirs | QDir::Hidden,
                               QDirIterator::Subdirectories);
            while (cerca.hasNext())
                temporanei << QDir(sistema.path()).relativeFilePath(cerca.next());
            QStringList processi;
            for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid)).startsWith(dentro))
                    processi << pid;
            }
            prese = UnixSocketsOf(processi);
            if (temporanei.isEmpty() || prese.isEmpty())
                return;
            osserva.stop();
            for (const QString& pid : processi) {
                const QString nome = QString::fromUtf8(BaseTestEnv::readFile("/proc/" + pid + "/comm").trimmed());
                for (const QByteArray& riga : BaseTestEnv::readFile("/proc/" + pid + "/limits").split('\n')) {
                    if (riga.startsWith("Max data size"))
                        limiti.insert(nome + QLatin1Char(' ') + pid, riga.simplified());
                }
            }
            InterrompiConversione();
        });
        osserva.start(20);
        QByteArray rtf;
        QCOMPARE(ConvertiConLibreOffice(modello, QStringLiteral("odt"), QStringLiteral("rtf"), &rtf),
                 ErroreDocumento::ConversioneNonRiuscita);
        QVERIFY2(!temporanei.isEmpty(), "LibreOffice made no temporary folder");
        for (const QString& cartella : temporanei)
            QVERIFY2(cartella.contains(QStringLiteral("-conversione-")), qPrintable(temporanei.join(' ')));
        QCOMPARE(sistema.contents(), QStringList());
        for (const QString& presa : prese)
            QVERIFY2(!QFileInfo::exists(presa), qPrintable(presa));

        QVERIFY2(!limiti.keys().filter(QRegularExpression(QStringLiteral("^soffice\\.bin "))).isEmpty(),
                 qPrintable(limiti.keys().join(' ')));
        for (auto limite = limiti.cbegin(); limite != limiti.cend(); ++limite)
            QVERIFY2(limite.value() == limiteAtteso(), qPrintable(limite.key() + ": " + limite.value()));
    }
};

BREVALTO_BASE_TEST_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
