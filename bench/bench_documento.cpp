// An invoice document from a template of 200 KB with a logo picture and the 45 placeholders
// (the shipped template with a logo added): opening it, the 45 replacements and the save. Beside
// it, when LibreOffice is installed, one conversion of the same template saved as Word 97, the
// route a .doc template takes. Prints each median against its target and exits with 1 when one
// is missed.

#include "BenchData.h"

#include "base/documents/DocumentoRtf.h"
#include "base/documents/LibreOffice.h"
#include "base/documents/SegnapostiFattura.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// An odd count, so the median is one real run.
constexpr int Runs = 201;
// The median of three conversions is the second slowest.
constexpr int LibreOfficeRuns = 3;
constexpr double DocumentTargetMs = 20.0;
// The timed LibreOffice conversion must take at least 200 times as long as the whole document
// step.
constexpr double RatioTarget = 200.0;
// 200 KB is 204800 bytes, the least size at which the logo loop stops.
constexpr qsizetype TemplateBytes = 200 * 1024;

// The shipped template with a logo at the top, a picture of random pixels stored as a word
// processor stores it (PNG in hex), as large as makes the template 200 KB.
QByteArray modelloConLogo()
{
    QFile f(QStringLiteral(BREVALTO_SOURCE_DIR "/data/modelli/Standard.doc"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray standard = f.readAll();
    // The picture goes right after the first line break that follows "\sectd", so it starts a line
    // of its own.
    const qsizetype dove = standard.indexOf('\n', standard.indexOf("\\sectd")) + 1;
    QRandomGenerator rng(42);
    // Adds two rows per try until the template reaches its size; random pixels barely compress, so
    // each try grows the PNG.
    for (int altezza = 100;; altezza += 2) {
        QImage logo(200, altezza, QImage::Format_RGB888);
        for (int y = 0; y < altezza; ++y) {
            uchar* riga = logo.scanLine(y);
            for (int x = 0; x < 200 * 3; ++x)
                riga[x] = uchar(rng.bounded(256));
        }
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        logo.save(&png, "PNG");
        QByteArray esadecimale = png.data().toHex();
        // Breaks the hex into lines of 128 from the end backwards, so earlier positions stay
        // valid: 300 characters get breaks at 256, then 128.
        for (qsizetype riga = esadecimale.size() - esadecimale.size() % 128; riga > 0; riga -= 128)
            esadecimale.insert(riga, "\r\n");
        QByteArray modello = standard;
        // 3000 twips over 200 pixels is 15 twips a pixel, so the height goal is the height times
        // 15 and the aspect is kept.
        modello.insert(dove, "{\\*\\shppict{\\pict\\pngblip\\picw200\\pich" + QByteArray::number(altezza)
                                 + "\\picwgoal3000\\pichgoal" + QByteArray::number(altezza * 15) + "\r\n" + esadecimale
                                 + "}}\\par\r\n");
        if (modello.size() >= TemplateBytes)
            return modello;
    }
}

QList<std::pair<QString, QString>> valori()
{
    // Each value holds an accented letter, a euro sign and braces, which RTF must encode or
    // escape.
    const auto colonna = [](const QString& nome) { return QStringLiteral("%1 con àccenti € {}").arg(nome); };
    return ValoriSegnapostiFattura(colonna, colonna, QDate(2006, 3, 5), QStringLiteral("Rivalsa"));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString modello = QDir(dir.path()).filePath(QStringLiteral("modello.doc"));
    const QString uscita = QDir(dir.path()).filePath(QStringLiteral("fattura.doc"));
    const QByteArray rtf = modelloConLogo();
    {
        QFile f(modello);
        // An empty template means Standard.doc could not be read.
        if (rtf.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size()) {
            std::fprintf(stderr, "cannot write the template\n");
            return 2;
        }
    }
    const auto v = valori();
    std::printf("Template of %lld bytes, %lld placeholders\n", static_cast<long long>(rtf.size()),
                static_cast<long long>(v.size()));

    bool ok = true;
    bool riuscito = true;
    // A new document in each run; &= keeps every call running and records a failure from any run.
    const double documentoMs = MedianMs(Runs, [&] {
        DocumentoRtf documento;
        riuscito &= documento.Apri(modello);
        for (const auto& [segnaposto, valore] : v)
            riuscito &= documento.Sostituisci(segnaposto, valore);
        riuscito &= documento.Salva(uscita);
    });
    ok &= Report("a document: open, 45 replacements, save", documentoMs, DocumentTargetMs);
    {
        QFile f(uscita);
        f.open(QIODevice::ReadOnly);
        // The saved file is read back, and its visible text must hold no placeholder.
        const QString testo = TestoVisibile(LeggiRtf(f.readAll()));
        for (const QString& segnaposto : SegnapostiFattura())
            riuscito &= !testo.contains(segnaposto);
    }
    // Exit code 2 tells a failed document apart from a missed target, which gives 1.
    if (!riuscito) {
        std::fprintf(stderr, "the document was not made\n");
        return 2;
    }

    if (ProgrammaLibreOffice().isEmpty()) {
        std::printf("LibreOffice is not installed: its conversion is not timed\n");
        return ok ? 0 : 1;
    }
    QByteArray word97;
    // An untimed conversion makes the Word 97 input; the timed loop converts it back to RTF.
    if (ConvertiConLibreOffice(rtf, QStringLiteral("rtf"), QStringLiteral("doc:MS Word 97"), &word97)
        != ErroreDocumento::Nessuno) {
        std::fprintf(stderr, "LibreOffice could not make the Word 97 template\n");
        return 2;
    }
    QByteArray convertito;
    const double libreOfficeMs = MedianMs(LibreOfficeRuns, [&] {
        riuscito &= ConvertiConLibreOffice(word97, QStringLiteral("doc"), QStringLiteral("rtf"), &convertito)
                    == ErroreDocumento::Nessuno;
    });
    if (!riuscito) {
        std::fprintf(stderr, "LibreOffice could not convert the Word 97 template\n");
        return 2;
    }
    // For example, 2000 ms against 10 ms gives 200, which just meets the target.
    const double rapporto = libreOfficeMs / documentoMs;
    std::printf("%-44s median %9.1f ms\n", "one LibreOffice conversion (.doc to RTF)", libreOfficeMs);
    std::printf("%-44s ratio  %9.0f      target %7.0f      %s\n", "LibreOffice conversion / document", rapporto,
                RatioTarget, rapporto >= RatioTarget ? "ok" : "MISSED");
    ok &= rapporto >= RatioTarget;
    return ok ? 0 : 1;
}
