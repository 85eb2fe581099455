#include "Aspecto.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The user's data folder (~/.local/share/Lunavela) and the window class follow the
    // name; the desktop file name lets the task bar match the menu entry and its icon.
    QApplication::setApplicationName(QStringLiteral("Lunavela"));
    QApplication::setDesktopFileName(QStringLiteral(LUNAVELA_ID));
    // Before any widget measures text: otherwise the desktop's default face is loaded too.
    QApplication::setFont(Aspecto::Fuente(Aspecto::Estilo::Normal));
    app.setWindowIcon(Aspecto::Icono());
    frmMain principal;
    principal.Form_Load();
    principal.show();
    return app.exec();
}
