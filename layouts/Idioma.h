#pragma once
// Qt's own texts (the context menus of the text boxes, Qt's own messages) in Spanish, like
// the rest of the interface.
class QCoreApplication;

namespace Idioma {

// Installs Qt's Spanish translation, compiled into the program; false if it cannot be read.
// Before the first window, so that no widget has to be told of the change.
bool TraducirQt(QCoreApplication& App);

} // namespace Idioma
