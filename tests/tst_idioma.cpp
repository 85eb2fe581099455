// Qt's own texts are Spanish too: the context menus of the text boxes, read as the user
// opens them, with a right click.
#include "tests/ayudas/Ayudas.h"
#include "layouts/Idioma.h"
#include "windows/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// Right-clicks Caja through its window, as the window system delivers it, and returns the
// entries of the menu that opens (without their mnemonics and shortcuts), closing it.
QStringList MenuContextual(QWidget* Caja)
{
    QStringList entradas;
    bool visto = false;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) entradas << a->text().section(u'\t', 0, 0).remove(u'&');
        visto = true;
        espera.stop();
        menu->close();
    });
    espera.start();
    QWidget* ventana = Caja->window();
    QTest::mouseClick(ventana->windowHandle(), Qt::RightButton, {},
                      Caja->mapTo(ventana, QPoint(Caja->width() / 2, Caja->height() / 2)));
    if (!QTest::qWaitFor([&] { return visto; }, 3000)) return {QStringLiteral("(no menu)")};
    return entradas;
}

} // namespace

class tst_Idioma : public QObject {
    Q_OBJECT
private slots:
    void init() { Ayudas::ReiniciarModales(); }
    void cleanup() { QCOMPARE(Ayudas::ModalesNoAbiertos(), 0); }
    void menuDeLaCajaDeInformacion();
    void menuDeUnaCajaDeFecha();
};

// The main window's read-only information text.
void tst_Idioma::menuDeLaCajaDeInformacion()
{
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    QVERIFY(QTest::qWaitForWindowExposed(&s.m));
    auto* texto = s.m.findChild<QPlainTextEdit*>("txtInfo");
    QVERIFY(texto);
    QCOMPARE(MenuContextual(texto->viewport()), (QStringList{"Copiar", "Seleccionar todo"}));
}

// An editable date box of the FUR entry.
void tst_Idioma::menuDeUnaCajaDeFecha()
{
    Ayudas::Escena s(QDate(2010, 6, 1), QDate(2010, 8, 15));
    QStringList entradas;
    s.Abrir(QStringLiteral("imgFUR"), [&](QWidget* v) {
        entradas = MenuContextual(Ayudas::Caja(v, 0));
        Ayudas::Clic(v, "imgCancelar");
    });
    QCOMPARE(entradas, (QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Borrar",
                                    "Seleccionar todo"}));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As the program starts: the translation compiled into it, installed before any window.
    if (!Idioma::TraducirQt(app)) {
        qWarning("Qt's Spanish translation did not load");
        return 1;
    }
    tst_Idioma t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_idioma.moc"
