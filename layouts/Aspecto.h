#pragma once
// The shared look of every window: picture buttons, link labels, labels, frames and
// rules, fonts and window styles. Forms promote their controls to these classes.
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace Aspecto {

inline constexpr int Ancho = 640;
inline constexpr int Alto = 480;

// Font styles, named in the forms by the dynamic property "estilo".
enum class Estilo { Normal, Negrita, Texto, Caja, Resultado, Cifra };
QFont Fuente(Estilo e);
QStringList FamiliasFuente();

QPixmap Dibujo(const QString& Nombre); // a picture of the artwork, e.g. "fondo.jpg"
QString RutaImagen(const QString& Nombre); // its resource path for this screen's density
// The resource paths of the pointer and of the pictures named, in that order.
QStringList ImagenesDeArranque(const QStringList& Nombres);
QCursor Puntero();                     // the light-blue arrow of buttons and links
QIcon Icono();

// Window styles.
enum class Marco { MinimizarYCerrar, SinBotones, SoloCerrar, Dialogo };
// Size, frame, icon, fonts of the controls; called once the form is set up. Also what the
// keyboard and assistive technology need: Tab goes through the text boxes, then the picture
// buttons and links in reading order, and a ring marks the one that has the focus from the
// keyboard (never after a click).
void PrepararVentana(QWidget* Ventana, Marco Tipo);
// Background picture drawn at the client area's top-left corner.
void PonerFondo(QWidget* Ventana, const QPixmap& Fondo);
QPixmap Fondo(const QWidget* Ventana);
// Centre on the window it is opened from, or on the screen.
void Centrar(QWidget* Ventana, const QWidget* Sobre);

// The main window, whose title and background every other window copies.
QWidget* WidgetPrincipal();

} // namespace Aspecto

// A label as every window draws it: plain text, transparent, wrapped at words, cut at
// the bottom of its box.
class Etiqueta : public QLabel {
    Q_OBJECT
public:
    explicit Etiqueta(QWidget* parent = nullptr);
};

// Tells a left click (press and release inside the control) from other mouse input. The
// second click of a double-click is no click, as on Windows.
class ClicIzquierdo {
public:
    void Pulsar(QMouseEvent* e);
    void DobleClic(QMouseEvent* e);
    bool Soltar(QMouseEvent* e, const QWidget* Control); // true for a click
private:
    bool pulsado_ = false;
};

namespace Aspecto {
// Space and Enter press a picture button or a link that holds the focus; false for every
// other key.
bool TeclaQuePulsa(const QKeyEvent* e);
// Presses a picture button, a link or a week box as its click does; after the current
// event, so that a window it opens never runs inside an accessibility call.
void PulsarMasTarde(QWidget* Control);
}

// A picture at its natural size, with no action (the logo).
class Imagen : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString imagen READ imagen WRITE setImagen)
public:
    explicit Imagen(QWidget* parent = nullptr);
    QString imagen() const { return imagen_; }
    void setImagen(const QString& Nombre);
private:
    QString imagen_;
};

// A picture that reacts to a left click, with no hover or pressed look. A click never
// gives it the focus; Tab does, and then Space or Enter press it. To assistive technology
// it is a push button, or a link when it opens a web address.
class BotonImagen : public Imagen {
    Q_OBJECT
    Q_PROPERTY(bool punteroNormal READ punteroNormal WRITE setPunteroNormal)
    Q_PROPERTY(QString direccion READ direccion WRITE setDireccion)
public:
    explicit BotonImagen(QWidget* parent = nullptr);
    bool punteroNormal() const { return punteroNormal_; }
    void setPunteroNormal(bool Normal);
    QString direccion() const { return direccion_; }
    void setDireccion(const QString& Direccion) { direccion_ = Direccion; }
    Q_INVOKABLE void Pulsar() { emit clicked(); }
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
private:
    bool punteroNormal_ = false;
    QString direccion_;
    ClicIzquierdo clic_;
};

// A label that reports a left click, and Space or Enter while it holds the focus.
class EtiquetaClic : public Etiqueta {
    Q_OBJECT
public:
    explicit EtiquetaClic(QWidget* parent = nullptr);
    Q_INVOKABLE void Pulsar() { emit clicked(); }
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
private:
    ClicIzquierdo clic_;
};

// A navy label that opens a web page on a left click; reached by Tab, a link to assistive
// technology with its address as description.
class EtiquetaEnlace : public EtiquetaClic {
    Q_OBJECT
    Q_PROPERTY(QString direccion READ direccion WRITE setDireccion)
public:
    explicit EtiquetaEnlace(QWidget* parent = nullptr);
    QString direccion() const { return direccion_; }
    void setDireccion(const QString& Direccion) { direccion_ = Direccion; }
private:
    QString direccion_;
};

// One week of the week browser's grid: its number centred on orange, a thin border, the
// ordinary pointer. A push button "Semana N" to assistive technology.
class EtiquetaSemana : public EtiquetaClic {
    Q_OBJECT
public:
    explicit EtiquetaSemana(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent* e) override;
};

// The off-screen button that holds the focus in place of a read-only text: nothing for
// assistive technology to announce.
class BotonOculto : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// A one-pixel rectangle outline with a transparent inside; takes no clicks.
class Recuadro : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit Recuadro(QWidget* parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor& c);
protected:
    void paintEvent(QPaintEvent*) override;
private:
    QColor color_ = Qt::black;
};

// A one-pixel horizontal rule across its box's top row; takes no clicks.
class Regla : public Recuadro {
    Q_OBJECT
public:
    explicit Regla(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent*) override;
};

// Base of every secondary window: a modal dialog that takes the main window's title and
// background, where Enter and Escape do nothing the window's own controls do not.
class Ventana : public QDialog {
    Q_OBJECT
public:
    explicit Ventana(QWidget* parent = nullptr);
protected:
    // Title and picture of the main window; sizes, fonts, frame; centred on it.
    void CopiarDeLaPrincipal(Aspecto::Marco Tipo);
    void keyPressEvent(QKeyEvent* e) override;
};
