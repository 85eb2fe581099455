#pragma once
// The look every window shares: sizes, fonts, the artwork's pictures, the pointer, the
// icon and the background picture.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

class QPainter;
class QRect;
class QWidget;

namespace Aspecto {

inline constexpr int Ancho = 640;
inline constexpr int Alto = 480;

// Font styles, named in the forms by the dynamic property "estilo".
enum class Estilo { Normal, Negrita, Texto, Caja, Resultado, Cifra };
QFont Fuente(Estilo e);
QFont FuenteDe(const QWidget* w); // the style its "estilo" property names
QStringList FamiliasFuente();
// The face the program carries, Liberation Sans cut down to what it shows.
inline constexpr char FamiliaPropia[] = "Lunavela Sans";
// Loads it when the desktop has neither Liberation Sans nor Arial (once; Fuente calls it):
// whether it was loaded.
bool CargarFuentePropia();

QPixmap Dibujo(const QString& Nombre); // a picture of the artwork, e.g. "fondo.jpg"
QString RutaImagen(const QString& Nombre); // its resource path for this screen's density
// The resource paths of the pointer and of the pictures named, in that order.
QStringList ImagenesDeArranque(const QStringList& Nombres);
QCursor Puntero();                     // the light-blue arrow of buttons and links
QIcon Icono();
QIcon SinIcono(); // a window given it shows none, not its owner's

// Background picture drawn at the client area's top-left corner.
void PonerFondo(QWidget* Forma, const QPixmap& Cuadro);
QPixmap Fondo(const QWidget* Forma);

// The window's font, and its controls' fonts, palettes and the date boxes' flat look.
void Vestir(QWidget* Forma);

// A one-pixel outline just inside Caja.
void Contorno(QPainter& p, const QRect& Caja, const QColor& Color);

} // namespace Aspecto
