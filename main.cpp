#include "Aspecto.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Before any widget measures text: otherwise the desktop's default face is loaded too.
    QApplication::setFont(Aspecto::Fuente(Aspecto::Estilo::Normal));
    app.setWindowIcon(Aspecto::Icono());
    frmMain principal;
    principal.Form_Load();
    principal.show();
    return app.exec();
}
