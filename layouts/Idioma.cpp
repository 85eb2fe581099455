#include "layouts/Idioma.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Idioma {

bool TraducirQt(QCoreApplication& App)
{
    // An uncompressed resource: the translator reads it where it lies, no copy is made.
    auto* traductor = new QTranslator(&App);
    if (!traductor->load(QStringLiteral(":/traducciones/qtbase_es.qm"))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

} // namespace Idioma
