#pragma once

#include "ReportRows.h"
#include "support/BaseTestEnv.h"

#include "base/documents/ReportLayout.h"
#include "documents/ReportRenderer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The report made from ReportRows.h's rows, and what a PDF file of it holds.

inline InvoiceReport reportFor(int layout, const QHash<QString, QString>& fattura = fatturaCompleta(),
                               const ReportLogo& logo = {})
{
    return {ReportLayoutNumber(layout), captionsFor(fattura), logo};
}

// The standard output of a poppler tool run on a file; fails the test when it cannot run.
inline QString popplerOutput(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        QTest::qFail(qPrintable(tool + QStringLiteral(" is missing: scripts/test.sh installs poppler-utils")), __FILE__,
                     __LINE__);
        return QString();
    }
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(BaseTestEnv::longestWaitMs()) || p.exitCode() != 0) {
        QTest::qFail(qPrintable(tool + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError())),
                     __FILE__, __LINE__);
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file line by line as the page shows it, left to right, with every run of
// blanks and line breaks made one blank.
inline QString pdfText(const QString& pdf)
{
    return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .simplified();
}
