#include "layouts/Aspecto.h"

#include "pictures/Ico.h"
#include "pictures/Precarga.h"
#include "services/XF.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace Aspecto {

QStringList FamiliasFuente()
{
    // "Microsoft Sans Serif" is Windows' own outline substitute for the bitmap face.
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans"),
            QStringLiteral("Arial"), QStringLiteral("sans-serif")};
}

QFont Fuente(Estilo e)
{
    QFont f;
    f.setFamilies(FamiliasFuente());
    f.setStyleHint(QFont::SansSerif);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    switch (e) {
    case Estilo::Normal: f.setPointSizeF(8.25); break;
    case Estilo::Negrita: f.setPointSizeF(8.25); f.setBold(true); break;
    case Estilo::Texto: f.setPointSizeF(9.75); break;
    case Estilo::Caja: f.setPointSizeF(12); break;
    case Estilo::Resultado: f.setPointSizeF(18); break;
    case Estilo::Cifra: f.setPointSizeF(24); f.setBold(true); break;
    }
    return f;
}

namespace {

Estilo EstiloDe(const QWidget* w)
{
    const QString n = w->property("estilo").toString();
    if (n == u"negrita") return Estilo::Negrita;
    if (n == u"texto") return Estilo::Texto;
    if (n == u"caja") return Estilo::Caja;
    if (n == u"resultado") return Estilo::Resultado;
    if (n == u"cifra") return Estilo::Cifra;
    return Estilo::Normal;
}

} // namespace

QString RutaImagen(const QString& Nombre)
{
    // A screen of twice the density gets the picture drawn at twice the size (Qt takes
    // the ratio from the "@2x" in its name); on a 1x screen those files are never read.
    if (qApp->devicePixelRatio() > 1.0) {
        const QFileInfo n(Nombre);
        const QString doble = QStringLiteral(":/2x/%1@2x.%2").arg(n.completeBaseName(), n.suffix());
        if (QFileInfo::exists(doble)) return doble;
    }
    return QStringLiteral(":/") + Nombre;
}

namespace {

QPixmap Leer(const QString& Ruta)
{
    if (Precarga* p = Precarga::Activa())
        if (std::optional<QImage> i = p->Tomar(Ruta)) return QPixmap::fromImage(std::move(*i));
    return QPixmap::fromImage(LeerImagen(Ruta));
}

const QString& RutaPuntero()
{
    static const QString r = QStringLiteral(":/puntero.ico");
    return r;
}

} // namespace

QPixmap Dibujo(const QString& Nombre) { return Leer(RutaImagen(Nombre)); }

QStringList ImagenesDeArranque(const QStringList& Nombres)
{
    QStringList rutas{RutaPuntero()};
    for (const QString& n : Nombres) rutas << RutaImagen(n);
    return rutas;
}

QCursor Puntero()
{
    // The hot spot is the arrow's tip.
    static const QCursor c(Leer(RutaPuntero()), 15, 11);
    return c;
}

QIcon Icono()
{
    // The desktop entry's icon at the sizes a window or a task bar shows, 16 to 64 pixels;
    // 16 and 32 are the images of icono.ico.
    static const QIcon icono = [] {
        QIcon i;
        for (const QImage& imagen : LeerIco(QStringLiteral(":/iconos/ventana.ico")))
            i.addPixmap(QPixmap::fromImage(imagen));
        return i;
    }();
    return icono;
}

namespace {

// Paints the window's picture before the window's own painting, as plain copies of the
// rectangles to be painted. A palette brush, or one copy clipped to the whole paint region
// (the window less its opaque controls), is drawn span by span, and Qt hands such fills to
// painting threads that are started for it and linger half a minute.
class PintorFondo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(o);
            const QPixmap fondo = Fondo(w);
            const bool cubre = fondo.deviceIndependentSize().toSize() == w->size();
            QPainter p(w);
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) {
                p.setClipRect(r);
                if (!cubre) p.fillRect(r, w->palette().color(QPalette::Window));
                p.drawPixmap(0, 0, fondo);
            }
        }
        return false;
    }
};

} // namespace

void PonerFondo(QWidget* Ventana, const QPixmap& Fondo)
{
    if (!Ventana->property("fondo").isValid()) {
        Ventana->installEventFilter(new PintorFondo(Ventana));
        Ventana->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Ventana->setProperty("fondo", Fondo);
    Ventana->update();
}

QPixmap Fondo(const QWidget* Ventana)
{
    return Ventana->property("fondo").value<QPixmap>();
}

void Centrar(QWidget* Ventana, const QWidget* Sobre)
{
    const auto centrada = [](const QRect& Zona) {
        return Zona.topLeft() + QPoint((Zona.width() - Ancho) / 2, (Zona.height() - Alto) / 2);
    };
    if (Sobre && Sobre->isVisible()) {
        // Client area over client area, so that it covers its owner exactly even where
        // the two frames differ (move() would place the frame).
        Ventana->setGeometry(QRect(centrada(Sobre->geometry()), QSize(Ancho, Alto)));
        return;
    }
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        Ventana->move(centrada(pantalla->availableGeometry()));
}

QWidget* WidgetPrincipal() { return dynamic_cast<QWidget*>(XF::VentanaPrincipal()); }

void PrepararVentana(QWidget* Ventana, Marco Tipo)
{
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (Tipo) {
    case Marco::MinimizarYCerrar:
        f |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
             | Qt::WindowCloseButtonHint;
        break;
    case Marco::SinBotones: f |= Qt::Window; break;
    case Marco::SoloCerrar: f |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint; break;
    case Marco::Dialogo: f |= Qt::Dialog | Qt::WindowCloseButtonHint; break;
    }
    Ventana->setWindowFlags(f);
    Ventana->setFixedSize(Ancho, Alto);
    if (Tipo != Marco::Dialogo) Ventana->setWindowIcon(Icono());
    Ventana->setFont(Fuente(Estilo::Normal));

    for (QWidget* w : Ventana->findChildren<QWidget*>()) {
        if (w->property("estilo").isValid() || qobject_cast<QLabel*>(w))
            w->setFont(Fuente(EstiloDe(w)));
        if (w->property("opaco").toBool()) {
            // An opaque white label: a palette, not a style sheet, which would bring in
            // the whole style sheet machinery for one colour.
            QPalette p = w->palette();
            p.setColor(QPalette::Window, Qt::white);
            w->setPalette(p);
            w->setAutoFillBackground(true);
        }
        if (auto* caja = qobject_cast<QLineEdit*>(w)) {
            caja->setFont(Fuente(Estilo::Caja));
            caja->setFrame(true);
            // The flat look: a thin single-line border, white inside.
            caja->setStyleSheet(QStringLiteral(
                "QLineEdit { border: 1px solid #7a7a7a; background: #ffffff; color: palette(text);"
                " padding: 0px 1px; }"));
        }
        if (auto* texto = qobject_cast<QPlainTextEdit*>(w)) {
            texto->setFont(Fuente(Estilo::Texto));
            texto->setFrameShape(QFrame::NoFrame);
            texto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            texto->setReadOnly(true);
            QPalette p = texto->palette();
            p.setColor(QPalette::Base, Qt::white);
            texto->setPalette(p);
        }
    }
}

} // namespace Aspecto

// ---- Etiqueta --------------------------------------------------------------------------

Etiqueta::Etiqueta(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

// ---- Clicks, pictures and links ----------------------------------------------------------

void ClicIzquierdo::Pulsar(QMouseEvent* e)
{
    pulsado_ = e->button() == Qt::LeftButton;
    e->accept();
}

bool ClicIzquierdo::Soltar(QMouseEvent* e, const QWidget* Control)
{
    const bool clic = pulsado_ && e->button() == Qt::LeftButton
                      && Control->rect().contains(e->position().toPoint());
    pulsado_ = false;
    e->accept();
    return clic;
}

Imagen::Imagen(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::NoFocus); }

void Imagen::setImagen(const QString& Nombre)
{
    imagen_ = Nombre;
    const QPixmap p = Aspecto::Dibujo(Nombre);
    setPixmap(p);
    if (!p.isNull()) resize(p.deviceIndependentSize().toSize());
}

BotonImagen::BotonImagen(QWidget* parent) : Imagen(parent) { setCursor(Aspecto::Puntero()); }

void BotonImagen::setPunteroNormal(bool Normal)
{
    punteroNormal_ = Normal;
    if (Normal) setCursor(Qt::ArrowCursor);
    else setCursor(Aspecto::Puntero());
}

void BotonImagen::mousePressEvent(QMouseEvent* e) { clic_.Pulsar(e); }

void BotonImagen::mouseReleaseEvent(QMouseEvent* e)
{
    if (clic_.Soltar(e, this)) emit clicked();
}

EtiquetaClic::EtiquetaClic(QWidget* parent) : Etiqueta(parent) {}

void EtiquetaClic::mousePressEvent(QMouseEvent* e) { clic_.Pulsar(e); }

void EtiquetaClic::mouseReleaseEvent(QMouseEvent* e)
{
    if (clic_.Soltar(e, this)) emit clicked();
}

EtiquetaEnlace::EtiquetaEnlace(QWidget* parent) : EtiquetaClic(parent)
{
    setCursor(Aspecto::Puntero());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    setPalette(p);
}

EtiquetaSemana::EtiquetaSemana(QWidget* parent) : EtiquetaClic(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setCursor(Qt::ArrowCursor);
}

void EtiquetaSemana::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF, 0xAA, 0x32));
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QLabel::paintEvent(e);
}

// ---- Recuadro and Regla ----------------------------------------------------------------------

Recuadro::Recuadro(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Recuadro::setColor(const QColor& c)
{
    color_ = c;
    update();
}

void Recuadro::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(color_, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

Regla::Regla(QWidget* parent) : Recuadro(parent) {}

void Regla::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(color(), 1));
    p.drawLine(0, 0, width() - 1, 0);
}

// ---- Ventana ------------------------------------------------------------------------------

Ventana::Ventana(QWidget* parent) : QDialog(parent) {}

void Ventana::CopiarDeLaPrincipal(Aspecto::Marco Tipo)
{
    Aspecto::PrepararVentana(this, Tipo);
    if (const QWidget* principal = Aspecto::WidgetPrincipal()) {
        Aspecto::PonerFondo(this, Aspecto::Fondo(principal));
        setWindowTitle(principal->windowTitle());
        Aspecto::Centrar(this, principal);
    } else {
        Aspecto::Centrar(this, nullptr);
    }
}

void Ventana::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape and press a default button on Enter.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
