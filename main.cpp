#include "Aspecto.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(Aspecto::Icono());
    frmMain principal;
    principal.Form_Load();
    principal.show();
    return app.exec();
}
