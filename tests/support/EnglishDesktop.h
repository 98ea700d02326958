#pragma once

#include "support/BaseTestEnv.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A test that must hold on a desktop in another language runs itself again, in a child process of
// the same test executable whose environment is English. A test function begins with
//     if (!OnEnglishDesktop()) { RunOnEnglishDesktop("functionName"); return; }
// and the rest of it runs in the child; a row of a data-driven function runs that row only.

inline bool OnEnglishDesktop()
{
    return qEnvironmentVariableIsSet("BREVALTO_TEST_ENGLISH_DESKTOP");
}

inline void RunOnEnglishDesktop(const char* testFunction)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MONETARY"})
        environment.insert(QLatin1String(name), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_US:en"));
    environment.insert(QStringLiteral("BREVALTO_TEST_ENGLISH_DESKTOP"), QStringLiteral("1"));
    // A desktop of its own: what Qt keeps between runs (its file dialogs' columns, say) starts
    // afresh, and the user's is left alone.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QString function = QLatin1String(testFunction);
    if (QTest::currentDataTag())
        function += QLatin1Char(':') + QLatin1String(QTest::currentDataTag());
    child.start(QCoreApplication::applicationFilePath(), {function});
    QVERIFY(child.waitForFinished(BaseTestEnv::longestWaitMs()));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    bool passed = false;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("PASS   : ") && line.contains(QByteArray("::") + testFunction + '('))
            passed = true;
    }
    QVERIFY2(passed && !output.contains("SKIP   : "), output.constData());
}

// In the child: the desktop really is English, or the test would show nothing.
inline void RequireEnglishDesktop()
{
    QCOMPARE(QLocale::system().language(), QLocale::English);
}
