// A second program for the profile-file tests, so that two processes can share a file.
//   escritor_ini repetir  ARCHIVO SECCION CLAVE VECES  writes 1, 2 … VECES to the key
//   escritor_ini escribir ARCHIVO SECCION CLAVE VALOR  one write
//   escritor_ini bloquear ARCHIVO                      holds the file's lock until killed
// A failed write prints its reason (UTF-8) on the standard output and exits with 1.
#include "services/PerfilIni.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QThread>

#include <cstdio>

namespace {

int Fallo(const QString& Motivo)
{
    std::fputs(Motivo.toUtf8().constData(), stdout);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString orden = a.value(1);

    if (orden == QLatin1String("repetir") && a.size() == 6) {
        const int veces = a[5].toInt();
        for (int i = 1; i <= veces; ++i) {
            QString motivo;
            if (!XF::EscribirPerfil(a[2], a[3], a[4], QByteArray::number(i), &motivo))
                return Fallo(motivo);
        }
        return 0;
    }
    if (orden == QLatin1String("escribir") && a.size() == 6) {
        QString motivo;
        if (!XF::EscribirPerfil(a[2], a[3], a[4], a[5].toLatin1(), &motivo)) return Fallo(motivo);
        return 0;
    }
    if (orden == QLatin1String("bloquear") && a.size() == 3) {
        QLockFile cerrojo(a[2] + QStringLiteral(".lock"));
        cerrojo.setStaleLockTime(0);
        if (!cerrojo.tryLock(0)) return Fallo(QStringLiteral("sin cerrojo"));
        std::fputs("bloqueado\n", stdout);
        std::fflush(stdout);
        for (;;) QThread::sleep(60);
    }
    std::fputs("uso: escritor_ini repetir|escribir|bloquear …\n", stderr);
    return 2;
}
