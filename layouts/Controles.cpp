#include "layouts/Controles.h"

#include "layouts/Aspecto.h"
#include "services/Enlaces.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>

Etiqueta::Etiqueta(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

Imagen::Imagen(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::NoFocus); }

void Imagen::setImagen(const QString& Nombre)
{
    imagen_ = Nombre;
    const QPixmap p = Aspecto::Dibujo(Nombre);
    setPixmap(p);
    if (!p.isNull()) resize(p.deviceIndependentSize().toSize());
}

// ---- Pulsable ---------------------------------------------------------------------------

Pulsable::Pulsable(QWidget* parent) : QAbstractButton(parent)
{
    // Inked as a label, not as a button face.
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Aspecto::Puntero());
}

void Pulsable::Enlazar(const QString& Direccion)
{
    setDireccion(Direccion);
    connect(this, &Pulsable::clicked, this, [this] { XF::Visitar(direccion()); });
}

void Pulsable::keyPressEvent(QKeyEvent* e)
{
    // Qt's button takes Space and Enter presses it too, as a dialog's default button would,
    // both without modifiers; every other key goes on to the window (Qt's button would move
    // the focus on the arrows).
    const bool sola = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!sola || e->isAutoRepeat()) break;
        e->accept();
        click();
        return;
    case Qt::Key_Space:
        if (!sola) break;
        QAbstractButton::keyPressEvent(e);
        return;
    default:
        break;
    }
    e->ignore();
}

void Pulsable::mouseDoubleClickEvent(QMouseEvent* e)
{
    // QWidget would treat the second press as a new one, and its release as a second click.
    e->accept();
}

// ---- BotonImagen ------------------------------------------------------------------------

BotonImagen::BotonImagen(QWidget* parent) : Pulsable(parent) {}

void BotonImagen::setImagen(const QString& Nombre)
{
    imagen_ = Nombre;
    dibujo_ = Aspecto::Dibujo(Nombre);
    if (!dibujo_.isNull()) resize(dibujo_.deviceIndependentSize().toSize());
    update();
}

void BotonImagen::setPunteroNormal(bool Normal)
{
    punteroNormal_ = Normal;
    if (Normal) setCursor(Qt::ArrowCursor);
    else setCursor(Aspecto::Puntero());
}

void BotonImagen::paintEvent(QPaintEvent*)
{
    // As a label places its picture.
    QPainter p(this);
    style()->drawItemPixmap(&p, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, dibujo_);
}

// ---- Enlace -----------------------------------------------------------------------------

Enlace::Enlace(QWidget* parent) : Pulsable(parent)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    setPalette(p);
}

void Enlace::setAlignment(Qt::Alignment a)
{
    alineacion_ = a;
    update();
}

QRect Enlace::CajaDelTexto() const
{
    return fontMetrics().boundingRect(rect(), int(alineacion_) | Qt::TextWordWrap, text()).adjusted(-1, 0, 1, 0)
           & rect();
}

void Enlace::paintEvent(QPaintEvent*)
{
    // As a plain-text label draws its words.
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alineacion_) | Qt::TextWordWrap | Qt::TextForceLeftToRight,
                          palette(), isEnabled(), text(), foregroundRole());
}

// ---- CasillaSemana ----------------------------------------------------------------------

CasillaSemana::CasillaSemana(QWidget* parent) : Pulsable(parent)
{
    setCursor(Qt::ArrowCursor);
    setCheckable(true);
}

void CasillaSemana::keyPressEvent(QKeyEvent* e)
{
    // Up and Down: Qt's move to the nearest box of the other row in the group, which checks
    // it; the box reached is pressed also when none was checked (a week past the grid).
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && group()) {
        QAbstractButton::keyPressEvent(e);
        auto* llegada = hasFocus() ? nullptr : qobject_cast<CasillaSemana*>(window()->focusWidget());
        if (llegada && !llegada->isChecked()) llegada->click();
        return;
    }
    Pulsable::keyPressEvent(e);
}

void CasillaSemana::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xAA, 0x32));
    Aspecto::Contorno(p, rect(), palette().color(QPalette::WindowText));
    // The number laid out as a label that takes the focus lays out its text: a text
    // document centred in the box. drawText centres it on another line at twice the
    // density, one device pixel higher.
    QTextDocument d;
    d.setUndoRedoEnabled(false);
    d.setDefaultFont(font());
    QTextOption o = d.defaultTextOption();
    o.setAlignment(Qt::AlignCenter);
    o.setWrapMode(QTextOption::ManualWrap);
    d.setDefaultTextOption(o);
    d.setPlainText(text()); // before the margin: it resets the frame
    QTextFrameFormat marco = d.rootFrame()->frameFormat();
    marco.setMargin(0);
    d.rootFrame()->setFrameFormat(marco);
    const QRect cr = contentsRect();
    d.setTextWidth(cr.width());
    const qreal alto = d.documentLayout()->documentSize().height();
    const QRect caja = QRectF(cr.x(), cr.y() + qMax((cr.height() - alto) / 2, qreal(0)), cr.width(), cr.height())
                           .toAlignedRect();
    p.translate(caja.topLeft());
    p.setClipRect(caja.translated(-caja.topLeft()));
    QAbstractTextDocumentLayout::PaintContext c;
    c.palette = palette();
    c.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    d.documentLayout()->draw(&p, c);
}

// ---- Recuadro and Regla -------------------------------------------------------------------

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
