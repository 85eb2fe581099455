// The real program's windows driven from a script, in a process of their own, for the
// tests that need whole programs: two instances saving at once, a program killed while
// saving, a traced session. The windows run on whatever platform Qt is given (offscreen
// in the tests).
//   guion_lunavela [--espera-cerrojo MS] ORDEN …
//       MS: how long a save waits for another program's lock.
//   guion_lunavela fechas CARPETA HOY VECES D/M/A [D/M/A…]
//       Starts with its folder in CARPETA and the clock at HOY (yyyy-mm-dd), prints
//       "listo" and waits for a line (or the end) on its input. Then accepts the dates in
//       turn in the FUR entry window, VECES accepts in all, and prints for each one
//       "D/M/A|the message shown, if any|the main window's first line". Exits with 0 when
//       the main window showed every date it accepted.
//   guion_lunavela sesion CARPETA HOY D/M/A
//       A first run: the welcome, the FUR entry of D/M/A, the credits with a click on the
//       blog's link (handed to a stand-in opener that prints "enlace ADDRESS"), then the
//       exit window's exit button. Prints the main window's first line.
#include "tests/ayudas/Ayudas.h"
#include "windows/frmMain.h"
#include "services/Enlaces.h"
#include "services/PerfilIni.h"
#include "services/XF.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Decir(const QString& Texto)
{
    QString t = Texto;
    std::fputs((t.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")) + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void Abandonar(const QString& Por)
{
    std::fputs(("guion_lunavela: " + Por + u'\n').toUtf8().constData(), stderr);
    std::_Exit(3);
}

void Clic(QWidget* Ventana, const char* Nombre)
{
    QWidget* w = Ventana->findChild<QWidget*>(QLatin1String(Nombre));
    if (!w || !w->isVisible()) Abandonar(QStringLiteral("no visible control ") + QLatin1String(Nombre));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QString PrimeraLinea(QWidget* Principal)
{
    return Ayudas::Texto(Principal, QStringLiteral("lblFecha01")).section(QStringLiteral("\r\n"), 0, 0);
}

// Types D/M/A into the FUR entry window and accepts; returns the message shown, if any.
QString AceptarFecha(QWidget* Fur, const QStringList& Fecha)
{
    Ayudas::TeclearCajas(Fur, Fecha);
    QString mensaje;
    Ayudas::AlAbrirseModal([&](QWidget* caja) { mensaje = Ayudas::ResponderMensaje(caja); });
    Clic(Fur, "imgAceptar");
    Ayudas::ReiniciarModales(); // no message: the wait for one ends here
    if (Fur->isVisible()) Abandonar(QStringLiteral("the FUR entry window stayed open: ") + mensaje);
    return mensaje;
}

int Fechas(const QStringList& Argumentos)
{
    const int veces = Argumentos[4].toInt();
    const QStringList fechas = Argumentos.mid(5);
    frmMain m;
    m.Form_Load();
    m.show();
    Decir(QStringLiteral("listo"));
    std::string linea;
    std::getline(std::cin, linea);

    bool todas = true;
    for (int i = 0; i < veces; ++i) {
        const QStringList fecha = fechas[i % fechas.size()].split(u'/');
        QString mensaje;
        bool abierta = false;
        Ayudas::AlAbrirseModal([&](QWidget* fur) {
            abierta = true;
            mensaje = AceptarFecha(fur, fecha);
        });
        Clic(&m, "imgFUR");
        if (!abierta) Abandonar(QStringLiteral("the FUR entry window did not open"));
        const QString vista = PrimeraLinea(&m);
        todas = todas && vista.endsWith(QStringLiteral(" fue %1 de %2 de %3").arg(fecha[0], fecha[1], fecha[2]));
        Decir(fecha.join(u'/') + u'|' + mensaje + u'|' + vista);
    }
    return todas ? 0 : 1;
}

int Sesion(QApplication& App, const QStringList& Argumentos)
{
    const QStringList fecha = Argumentos[4].split(u'/');
    XF::FijarAbridor([](const XF::PeticionEnlace& p) { Decir(QStringLiteral("enlace ") + p.Direccion); });
    frmMain m;
    Ayudas::AlAbrirseModal([&](QWidget* bienvenida) {
        Ayudas::AlAbrirseModal([&](QWidget* fur) { AceptarFecha(fur, fecha); });
        Clic(bienvenida, "imgAceptar");
    });
    m.Form_Load();
    m.show();
    Decir(PrimeraLinea(&m));
    QTimer::singleShot(0, &m, [&] {
        Ayudas::AlAbrirseModal([](QWidget* creditos) {
            Clic(creditos, "lblBrontela");
            Clic(creditos, "imgAceptar");
        });
        Clic(&m, "imgCreditos");
        Ayudas::AlAbrirseModal([](QWidget* salir) { Clic(salir, "imgSalir"); });
        Clic(&m, "imgSalir");
    });
    return App.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList a = app.arguments();
    if (a.value(1) == QLatin1String("--espera-cerrojo")) {
        XF::FijarEsperaCerrojo(a.value(2).toInt());
        a.remove(1, 2);
    }
    const QString orden = a.value(1);
    if (a.size() >= 5) {
        XF::FijarCarpetaPrograma(a[2]);
        const QDate hoy = QDate::fromString(a[3], Qt::ISODate);
        XF::FijarReloj([hoy] { return hoy; });
        if (orden == QLatin1String("fechas") && a.size() >= 6) return Fechas(a);
        if (orden == QLatin1String("sesion")) return Sesion(app, a);
    }
    std::fputs("uso: guion_lunavela fechas CARPETA HOY VECES D/M/A… | sesion CARPETA HOY D/M/A\n", stderr);
    return 2;
}
