#include "layouts/Aspecto.h"
#include "layouts/Idioma.h"
#include "pictures/Precarga.h"
#include "services/Sistema.h"
#include "windows/frmMain.h"

#include <QApplication>
#include <QFontMetrics>

#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // One heap for every thread: the program's few threads allocate little, and each
    // further heap would keep its own pages.
    mallopt(M_ARENA_MAX, 1);
#endif
    XF::AnunciarEnMarcha();
    // The two slow steps that need no window run on the second core: the font
    // configuration while the display is connected, the pictures while the font
    // database is filled and the main window built.
    std::thread fuentes(Dibujos::PrepararFuentes);
    QApplication app(argc, argv);
    fuentes.join();
    Dibujos::Precarga imagenes(Aspecto::ImagenesDeArranque(frmMain::Imagenes()));

    // The user's data folder (~/.local/share/Lunavela) and the window class follow the
    // name; the desktop file name lets the task bar match the menu entry and its icon.
    QApplication::setApplicationName(QStringLiteral("Lunavela"));
    QApplication::setDesktopFileName(QStringLiteral(LUNAVELA_ID));
    Idioma::TraducirQt(app);
    // Before any widget measures text: otherwise the desktop's default face is loaded too.
    QApplication::setFont(Aspecto::Fuente(Aspecto::Estilo::Normal));
    QFontMetrics(QApplication::font()).height(); // fills the font database meanwhile
    frmMain principal;
    app.setWindowIcon(Aspecto::Icono());
    principal.Form_Load();
    principal.show();
    return app.exec();
}
