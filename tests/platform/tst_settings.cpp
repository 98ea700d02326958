/*
 * Exercises how window holders are saved to and loaded from the settings store. The startup,
 * backup and update loaders fill the shared Holders() widgets, and a stored wording is replaced by
 * its default only where it matches exactly. Loading a text or a check box runs that widget's
 * change handling. Entries are found by holder object name with case ignored, and values are kept
 * as text unchanged. A save the store refuses must answer false and leave the file and its folder
 * as they were. Each test function runs in a new TestEnv made in init and dropped in cleanup,
 * whose folder the default paths are built from.
 */
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"
#include "support/UnprivilegedUser.h"

#include "base/platform/AppInfo.h"
#include "base/platform/Settings.h"
#include "platform/ControlSettings.h"
#include "platform/SettingsHolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>

class TestSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void emptyStoreGivesEveryDefault()
    {
        // All three loaders run before any holder is read; with nothing stored, each holder below
        // gets its default.
        CaricaImpostazioniAvvio();
        CaricaImpostazioniBackup();
        CaricaImpostazioniAggiornamento();
        SettingsHolders& h = Holders();
        const QString folder = env->folder();
        QCOMPARE(h.txtDatabaseRoute->text(), folder + "/brevalto.mdb");
        QCOMPARE(h.txtDestinazioneBackup->text(), folder + "/brevalto.bak");
        QCOMPARE(h.txtModelloReport->text(), QString("1"));
        QCOMPARE(h.txtContatoreAccessi->text(), QString("1"));
        QCOMPARE(h.txtProfessione->text(), QString("Rivalsa"));
        for (QLineEdit* empty : {h.txt_IVA_default, h.txt_Ritenuta_default, h.txt_RitenutaSu_default,
                                 h.txt_RIVALSA_default, h.txtPercorsoLogo})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName()));
        QCOMPARE(h.txtDataUltimoAggiornamento->text(), QString("01/01/2005"));
        QCOMPARE(h.txtGiorniTraCuiAvvisare->text(), QString("0"));
        QVERIFY(!h.CheckBoxBackup->isChecked());
        QVERIFY(!h.CheckEscludiRivalsaImponibile->isChecked());

        // Holders of other windows: a text reads "False", a check box keeps its state.
        QLineEdit text1;
        // Text1 and Check1 have no stored entry and no default of their own.
        text1.setObjectName("Text1");
        GetTextSetting(AppName, &text1);
        QCOMPARE(text1.text(), QString("False"));
        QCheckBox check1;
        check1.setObjectName("Check1");
        GetValueSetting(AppName, &check1);
        QVERIFY(!check1.isChecked());
    }

    // A default replaces only the wordings listed for each holder, compared exactly: the database
    // path takes its default for Falso, falso or empty but keeps FALSO and " False", the
    // professional wording only for Falso, and the VAT default never.
    void storedWordingsAreReplacedExactly_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded"); // "*" = the default database path
        QTest::newRow("path Falso") << "txtDatabaseRoute" << "Falso" << "*";
        QTest::newRow("path falso") << "txtDatabaseRoute" << "falso" << "*";
        QTest::newRow("path empty") << "txtDatabaseRoute" << "" << "*";
        QTest::newRow("path FALSO kept") << "txtDatabaseRoute" << "FALSO" << "FALSO";
        QTest::newRow("path with blank kept") << "txtDatabaseRoute" << " False" << " False";
        QTest::newRow("layout falso") << "txtModelloReport" << "falso" << "1";
        QTest::newRow("layout 2 kept") << "txtModelloReport" << "2" << "2";
        QTest::newRow("counter false") << "txtContatoreAccessi" << "false" << "1";
        QTest::newRow("counter kept") << "txtContatoreAccessi" << " 7" << " 7";
        QTest::newRow("wording Falso") << "txtProfessione" << "Falso" << "Rivalsa";
        QTest::newRow("wording falso kept") << "txtProfessione" << "falso" << "falso";
        QTest::newRow("VAT false kept") << "txt_IVA_default" << "false" << "false";
        QTest::newRow("VAT stored") << "txt_IVA_default" << "20" << "20";
    }

    void storedWordingsAreReplacedExactly()
    {
        QFETCH(QString, holder);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        SaveSetting(AppName, holder, "text", stored);
        CaricaImpostazioniAvvio();
        auto* box = Holders().findChild<QLineEdit*>(holder);
        QVERIFY(box);
        // "*" is resolved here because the default path depends on the per-test folder.
        QCOMPARE(box->text(), loaded == "*" ? env->folder() + "/brevalto.mdb" : loaded);
    }

    // Stored 1, 0 and 2 set checked, unchecked and partly checked; any other text, -1 and 3
    // included, leaves the box as it was, which is why each row sets a state before loading.
    void checkBoxStates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("after"); // Qt::CheckState
        QTest::newRow("1 ticks") << "1" << false << int(Qt::Checked);
        QTest::newRow("0 unticks") << "0" << true << int(Qt::Unchecked);
        QTest::newRow("2 greys") << "2" << false << int(Qt::PartiallyChecked);
        QTest::newRow("False keeps ticked") << "False" << true << int(Qt::Checked);
        QTest::newRow("False keeps unticked") << "False" << false << int(Qt::Unchecked);
        QTest::newRow("letters keep ticked") << "abc" << true << int(Qt::Checked);
        QTest::newRow("3 keeps unticked") << "3" << false << int(Qt::Unchecked);
        QTest::newRow("-1 keeps ticked") << "-1" << true << int(Qt::Checked);
    }

    void checkBoxStates()
    {
        QFETCH(QString, stored);
        QFETCH(bool, before);
        QFETCH(int, after);
        // Check boxes are stored under the key value, texts under text.
        SaveSetting(AppName, "CheckBoxBackup", "value", stored);
        QCheckBox* box = Holders().CheckBoxBackup;
        box->setChecked(before);
        GetValueSetting(AppName, box);
        QCOMPARE(int(box->checkState()), after);
    }

    void checkBoxRoundTripAndClickHandling()
    {
        QCheckBox* box = Holders().CheckEscludiRivalsaImponibile;
        // Ticked, the box is stored as 1.
        box->setChecked(true);
        SaveValueSetting(AppName, box);
        QCOMPARE(GetSetting(AppName, "CheckEscludiRivalsaImponibile", "value"), QString("1"));
        // Unticked before loading, so the load is a real change and the spy counts exactly one
        // toggle.
        box->setChecked(false);
        QSignalSpy toggled(box, &QCheckBox::toggled);
        GetValueSetting(AppName, box);
        QVERIFY(box->isChecked());
        QCOMPARE(toggled.count(), 1); // loading runs the box's click handling
    }

    void loadingATextRunsItsChangeHandling()
    {
        // The path differs from the holder's default, so loading changes the text and fires
        // textChanged once.
        SaveSetting(AppName, "txtDatabaseRoute", "text", "/tmp/altro.mdb");
        QSignalSpy changed(Holders().txtDatabaseRoute, &QLineEdit::textChanged);
        GetTextSetting(AppName, Holders().txtDatabaseRoute);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Holders().txtDatabaseRoute->text(), QString("/tmp/altro.mdb"));
    }

    void sectionsIgnoreCase()
    {
        // The database tools window's box and the main window's holder differ only in case and
        // share one entry.
        QLineEdit toolsBox;
        // Saved under the capitalised name and read by the lower-case holder, then the reverse.
        toolsBox.setObjectName("TxtDestinazioneBackup");
        toolsBox.setText("/backup/copia.bak");
        SaveTextSetting(AppName, &toolsBox);
        CaricaImpostazioniBackup();
        QCOMPARE(Holders().txtDestinazioneBackup->text(), QString("/backup/copia.bak"));
        Holders().txtDestinazioneBackup->setText("/altro/copia.bak");
        SaveTextSetting(AppName, Holders().txtDestinazioneBackup);
        GetTextSetting(AppName, &toolsBox);
        QCOMPARE(toolsBox.text(), QString("/altro/copia.bak"));
    }

    void valuesAreStoredAsTextUnchanged()
    {
        // Backslashes, an apostrophe, a semicolon, an equals sign, brackets and a percent sign,
        // characters a key=value text file could take as syntax, must survive the exit save and
        // the startup load as written.
        const QString odd = "C:\\vecchio percorso\\l'archivio; = [x] % 100";
        Holders().txtPercorsoLogo->setText(odd);
        SalvaImpostazioniUscita();
        Holders().txtPercorsoLogo->clear();
        // Clearing first shows the loaded text comes from the store, not from the widget.
        CaricaImpostazioniAvvio();
        QCOMPARE(Holders().txtPercorsoLogo->text(), odd);
    }

    // A store that does not take a value: its file read-only, its folder read-only, or its
    // folder on a full disk. The save answers false; the file stays as it was, every other
    // setting in it, with nothing left beside it; the settings stored still read; and once the
    // store can be written the value is saved.
    void aValueTheStoreDoesNotTakeIsNotReportedSaved_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the file read-only") << "file";
        QTest::newRow("the folder read-only") << "folder";
        QTest::newRow("a full disk") << "disk";
    }

    void aValueTheStoreDoesNotTakeIsNotReportedSaved()
    {
        QFETCH(QString, refusal);
        // Eight sections of 40 repeated letters give the file content to keep; Sezione3 holds
        // forty d characters, read back later to show the old settings still read.
        for (int i = 0; i < 8; ++i)
            QVERIFY(SaveSetting(AppName, QStringLiteral("Sezione%1").arg(i), "text", QString(40, QChar('a' + i))));
        const QString file = SettingsFilePath();
        const QString folder = QFileInfo(file).absolutePath();
        // Snapshots of the file bytes and of every file in its folder, hidden ones included, so a
        // partly written file or a stray file beside it shows up.
        const QByteArray before = TestEnv::readFile(file);
        const QStringList beside = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // Gives the owner write access back to the folder and the file; the scope guard runs it on
        // every exit, a failed QVERIFY included, so no path stays read-only after the test.
        const auto writable = [&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther);
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        };
        const auto restore = qScopeGuard(writable);

        bool saved = true;
        QString other;
        if (refusal == QLatin1String("disk")) {
            // The limit is given the file's present size, so a save that makes the file any larger
            // cannot be written.
            FileSizeLimit disk(before.size());
            saved = SaveSetting(AppName, "txtDestinazioneBackup", "text", "/backup/copia.bak");
            other = GetSetting(AppName, "Sezione3", "text");
        } else {
            // All includes write for others so that, under the unprivileged user, only the one
            // path the row picks refuses the write.
            const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::WriteOther | QFile::ExeOther;
            const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
            QVERIFY(QFile::setPermissions(folder, refusal == QLatin1String("folder") ? readOnly : all));
            QVERIFY(QFile::setPermissions(file, refusal == QLatin1String("file") ? readOnly : all));
            // The save runs as an unprivileged user because permission bits do not bind a
            // privileged process such as root.
            UnprivilegedUser user(env->folder());
            QVERIFY(user.ok());
            saved = SaveSetting(AppName, "txtDestinazioneBackup", "text", "/backup/copia.bak");
            other = GetSetting(AppName, "Sezione3", "text");
        }
        // The refused save answers false, yet the other sections still read and both the bytes and
        // the file list are unchanged.
        QVERIFY(!saved);
        QCOMPARE(other, QString(40, QLatin1Char('d')));
        QCOMPARE(TestEnv::readFile(file), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), beside);

        // Once writable, the same save succeeds and writes the entry, still leaving no other file
        // beside it.
        writable();
        QVERIFY(SaveSetting(AppName, "txtDestinazioneBackup", "text", "/backup/copia.bak"));
        QVERIFY(TestEnv::readFile(file).contains("text=/backup/copia.bak"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), beside);
    }
};

BREVALTO_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
