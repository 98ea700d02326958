// The fonts the windows are drawn in: each family they were designed with, and the default of the
// controls that name none, is a font the program installs with, whatever else the machine has
// (fontconfig gives a chancery italic for "Comic Sans MS" where ghostscript's fonts are, and the
// first font it finds where no rule names one).

#include "support/TestEnv.h"

#include "platform/Caratteri.h"
#include "platform/FormUtil.h"

#include <QApplication>
#include <QFontInfo>
#include <QScopeGuard>

class TestCaratteri : public QObject {
    Q_OBJECT

private slots:
    void famigliaProgettata_data()
    {
        QTest::addColumn<QString>("progettata");
        QTest::addColumn<double>("punti");
        QTest::addColumn<bool>("grassetto");
        QTest::addColumn<QString>("disegnata");
        QTest::newRow("Arial") << "Arial" << 8.25 << false << "Liberation Sans";
        QTest::newRow("Arial bold") << "Arial" << 9.75 << true << "Liberation Sans";
        QTest::newRow("Tahoma") << "Tahoma" << 8.25 << false << "DejaVu Sans Condensed";
        QTest::newRow("Tahoma bold") << "Tahoma" << 8.25 << true << "DejaVu Sans Condensed";
        QTest::newRow("Verdana") << "Verdana" << 8.25 << false << "DejaVu Sans";
        QTest::newRow("Verdana bold") << "Verdana" << 9.75 << true << "DejaVu Sans";
        QTest::newRow("Comic Sans MS bold") << "Comic Sans MS" << 9.75 << true << "Comic Neue";
        QTest::newRow("Comic Sans MS, large") << "Comic Sans MS" << 14.25 << true << "Comic Neue";
        QTest::newRow("a family in another case") << "tahoma" << 8.25 << false << "DejaVu Sans Condensed";
        QTest::newRow("the arrows' font, installed") << "DejaVu Sans" << 14.25 << false << "DejaVu Sans";
    }

    // The face drawn, as the machine resolves it, in the weight asked for.
    void famigliaProgettata()
    {
        QFETCH(QString, progettata);
        QFETCH(double, punti);
        QFETCH(bool, grassetto);
        QFETCH(QString, disegnata);
        const QFontInfo info(FontPunti(progettata, punti, grassetto));
        QCOMPARE(info.family(), disegnata);
        QCOMPARE(info.bold(), grassetto);
    }

    // What names no font is drawn in DejaVu Sans, in the size the desktop gives.
    void carattereSenzaNome()
    {
        const QFont prima = QApplication::font();
        const auto ripristina = qScopeGuard([&] { QApplication::setFont(prima); });
        QFont desktop(QStringLiteral("Liberation Serif"));
        desktop.setPointSizeF(11);
        QApplication::setFont(desktop);

        ImpostaCarattereApplicazione();
        const QWidget controllo;
        QCOMPARE(QFontInfo(controllo.font()).family(), QString("DejaVu Sans"));
        QCOMPARE(controllo.font().pointSizeF(), 11.0);
    }
};

BREVALTO_TEST_MAIN(TestCaratteri)
#include "tst_caratteri.moc"
