// The exit confirmation and the credits window: leaving the program, staying, links,
// texts and layout of both.
#include "tests/ayudas/Ayudas.h"
#include "layouts/Aspecto.h"
#include "layouts/Controles.h"
#include "layouts/Ventana.h"
#include "windows/frmCreditos.h"
#include "windows/frmMain.h"
#include "windows/frmSalir.h"
#include "services/Enlaces.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using Ayudas::Clic;
using Ayudas::Texto;

namespace {

const QString Salto = QStringLiteral("\r\n");
const QString TipBrontela = QStringLiteral("Brontela - Consejos y Experiencias de unos Padres Primerizos - ¡Visita mi Blog!");
const QString TipTORNAVEX = QStringLiteral("TORNAVEX - Juegos para toda la Familia - ¡Jugad con nosotros!");

// The captions a user reads in both windows.
QList<QPair<QString, QString>> TextosEsperados()
{
    return {
        {"lblLunavela",
         "Lunavela es una aplicación creada por Ordelio para Brontela." + Salto + Salto
             + "Con ella puedes saber, con facilidad e inmediatez, en qué Semana de Embarazo estás hoy." + Salto
             + "Pero más aún. Puedes saber en qué Semana estarás en cualquier otra fecha o en qué fecha "
               "comenzarás una determinada Semana." + Salto
             + "Además, te da información sobre los cambios más reseñables que experimentará tu bebé en "
               "cada Semana de Embarazo." + Salto
             + "Espero que os sea útil :)"},
        {"lblContacto", "¿Quieres contactar conmigo? Haz clic aquí"},
        {"lblBrontela", "Haz clic aquí para visitar Brontela."},
        {"lblBrontela2",
         "Brontela es un Blog en el que Mami y Papi comentamos nuestras experiencias como padres primerizos."
             + Salto + "Pasaréis un buen rato. ¡Os esperamos allí!"},
        {"lblTORNAVEX", "Haz clic aquí para visitar TORNAVEX."},
        {"lblTORNAVEX2",
         "Allí encontrarás juegos divertidos y aptos para todos los públicos, para que los disfrutéis toda la familia."},
    };
}

// Every file of the program's folder with its bytes and time of change.
QMap<QString, QPair<QByteArray, QDateTime>> Carpeta(const QString& Ruta)
{
    QMap<QString, QPair<QByteArray, QDateTime>> m;
    for (const QFileInfo& f : QDir(Ruta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        m.insert(f.fileName(), {Ayudas::LeerArchivo(f.filePath()), f.lastModified()});
    return m;
}

// Counts, for the whole application, close requests to widgets and windows shown by class.
class Observador : public QObject {
public:
    Observador() { qApp->installEventFilter(this); }
    ~Observador() override { qApp->removeEventFilter(this); }
    int Cierres = 0;
    QMap<QString, int> Mostradas;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            if (e->type() == QEvent::Close) ++Cierres;
            if (e->type() == QEvent::Show && w->isWindow()) ++Mostradas[w->metaObject()->className()];
        }
        return false;
    }
};

// A running main window over a program folder with a stored date; links are captured.
struct Escena : Ayudas::Escena {
    Escena() : Ayudas::Escena(Ayudas::GeneralConFUR(QDate(2010, 6, 1)), QDate(2010, 8, 15), std::nullopt)
    {
        XF::FijarAbridor([this](const XF::PeticionEnlace& p) { Enlaces.push_back(p); });
    }
    ~Escena() { XF::FijarAbridor(nullptr); }
    bool Lista() { return QTest::qWaitForWindowExposed(&m); }

    frmMain* const principal = &m;
    std::vector<XF::PeticionEnlace> Enlaces;
};

// Opens a window from the main window's picture, as the user does: "salir" or "creditos".
void AbrirDesdeLaPrincipal(frmMain* Principal, const QString& Ventana)
{
    Clic(Principal, Ventana == u"salir" ? QStringLiteral("imgSalir") : QStringLiteral("imgCreditos"));
}

// The same window built directly, for reading its layout.
std::unique_ptr<QDialog> Construir(frmMain* Principal, const QString& Ventana)
{
    std::unique_ptr<QDialog> v;
    if (Ventana == u"salir") {
        auto s = std::make_unique<frmSalir>(Principal);
        s->Form_Load();
        v = std::move(s);
    } else {
        auto c = std::make_unique<frmCreditos>();
        c->Form_Load();
        v = std::move(c);
    }
    v->show();
    return v;
}

QString Cierre(const QString& Ventana)
{
    return Ventana == u"salir" ? QStringLiteral("imgCancelar") : QStringLiteral("imgAceptar");
}

} // namespace

class tst_Salir : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void quedarseVuelveALaPrincipal_data();
    void quedarseVuelveALaPrincipal();
    void salirTerminaElProgramaSinPreguntarMas_data();
    void salirTerminaElProgramaSinPreguntarMas();
    void creditosVuelveALaPrincipal_data();
    void creditosVuelveALaPrincipal();
    void enlacesAbrenSuPaginaYLaVentanaSigue_data();
    void enlacesAbrenSuPaginaYLaVentanaSigue();
    void textosIgualesEnAmbasVentanas();
    void textosCabenEnSusCajas_data();
    void textosCabenEnSusCajas();
    void disposicion_data();
    void disposicion();
    void marcoTituloYFondo_data();
    void marcoTituloYFondo();
    void reglasLavanda_data();
    void reglasLavanda();
    void tabNoSaleEnterPulsaElBotonEnfocado_data();
    void tabNoSaleEnterPulsaElBotonEnfocado();
};

// How the user asks to leave, and how he then stays.
void tst_Salir::quedarseVuelveALaPrincipal_data()
{
    QTest::addColumn<bool>("cerrarPrincipal");
    QTest::addColumn<bool>("cerrarDialogo");
    QTest::newRow("Salir, luego Cancelar") << false << false;
    QTest::newRow("Salir, luego cerrar el diálogo") << false << true;
    QTest::newRow("cerrar la principal, luego Cancelar") << true << false;
    QTest::newRow("cerrar la principal, luego cerrar el diálogo") << true << true;
}

void tst_Salir::quedarseVuelveALaPrincipal()
{
    QFETCH(bool, cerrarPrincipal);
    QFETCH(bool, cerrarDialogo);
    Escena s;
    QVERIFY(s.Lista());
    const QImage antes = s.principal->grab().toImage();
    Observador o;

    // The window opens twice: staying must leave the program able to ask again, with the
    // texts composed anew.
    for (int vez = 0; vez < 2; ++vez) {
        Ayudas::AlAbrirseModal([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            QVERIFY(d);
            QVERIFY(qobject_cast<frmSalir*>(d));
            QCOMPARE(d->parentWidget(), s.principal);
            QCOMPARE(Texto(d, "lblLunavela"), TextosEsperados().at(0).second);
            if (cerrarDialogo) QVERIFY(d->windowHandle()->close());
            else Clic(d, "imgCancelar");
        });
        if (cerrarPrincipal) {
            // The window manager's close box and Alt+F4 arrive as this request, which the
            // main window refuses.
            QVERIFY(!s.principal->windowHandle()->close());
        } else {
            Clic(s.principal, "imgSalir");
        }
        QCOMPARE(Ayudas::ModalesNoAbiertos(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(s.principal->isVisible());
        QCOMPARE(s.principal->grab().toImage(), antes);
    }
    QCOMPARE(o.Mostradas.value("frmSalir"), 2);
    QVERIFY(s.principal->findChildren<frmSalir*>().isEmpty());
}

void tst_Salir::salirTerminaElProgramaSinPreguntarMas_data()
{
    QTest::addColumn<bool>("cerrarPrincipal");
    QTest::newRow("desde la imagen Salir") << false;
    QTest::newRow("desde el cierre de la principal") << true;
}

void tst_Salir::salirTerminaElProgramaSinPreguntarMas()
{
    QFETCH(bool, cerrarPrincipal);
    Escena s;
    QVERIFY(s.Lista());
    const auto archivos = Carpeta(s.e.Carpeta());
    QVERIFY(archivos.contains("General.ini"));
    Observador o;

    Ayudas::AlAbrirseModal([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        QVERIFY(d);
        o.Cierres = 0; // from here on nothing may be asked to close
        Clic(d, "imgSalir");
    });
    QTimer::singleShot(0, s.principal, [&] {
        if (cerrarPrincipal) s.principal->windowHandle()->close();
        else Clic(s.principal, "imgSalir");
    });
    QTimer guardia;
    guardia.setSingleShot(true);
    connect(&guardia, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guardia.start(10000);

    // The program's own event loop, as main() runs it: Salir must end it.
    const int codigo = QApplication::exec();
    guardia.stop();

    QCOMPARE(Ayudas::ModalesNoAbiertos(), 0);
    QCOMPARE(codigo, 0);
    QCOMPARE(o.Mostradas.value("frmSalir"), 1);
    QCOMPARE(o.Cierres, 0);
    QVERIFY(s.principal->findChildren<frmSalir*>().isEmpty());
    QCOMPARE(Carpeta(s.e.Carpeta()), archivos);
    QVERIFY(s.Enlaces.empty());
}

void tst_Salir::creditosVuelveALaPrincipal_data()
{
    QTest::addColumn<bool>("cerrarDialogo");
    QTest::newRow("Aceptar") << false;
    QTest::newRow("cierre de la ventana") << true;
}

void tst_Salir::creditosVuelveALaPrincipal()
{
    QFETCH(bool, cerrarDialogo);
    Escena s;
    QVERIFY(s.Lista());
    const QImage antes = s.principal->grab().toImage();
    const auto archivos = Carpeta(s.e.Carpeta());
    Observador o;
    for (int vez = 0; vez < 2; ++vez) {
        Ayudas::AlAbrirseModal([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            QVERIFY(d);
            QVERIFY(qobject_cast<frmCreditos*>(d));
            QCOMPARE(Texto(d, "lblTORNAVEX2"), TextosEsperados().at(5).second);
            if (cerrarDialogo) QVERIFY(d->windowHandle()->close());
            else Clic(d, "imgAceptar");
        });
        Clic(s.principal, "imgCreditos");
        QCOMPARE(Ayudas::ModalesNoAbiertos(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(s.principal->isVisible());
        QCOMPARE(s.principal->grab().toImage(), antes);
    }
    QCOMPARE(o.Mostradas.value("frmCreditos"), 2);
    QCOMPARE(o.Mostradas.value("frmSalir"), 0);
    QCOMPARE(Carpeta(s.e.Carpeta()), archivos);
}

void tst_Salir::enlacesAbrenSuPaginaYLaVentanaSigue_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("direccion");
    for (const char* v : {"salir", "creditos"}) {
        const QList<QPair<const char*, QString>> enlaces = {
            {"imgBrontela", XF::DireccionBrontela()},
            {"lblBrontela", XF::DireccionBrontela()},
            {"imgTORNAVEX", XF::DireccionTORNAVEX()},
            {"lblTORNAVEX", XF::DireccionTORNAVEX()},
            {"lblContacto", XF::DireccionContacto()},
        };
        for (const auto& [control, direccion] : enlaces)
            QTest::addRow("%s %s", v, control) << QString(v) << QString(control) << direccion;
    }
}

void tst_Salir::enlacesAbrenSuPaginaYLaVentanaSigue()
{
    QFETCH(QString, ventana);
    QFETCH(QString, control);
    QFETCH(QString, direccion);
    Escena s;
    QVERIFY(s.Lista());
    Ayudas::AlAbrirseModal([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        QVERIFY(d);
        Clic(d, control);
        QCOMPARE(s.Enlaces.size(), size_t(1));
        const XF::PeticionEnlace& p = s.Enlaces.front();
        QCOMPARE(p.Direccion, direccion);
        QCOMPARE(p.Propietario, s.principal->winId());
        QVERIFY(p.Propietario != d->winId());
        QCOMPARE(p.CarpetaTrabajo, s.e.Carpeta());
        // The window stays open and modal: the user still has to choose.
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), d);
        Clic(d, Cierre(ventana));
    });
    AbrirDesdeLaPrincipal(s.principal, ventana);
    QCOMPARE(Ayudas::ModalesNoAbiertos(), 0);
    QCOMPARE(s.Enlaces.size(), size_t(1));
    QVERIFY(s.principal->isVisible());
}

void tst_Salir::textosIgualesEnAmbasVentanas()
{
    Escena s;
    QVERIFY(s.Lista());
    QMap<QString, QStringList> leidos;
    for (const QString ventana : {"salir", "creditos"}) {
        Ayudas::AlAbrirseModal([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            QVERIFY(d);
            for (const auto& t : TextosEsperados()) leidos[ventana] << Texto(d, t.first);
            Clic(d, Cierre(ventana));
        });
        AbrirDesdeLaPrincipal(s.principal, ventana);
        QCOMPARE(Ayudas::ModalesNoAbiertos(), 0);
    }
    QStringList esperados;
    for (const auto& t : TextosEsperados()) esperados << t.second;
    QCOMPARE(leidos["salir"], esperados);
    QCOMPARE(leidos["creditos"], esperados);
    // As the windows show them: one empty line after the first sentence, two lines about
    // the blog, no break at the end.
    for (const QStringList& textos : leidos) {
        QCOMPARE(textos[0].split(Salto).indexOf(QString()), 1);
        QCOMPARE(textos[0].count(Salto + Salto), 1);
        QVERIFY(!textos[0].endsWith(Salto));
        QCOMPARE(textos[3].split(Salto).size(), 2);
    }
}

void tst_Salir::textosCabenEnSusCajas_data()
{
    QTest::addColumn<QString>("control");
    for (const auto& t : TextosEsperados()) QTest::newRow(qPrintable(t.first)) << t.first;
}

void tst_Salir::textosCabenEnSusCajas()
{
    QFETCH(QString, control);
    Escena s;
    QVERIFY(s.Lista());
    auto v = Construir(s.principal, "salir");
    auto* l = v->findChild<QWidget*>(control);
    QVERIFY(l);
    QVERIFY(l->property("wordWrap").toBool());
    // A link's text, a button's, is always plain.
    if (auto* e = qobject_cast<QLabel*>(l)) QCOMPARE(e->textFormat(), Qt::PlainText);
    else QVERIFY(qobject_cast<Enlace*>(l));
    QCOMPARE(Ayudas::NoCabe(l), QString());
}

void tst_Salir::disposicion_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("caja");
    QTest::addColumn<double>("puntos"); // 0: a picture
    QTest::addColumn<QString>("consejo");
    QTest::addColumn<bool>("enlace");   // navy text or a clickable picture: pointer puntero
    QTest::addColumn<QString>("nombre"); // accessible name, where it is not the caption

    struct Fila { const char* control; QRect caja; double puntos; QString consejo; bool enlace; QString nombre; };
    const QList<Fila> comunes = {
        {"imgLunavela", {32, 32, 225, 225}, 0, {}, false, {}},
        {"imgBrontela", {32, 264, 225, 73}, 0, TipBrontela, true, "Visita mi blog"},
        {"imgTORNAVEX", {32, 344, 225, 73}, 0, TipTORNAVEX, true, "Juegos para la familia"},
        {"lblLunavela", {264, 32, 345, 193}, 9.75, {}, false, {}},
        {"lblContacto", {264, 232, 345, 17}, 9.75, {}, true, {}},
        {"lblBrontela", {264, 264, 345, 17}, 9.75, TipBrontela, true, {}},
        {"lblBrontela2", {264, 284, 345, 49}, 9.75, {}, false, {}},
        {"lblTORNAVEX", {264, 344, 345, 17}, 9.75, TipTORNAVEX, true, {}},
        {"lblTORNAVEX2", {264, 364, 345, 49}, 9.75, {}, false, {}},
        {"Line2", {264, 260, 345, 1}, 0, {}, false, {}},
        {"Line1", {264, 340, 345, 1}, 0, {}, false, {}},
    };
    const QList<Fila> salir = {
        {"imgSalir", {408, 416, 97, 33}, 0, "Salir del programa", true, "Salir"},
        {"imgCancelar", {512, 416, 97, 33}, 0, "No deseo salir aún", true, "Cancelar"},
    };
    const QList<Fila> creditos = {
        {"imgAceptar", {512, 416, 97, 33}, 0, {}, true, "Aceptar"},
    };
    for (const char* v : {"salir", "creditos"})
        for (const Fila& f : comunes + (QByteArray(v) == "salir" ? salir : creditos))
            QTest::addRow("%s %s", v, f.control)
                << QString(v) << QString(f.control) << f.caja << f.puntos << f.consejo << f.enlace << f.nombre;
}

void tst_Salir::disposicion()
{
    QFETCH(QString, ventana);
    QFETCH(QString, control);
    QFETCH(QRect, caja);
    QFETCH(double, puntos);
    QFETCH(QString, consejo);
    QFETCH(bool, enlace);
    QFETCH(QString, nombre);
    Escena s;
    QVERIFY(s.Lista());
    auto v = Construir(s.principal, ventana);
    QWidget* w = v->findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(QRect(w->mapTo(v.get(), QPoint(0, 0)), w->size()), caja);
    QCOMPARE(w->toolTip(), consejo);
    // Tab reaches what a click acts on; a click gives no focus.
    QCOMPARE(w->focusPolicy(), enlace ? Qt::TabFocus : Qt::NoFocus);

    const bool regla = control.startsWith(u"Line");
    if (regla) {
        QCOMPARE(qobject_cast<Regla*>(w)->color(), QColor(0xC0, 0xC0, 0xFF));
        QVERIFY(w->testAttribute(Qt::WA_TransparentForMouseEvents));
    } else if (enlace) {
        QCOMPARE(w->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(w->cursor().pixmap().toImage(), Aspecto::Puntero().pixmap().toImage());
        QCOMPARE(w->cursor().hotSpot(), QPoint(15, 11));
    } else {
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }

    if (puntos > 0) {
        QWidget* l = w;
        QCOMPARE(l->font().pointSizeF(), puntos);
        QVERIFY(!l->font().bold() && !l->font().italic() && !l->font().underline());
        QVERIFY(!l->autoFillBackground());
        const QColor tinta = l->palette().color(l->foregroundRole());
        if (enlace) QCOMPARE(tinta, QColor(0x00, 0x00, 0x80));
        else QCOMPARE(tinta, QApplication::palette().color(QPalette::ButtonText));
        QVERIFY(!l->property("text").toString().isEmpty());
        nombre = l->property("text").toString();
    } else if (!regla) {
        // A picture at its natural size.
        const QPixmap dibujo = w->property("pixmap").value<QPixmap>();
        QVERIFY(!dibujo.isNull());
        QCOMPARE(dibujo.size(), caja.size());
    }
    if (!nombre.isEmpty()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), nombre);
    }
}

void tst_Salir::marcoTituloYFondo_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::newRow("salir") << "salir";
    QTest::newRow("creditos") << "creditos";
}

void tst_Salir::marcoTituloYFondo()
{
    QFETCH(QString, ventana);
    Escena s;
    QVERIFY(s.Lista());
    Ayudas::AlAbrirseModal([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        QVERIFY(d);
        const Qt::WindowFlags f = d->windowFlags();
        if (ventana == u"salir") {
            // A dialog owned by the main window: no taskbar button, no icon in its title.
            // The window system gets an icon without pictures, not the owner's.
            QCOMPARE(d->parentWidget(), s.principal);
            QCOMPARE(d->windowType(), Qt::Dialog);
            QVERIFY(d->windowHandle());
            for (int lado : {16, 32, 48, 64}) QVERIFY(d->windowHandle()->icon().pixmap(lado).isNull());
#ifdef Q_OS_WIN
            // The close box without a system menu is what gives the dialog frame.
            QVERIFY(!(f & Qt::WindowSystemMenuHint));
#endif
        } else {
            QCOMPARE(d->parentWidget(), nullptr);
            QCOMPARE(d->windowType(), Qt::Window);
            QVERIFY(f & Qt::WindowSystemMenuHint);
            QVERIFY(d->testAttribute(Qt::WA_SetWindowIcon));
            QCOMPARE(d->windowIcon().pixmap(32).toImage(), Aspecto::Icono().pixmap(32).toImage());
        }
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(d->isModal());
        QCOMPARE(d->minimumSize(), QSize(640, 480));
        QCOMPARE(d->maximumSize(), QSize(640, 480));
        // It covers the main window exactly and looks like it.
        QCOMPARE(d->geometry(), s.principal->geometry());
        QCOMPARE(d->windowTitle(), s.principal->windowTitle());
        QCOMPARE(Aspecto::Fondo(d).toImage(), Aspecto::Fondo(s.principal).toImage());
        QVERIFY(!Aspecto::Fondo(d).isNull());
        Clic(d, Cierre(ventana));
    });
    AbrirDesdeLaPrincipal(s.principal, ventana);
    QCOMPARE(Ayudas::ModalesNoAbiertos(), 0);
}

void tst_Salir::reglasLavanda_data() { marcoTituloYFondo_data(); }

void tst_Salir::reglasLavanda()
{
    QFETCH(QString, ventana);
    Escena s;
    QVERIFY(s.Lista());
    auto v = Construir(s.principal, ventana);
    const QImage i = v->grab().toImage();
    const QColor lavanda(0xC0, 0xC0, 0xFF);
    for (int y : {260, 340}) {
        for (int x : {264, 436, 608}) QCOMPARE(i.pixelColor(x, y), lavanda);
        QVERIFY(i.pixelColor(263, y) != lavanda);
        QVERIFY(i.pixelColor(609, y) != lavanda);
        QVERIFY(i.pixelColor(436, y - 1) != lavanda);
        QVERIFY(i.pixelColor(436, y + 1) != lavanda);
    }
}

void tst_Salir::tabNoSaleEnterPulsaElBotonEnfocado_data() { marcoTituloYFondo_data(); }

void tst_Salir::tabNoSaleEnterPulsaElBotonEnfocado()
{
    // Opened, the focus is on the closing button, without a ring: Tab and Shift+Tab do
    // nothing but move the focus, no link opens, and Enter presses the focused button.
    QFETCH(QString, ventana);
    Escena s;
    QVERIFY(s.Lista());
    Ayudas::AlAbrirseModal([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        QVERIFY(d);
        QTRY_COMPARE(QApplication::focusWidget(), d->findChild<QWidget*>(Cierre(ventana)));
        QWidget* anillo = d->findChild<QWidget*>("AnilloFoco");
        QVERIFY(anillo && !anillo->isVisible());
        for (int tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), d);
        }
        QCOMPARE(QApplication::focusWidget(), d->findChild<QWidget*>(Cierre(ventana)));
        QVERIFY(anillo->isVisible());
        QVERIFY(s.Enlaces.empty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    AbrirDesdeLaPrincipal(s.principal, ventana);
    QCOMPARE(Ayudas::ModalesNoAbiertos(), 0);
}

QTEST_MAIN(tst_Salir)
#include "tst_salir.moc"
