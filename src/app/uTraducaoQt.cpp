/*
 * Installs Qt's own Brazilian Portuguese texts, read from Qt's translations folder, on the
 * application.
 */
#include "app/uTraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool CarregarTraducaoQt(QCoreApplication& app)
{
    // Parented to app, so the installed translator lives as long as the application.
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
