// "Tus fechas clave": the button on the main window, the window it opens (the due date,
// the rows with today's ones marked and past ones dimmed) and the calendar file it saves,
// driven by mouse and keyboard.
#include "tests/ayudas/Ayudas.h"
#include "layouts/Aspecto.h"
#include "layouts/Controles.h"
#include "layouts/Ventana.h"
#include "layouts/Idioma.h"
#include "services/XF.h"
#include "windows/frmFechas.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

void Pulsar(Qt::Key Tecla, Qt::KeyboardModifiers Mod = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Tecla, Mod);
}

QWidget* Enfocado() { return QApplication::focusWidget(); }

// The dialog replaced by one that records what it was asked and answers Respuesta.
struct Pregunta {
    explicit Pregunta(QString Respuesta)
    {
        FijarPreguntaArchivo([this, Respuesta](QWidget* Sobre, const QString& Propuesta) {
            propuestas << Propuesta;
            sobre = Sobre;
            return Respuesta;
        });
    }
    ~Pregunta() { FijarPreguntaArchivo(nullptr); }
    QStringList propuestas;
    QWidget* sobre = nullptr;
};

QColor Color(QWidget* v, const QString& Nombre)
{
    auto* l = v->findChild<QLabel*>(Nombre);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

} // namespace

class tst_FrmFechas : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void elBotonEnLaPrincipal();
    void muestraLasFechasYMarcaLaDeHoy();
    void fueraDelEmbarazoAvisaDeLaFUR();
    void guardaConElTecladoLoQueSeVe();
    void cancelarNoGuardaNada();
    void sinPermisoUnMensajeYNingunArchivo();
    void elDialogoDeVerdadEnEspanol();
};

void tst_FrmFechas::elBotonEnLaPrincipal()
{
    Ayudas::Escena s(QDate(2026, 5, 20), QDate(2026, 12, 13));
    auto* b = s.m.findChild<BotonImagen*>("imgFechas");
    QVERIFY(b);
    QCOMPARE(b->geometry(), QRect(272, 424, 161, 25));
    QCOMPARE(b->imagen(), QStringLiteral("botonFechas.jpg"));
    QCOMPARE(b->toolTip(), QStringLiteral("Tu fecha probable de parto y las pruebas y citas que te esperan, con su "
                                          "fecha. Puedes añadirlas a tu calendario"));
    QCOMPARE(b->cursor().shape(), Qt::BitmapCursor);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
    QCOMPARE(i->role(), QAccessible::PushButton);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Tus fechas clave"));
    // What the main window shows there is the picture itself.
    QVERIFY(QTest::qWaitForWindowExposed(&s.m));
    const QImage vista = s.m.grab(QRect(272, 424, 161, 25)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(vista, QImage(":/botonFechas.jpg").convertToFormat(QImage::Format_RGB32));
    // Nothing is built for the window before it is asked for.
    QVERIFY(s.m.findChildren<frmFechas*>().isEmpty());
}

void tst_FrmFechas::muestraLasFechasYMarcaLaDeHoy()
{
    // FUR 20 May 2026; on 13 December 2026 she is at 29+4: the whooping-cough vaccine's
    // time (27+0 to 28+6) is just over, the third-trimester scan (32+0) still to come.
    Ayudas::Escena s(QDate(2026, 5, 20), QDate(2026, 12, 13));
    s.Abrir("imgFechas", [&](QWidget* v) {
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QCOMPARE(v->size(), QSize(640, 480));
        QCOMPARE(v->windowTitle(), s.m.windowTitle());
        QCOMPARE(Ayudas::Texto(v, "lblParto02"), QStringLiteral("24 de 2 de 2027"));
        QCOMPARE(Ayudas::Texto(v, "lblClave_9"), QStringLiteral("Fecha probable de parto"));
        QCOMPARE(Ayudas::Texto(v, "lblFechas_9"), QStringLiteral("24 de 2 de 2027"));
        QCOMPARE(Ayudas::Texto(v, "lblSemanas_3"), QStringLiteral("24+0 a 28+0"));
        QCOMPARE(Ayudas::Texto(v, "lblFechas_3"), QStringLiteral("del 4 de 11 de 2026 al 2 de 12 de 2026"));
        QCOMPARE(Ayudas::Texto(v, "lblClave_11"), QStringLiteral("Vacuna de la gripe (campaña de otoño e invierno)"));
        QCOMPARE(Ayudas::Texto(v, "lblFechas_11"), QStringLiteral("desde el 1 de 10 de 2026"));
        QVERIFY(!Ayudas::Texto(v, "lblNota").contains(QStringLiteral("mal")));
        // Every text fits its box.
        for (QLabel* l : v->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) QCOMPARE(Ayudas::NoCabe(l), QString());

        const QColor negro(Qt::black), gris(0x80, 0x80, 0x80), rosa(0xFF, 0xE4, 0xF0);
        const QImage vista = v->grab().toImage();
        const auto fondoDeFila = [&](int i) {
            const QRect r = v->findChild<QWidget*>(QStringLiteral("Fila_%1").arg(i))->geometry();
            return vista.pixelColor(r.right() - 2, r.center().y());
        };
        // Past rows grey, today's (the flu campaign, from 1 October) on pink, the rest black.
        for (int i : {0, 1, 2, 3, 4, 5}) {
            QCOMPARE(Color(v, QStringLiteral("lblClave_%1").arg(i)), gris);
            QCOMPARE(fondoDeFila(i), QColor(Qt::white));
        }
        QCOMPARE(fondoDeFila(11), rosa);
        for (int i : {6, 7, 8, 9, 10}) {
            QCOMPARE(Color(v, QStringLiteral("lblFechas_%1").arg(i)), negro);
            QCOMPARE(fondoDeFila(i), QColor(Qt::white));
        }
        // A screen reader hears what the colours say.
        const auto nombre = [&](const char* n) {
            return QAccessible::queryAccessibleInterface(v->findChild<QWidget*>(n))->text(QAccessible::Name);
        };
        QCOMPARE(nombre("lblClave_3"), QStringLiteral("Prueba de O'Sullivan (diabetes del embarazo), ya ha pasado"));
        QCOMPARE(nombre("lblClave_11"), QStringLiteral("Vacuna de la gripe (campaña de otoño e invierno), es ahora"));
        QCOMPARE(nombre("lblClave_9"), QStringLiteral("Fecha probable de parto"));
        QCOMPARE(nombre("lblFechas_9"), QStringLiteral("24 de 2 de 2027"));
        // Focus on the first button, no ring for the mouse user.
        QTRY_COMPARE(Enfocado()->objectName(), QStringLiteral("imgCalendario"));
        Ayudas::Clic(v, "imgAceptar");
        QVERIFY(!v->isVisible());
    });
    QTRY_COMPARE(Ayudas::ModalesNoAbiertos(), 0);
    QVERIFY(s.m.findChildren<frmFechas*>().isEmpty());
}

void tst_FrmFechas::fueraDelEmbarazoAvisaDeLaFUR()
{
    // A FUR two years back: the dates are still those of the stored FUR, all past.
    Ayudas::Escena s(QDate(2024, 2, 29), QDate(2026, 12, 13));
    s.Abrir("imgFechas", [&](QWidget* v) {
        QCOMPARE(Ayudas::Texto(v, "lblParto02"), QStringLiteral("5 de 12 de 2024"));
        QCOMPARE(Ayudas::Texto(v, "lblNota"),
                 QStringLiteral("Seguramente has introducido mal la Fecha de tu Última Regla o el reloj de tu "
                                "ordenador no está bien configurado."));
        QCOMPARE(Color(v, "lblFechas_9"), QColor(0x80, 0x80, 0x80));
        Ayudas::Clic(v, "imgAceptar");
    });
}

void tst_FrmFechas::guardaConElTecladoLoQueSeVe()
{
    Ayudas::Escena s(QDate(2026, 5, 20), QDate(2026, 12, 13));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("mis fechas.ics"));
    Pregunta pregunta(ruta);
    QVERIFY(QTest::qWaitForWindowActive(&s.m));
    for (int i = 0; i < 20 && Enfocado()->objectName() != u"imgFechas"; ++i) Pulsar(Qt::Key_Tab);
    QCOMPARE(Enfocado()->objectName(), QStringLiteral("imgFechas"));
    bool abierta = false;
    Ayudas::AlAbrirseModal([&](QWidget* v) {
        abierta = true;
        QTRY_COMPARE(Enfocado()->objectName(), QStringLiteral("imgCalendario"));
        Pulsar(Qt::Key_Return);
        QCOMPARE(pregunta.propuestas, QStringList{RutaPropuestaFechas()});
        QCOMPARE(pregunta.sobre, v);
        QCOMPARE(QFileInfo(RutaPropuestaFechas()).fileName(), QStringLiteral("Lunavela-fechas.ics"));
        const QByteArray ics = Ayudas::LeerArchivo(ruta);
        QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\n"));
        QCOMPARE(ics.count("BEGIN:VEVENT"), 12);
        QVERIFY(ics.contains("SUMMARY:Fecha probable de parto\r\nDESCRIPTION:"));
        QVERIFY(ics.contains("DTSTART;VALUE=DATE:20270224\r\nDTEND;VALUE=DATE:20270225\r\n"));
        QVERIFY(ics.contains("DTSTAMP:20261213T120000Z\r\n"));
        QVERIFY(v->isVisible());
        Pulsar(Qt::Key_Tab);
        QCOMPARE(Enfocado()->objectName(), QStringLiteral("imgAceptar"));
        Pulsar(Qt::Key_Space);
        QVERIFY(!v->isVisible());
    });
    Pulsar(Qt::Key_Space);
    QVERIFY(abierta);
    QCOMPARE(Ayudas::Contenido(dir.path()), QStringList{"mis fechas.ics"});
}

void tst_FrmFechas::cancelarNoGuardaNada()
{
    Ayudas::Escena s(QDate(2026, 5, 20), QDate(2026, 12, 13));
    Pregunta pregunta{QString()};
    s.Abrir("imgFechas", [&](QWidget* v) {
        QCOMPARE(Ayudas::ClicConMensaje(v, "imgCalendario"), QString());
        QCOMPARE(pregunta.propuestas.size(), 1);
        QVERIFY(!QFile::exists(pregunta.propuestas.first()));
        QVERIFY(v->isVisible());
        Ayudas::Clic(v, "imgAceptar");
    });
}

void tst_FrmFechas::sinPermisoUnMensajeYNingunArchivo()
{
#ifndef Q_OS_UNIX
    QSKIP("permission bits do not take writing away on Windows");
#else
    Ayudas::Escena s(QDate(2026, 5, 20), QDate(2026, 12, 13));
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString ruta = dir.filePath(QStringLiteral("Lunavela-fechas.ics"));
    Pregunta pregunta(ruta);
    Ayudas::SinSaltarPermisos usuario;
    QVERIFY(usuario.Activo());
    s.Abrir("imgFechas", [&](QWidget* v) {
        QCOMPARE(Ayudas::ClicConMensaje(v, "imgCalendario"),
                 QStringLiteral("No he podido guardar tus fechas en %1 porque no tengo permiso para escribir "
                                "en esa carpeta.").arg(ruta));
        QVERIFY(v->isVisible());
        Ayudas::Clic(v, "imgAceptar");
    });
    QCOMPARE(Ayudas::Contenido(dir.path()), QStringList());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
}

void tst_FrmFechas::elDialogoDeVerdadEnEspanol()
{
    // The real save dialog, answered by typing a file name into it.
#ifdef Q_OS_WIN
    QSKIP("Windows shows its own save dialog, without Qt's widgets: the journey under Wine drives it");
#endif
    Ayudas::Escena s(QDate(2026, 5, 20), QDate(2026, 12, 13));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("desde-el-dialogo"));
    QString textos;
    s.Abrir("imgFechas", [&](QWidget* v) {
        Ayudas::AlAbrirseModal([&](QWidget* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            QVERIFY(dialogo);
            QCOMPARE(dialogo->windowTitle(), QStringLiteral("Añadir a mi calendario"));
            QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(QDir(dialogo->directory()).absolutePath(), QFileInfo(RutaPropuestaFechas()).absolutePath());
            auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(nombre);
            QCOMPARE(nombre->text(), QStringLiteral("Lunavela-fechas.ics"));
            for (QPushButton* b : dialogo->findChildren<QPushButton*>()) textos += b->text() + u'|';
            nombre->setText(ruta);
            QTest::keyClick(nombre, Qt::Key_Return);
        });
        Ayudas::Clic(v, "imgCalendario");
        QTRY_VERIFY(QFile::exists(ruta + QStringLiteral(".ics")));
        Ayudas::Clic(v, "imgAceptar");
    });
    // Qt's own words in Spanish: "Guardar" and "Cancelar".
    QVERIFY2(textos.contains(QStringLiteral("Guardar")) && textos.contains(QStringLiteral("Cancelar")),
             qPrintable(textos));
    QVERIFY(Ayudas::LeerArchivo(ruta + QStringLiteral(".ics")).contains("SUMMARY:Ecografía morfológica"));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!Aspecto::TraducirQt(app)) return 1;
    tst_FrmFechas t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_frmfechas.moc"
