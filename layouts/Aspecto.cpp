#include "layouts/Aspecto.h"

#include "layouts/Plataforma.h"
#include "pictures/Ico.h"
#include "pictures/Precarga.h"
#include "services/XF.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <algorithm>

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

// An icon with no pictures. A window without an icon of its own takes its owner's or the
// application's; one given this icon has none.
class MotorSinIcono : public QIconEngine {
public:
    void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
    QIconEngine* clone() const override { return new MotorSinIcono; }
};

// A one-pixel outline inside Caja as four filled strips: a pen's line straddles the
// pixel grid, and at twice the density it came out one device pixel on the top and left
// and two on the right and bottom.
void Contorno(QPainter& p, const QRect& Caja, const QColor& Color)
{
    const int x = Caja.x(), y = Caja.y(), w = Caja.width(), h = Caja.height();
    p.fillRect(x, y, w, 1, Color);
    p.fillRect(x, y + h - 1, w, 1, Color);
    p.fillRect(x, y + 1, 1, h - 2, Color);
    p.fillRect(x + w - 1, y + 1, 1, h - 2, Color);
}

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
        // Above one device pixel per pixel the owner can stand on a device pixel that no
        // whole pixel reaches (an odd one at 2x, where the window manager's frame put it):
        // the window is then placed on the owner's own device pixel.
        const QWindow* suya = Sobre->windowHandle();
        if (suya && suya->handle() && suya->devicePixelRatio() != 1.0) {
            Ventana->winId();
            if (QPlatformWindow* mia = Ventana->windowHandle()->handle())
                mia->setGeometry(QRect(suya->handle()->geometry().topLeft(), mia->geometry().size()));
        }
        return;
    }
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        Ventana->move(centrada(pantalla->availableGeometry()));
}

QWidget* WidgetPrincipal() { return dynamic_cast<QWidget*>(XF::VentanaPrincipal()); }

bool TeclaQuePulsa(const QKeyEvent* e)
{
    const bool tecla = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    return tecla && !e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void PulsarMasTarde(QWidget* Control)
{
    QMetaObject::invokeMethod(Control, "Pulsar", Qt::QueuedConnection);
}

namespace {

bool EsPulsable(const QObject* o)
{
    return qobject_cast<const BotonImagen*>(o) || qobject_cast<const EtiquetaClic*>(o);
}

// The ring around the picture button or link that has the focus from the keyboard: one
// widget per window, above the controls and transparent to the mouse, drawn just outside
// the control's box. It stays hidden when the focus came any other way (the window
// opening), so a mouse user never sees it.
class AnilloFoco : public QWidget {
public:
    static constexpr int Margen = 3;

    explicit AnilloFoco(QWidget* Ventana) : QWidget(Ventana)
    {
        setObjectName(QStringLiteral("AnilloFoco"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void Vigilar(QWidget* Control) { Control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* c = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::FocusIn: {
            // QDialog sends a Tab focus event of its own when it is shown: not a key.
            if (!c->hasFocus()) break;
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            // Back from another window or a menu, the ring returns where it was.
            const bool vuelve = (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
                                && c == recordado_;
            recordado_ = nullptr;
            if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason
                || motivo == Qt::ShortcutFocusReason || vuelve)
                Rodear(c);
            break;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (c == control_) {
                if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) recordado_ = c;
                control_ = nullptr;
                hide();
            }
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            if (c == control_) Rodear(c);
            break;
        case QEvent::Hide:
            if (c == control_) {
                control_ = nullptr;
                hide();
            }
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        // Teal as the frames, with a navy inner line that reads on white, pink and orange.
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r.x(), r.y(), r.width(), 2, Teal);
        p.fillRect(r.x(), r.bottom() - 1, r.width(), 2, Teal);
        p.fillRect(r.x(), r.y(), 2, r.height(), Teal);
        p.fillRect(r.right() - 1, r.y(), 2, r.height(), Teal);
        p.setPen(QPen(Navy, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }

private:
    inline static const QColor Teal{0x00, 0xC0, 0xC0};
    inline static const QColor Navy{0x00, 0x00, 0x80};

    void Rodear(QWidget* c)
    {
        control_ = c;
        QRect caja = c->rect();
        // A link's ring goes round its words, not round the whole width of its box.
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty() && qobject_cast<EtiquetaEnlace*>(c))
            caja = l->fontMetrics().boundingRect(c->rect(), int(l->alignment()) | Qt::TextWordWrap, l->text())
                       .adjusted(-1, 0, 1, 0) & c->rect();
        caja.moveTopLeft(c->mapTo(parentWidget(), caja.topLeft()));
        setGeometry(caja.adjusted(-Margen, -Margen, Margen, Margen));
        raise();
        show();
        update();
    }

    QPointer<QWidget> control_;
    QPointer<QWidget> recordado_;
};

// Picture buttons, links and week boxes: push buttons or links with a press action that
// does what their click does.
class AccesiblePulsable : public QAccessibleWidget {
public:
    explicit AccesiblePulsable(QWidget* w) : QAccessibleWidget(w, QAccessible::PushButton) {}

    QAccessible::Role role() const override
    {
        return Direccion().isEmpty() ? QAccessible::PushButton : QAccessible::Link;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QString texto = static_cast<const QLabel*>(widget())->text();
            return qobject_cast<const EtiquetaSemana*>(widget()) ? QStringLiteral("Semana ") + texto : texto;
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty() && !Direccion().isEmpty())
            return Direccion();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& Accion) override
    {
        if (Accion == pressAction()) PulsarMasTarde(widget());
        else QAccessibleWidget::doAction(Accion);
    }
    QStringList keyBindingsForAction(const QString& Accion) const override
    {
        if (Accion == pressAction() && widget()->focusPolicy() != Qt::NoFocus)
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(Accion);
    }

private:
    QString Direccion() const { return widget()->property("direccion").toString(); }
};

// The off-screen focus holder: nothing for a screen reader to announce.
class AccesibleSilencioso : public QAccessibleWidget {
public:
    explicit AccesibleSilencioso(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.offscreen = true;
        s.focusable = false;
        s.focused = false;
        return s;
    }
    QStringList actionNames() const override { return {}; }
};

// The main window, a frame like any application's main window.
class AccesiblePrincipal : public QAccessibleWidget {
public:
    explicit AccesiblePrincipal(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
};

QAccessibleInterface* Fabrica(const QString& Clase, QObject* o)
{
    if (!o || !o->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(o);
    if (qobject_cast<BotonOculto*>(o)) return new AccesibleSilencioso(w);
    if (EsPulsable(o)) return new AccesiblePulsable(w);
    // By class name: the interface may be asked for before the window is set up.
    if (Clase == u"frmMain" && w->isWindow()) return new AccesiblePrincipal(w);
    return nullptr;
}

// Tab goes through the text boxes in their own order, then through the picture buttons
// and links from top to bottom and left to right.
void OrdenarTabulacion(QWidget* Ventana)
{
    QList<QWidget*> cajas, pulsables;
    for (QWidget* w : Ventana->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) cajas << w;
        else if (EsPulsable(w)) pulsables << w;
    }
    const auto lugar = [Ventana](const QWidget* w) {
        const QPoint p = w->mapTo(Ventana, QPoint(0, 0));
        return std::pair(p.y(), p.x());
    };
    std::stable_sort(pulsables.begin(), pulsables.end(),
                     [&](const QWidget* a, const QWidget* b) { return lugar(a) < lugar(b); });
    const QList<QWidget*> orden = cajas + pulsables;
    for (qsizetype i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

// Installed before any control exists: an interface, once made for a control, serves it
// for good.
const bool FabricaInstalada = [] {
    QAccessible::installFactory(Fabrica);
    return true;
}();

void PrepararTeclado(QWidget* Ventana)
{
    OrdenarTabulacion(Ventana);
    if (Ventana->findChild<AnilloFoco*>(QStringLiteral("AnilloFoco"), Qt::FindDirectChildrenOnly)) return;
    AnilloFoco* anillo = nullptr;
    for (QWidget* w : Ventana->findChildren<QWidget*>()) {
        if (!EsPulsable(w)) continue;
        if (!anillo) anillo = new AnilloFoco(Ventana);
        anillo->Vigilar(w);
    }
}

} // namespace

void PrepararVentana(QWidget* Ventana, Marco Tipo)
{
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Plataforma::MarcoFijo();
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
    Ventana->setWindowIcon(Tipo == Marco::Dialogo ? QIcon(new MotorSinIcono) : Icono());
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
    PrepararTeclado(Ventana);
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

void ClicIzquierdo::DobleClic(QMouseEvent* e)
{
    // The release that follows ends no click.
    pulsado_ = false;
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

BotonImagen::BotonImagen(QWidget* parent) : Imagen(parent)
{
    setCursor(Aspecto::Puntero());
    // Tab only: a click never takes the focus, so a mouse user never sees the ring.
    setFocusPolicy(Qt::TabFocus);
}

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

void BotonImagen::mouseDoubleClickEvent(QMouseEvent* e) { clic_.DobleClic(e); }

void BotonImagen::keyPressEvent(QKeyEvent* e)
{
    if (Aspecto::TeclaQuePulsa(e)) {
        e->accept();
        emit clicked();
        return;
    }
    Imagen::keyPressEvent(e);
}

EtiquetaClic::EtiquetaClic(QWidget* parent) : Etiqueta(parent) {}

void EtiquetaClic::mousePressEvent(QMouseEvent* e) { clic_.Pulsar(e); }

void EtiquetaClic::mouseReleaseEvent(QMouseEvent* e)
{
    if (clic_.Soltar(e, this)) emit clicked();
}

void EtiquetaClic::mouseDoubleClickEvent(QMouseEvent* e) { clic_.DobleClic(e); }

void EtiquetaClic::keyPressEvent(QKeyEvent* e)
{
    if (Aspecto::TeclaQuePulsa(e)) {
        e->accept();
        emit clicked();
        return;
    }
    Etiqueta::keyPressEvent(e);
}

EtiquetaEnlace::EtiquetaEnlace(QWidget* parent) : EtiquetaClic(parent)
{
    setCursor(Aspecto::Puntero());
    setFocusPolicy(Qt::TabFocus);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    setPalette(p);
}

EtiquetaSemana::EtiquetaSemana(QWidget* parent) : EtiquetaClic(parent)
{
    // In the Tab chain; the window leaves the policy on the week shown only.
    setFocusPolicy(Qt::TabFocus);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setCursor(Qt::ArrowCursor);
}

void EtiquetaSemana::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF, 0xAA, 0x32));
        Aspecto::Contorno(p, rect(), palette().color(QPalette::WindowText));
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
    Aspecto::Contorno(p, rect(), color_);
}

Regla::Regla(QWidget* parent) : Recuadro(parent) {}

void Regla::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(0, 0, width(), 1, color());
}

// ---- Ventana ------------------------------------------------------------------------------

Ventana::Ventana(QWidget* parent) : QDialog(parent) {}

void Ventana::CopiarDeLaPrincipal(Aspecto::Marco Tipo)
{
    Aspecto::PrepararVentana(this, Tipo);
    if (const QWidget* principal = Aspecto::WidgetPrincipal()) {
        Aspecto::PonerFondo(this, Aspecto::Fondo(principal));
        setWindowTitle(principal->windowTitle());
        setAccessibleDescription(windowTitle()); // the name says which window it is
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
