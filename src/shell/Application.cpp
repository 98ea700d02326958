#include "Application.h"

#include "platform/AppInfo.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>

void InstallItalianTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int BrevaltoMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppName);
    InstallItalianTranslations();
    QLabel placeholder(QStringLiteral("Brevalto ") + VersionText());
    placeholder.setWindowTitle(AppName);
    placeholder.show();
    return app.exec();
}
