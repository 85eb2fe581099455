#pragma once
// The controls the forms promote: labels, pictures, the clickable picture buttons, links
// and week boxes (Qt's own buttons, painting themselves), frames and rules.
#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// A label as every window draws it: plain text, transparent, wrapped at words, cut at
// the bottom of its box.
class Etiqueta : public QLabel {
    Q_OBJECT
public:
    explicit Etiqueta(QWidget* parent = nullptr);
};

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

// What the picture buttons, links and week boxes share: Tab gives them the focus, a click
// never does (so a mouse user never sees the ring), Space and Enter press them, and the
// second click of a double-click is no click, as on Windows. To assistive technology a
// push button, or a link when it opens a web address.
class Pulsable : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString direccion READ direccion WRITE setDireccion)
public:
    explicit Pulsable(QWidget* parent = nullptr);
    QString direccion() const { return direccion_; }
    void setDireccion(const QString& Direccion) { direccion_ = Direccion; }
    // Opens the web page Direccion on a click, the address assistive technology announces
    // as its description: both from this one source.
    void Enlazar(const QString& Direccion);
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
private:
    QString direccion_;
};

// A picture that reacts to a left click, with no hover or pressed look.
class BotonImagen : public Pulsable {
    Q_OBJECT
    Q_PROPERTY(QString imagen READ imagen WRITE setImagen)
    Q_PROPERTY(bool punteroNormal READ punteroNormal WRITE setPunteroNormal)
    Q_PROPERTY(QPixmap pixmap READ pixmap)
public:
    explicit BotonImagen(QWidget* parent = nullptr);
    QString imagen() const { return imagen_; }
    void setImagen(const QString& Nombre);
    const QPixmap& pixmap() const { return dibujo_; }
    bool punteroNormal() const { return punteroNormal_; }
    void setPunteroNormal(bool Normal);
protected:
    void paintEvent(QPaintEvent*) override;
private:
    QString imagen_;
    QPixmap dibujo_;
    bool punteroNormal_ = false;
};

// Navy words that open a web page, wrapped and aligned as a label's.
class Enlace : public Pulsable {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool wordWrap READ wordWrap)
public:
    explicit Enlace(QWidget* parent = nullptr);
    Qt::Alignment alignment() const { return alineacion_; }
    bool wordWrap() const { return true; }
    void setAlignment(Qt::Alignment a);
    QRect CajaDelTexto() const; // where the words stand, for the focus ring
protected:
    void paintEvent(QPaintEvent*) override;
private:
    Qt::Alignment alineacion_ = Qt::AlignLeft | Qt::AlignTop;
};

// One week of the week browser's grid: its number centred on orange, a thin border, the
// ordinary pointer; checkable, for the grid's exclusive group, though the mark is never
// drawn; "Semana N", a push button, to assistive technology.
class CasillaSemana : public Pulsable {
    Q_OBJECT
public:
    explicit CasillaSemana(QWidget* parent = nullptr);
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;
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
