#include "pictures/Ico.h"

#include <QFile>
#include <QtEndian>

namespace Dibujos {

namespace {

quint16 U16(const QByteArray& d, qsizetype i) { return qFromLittleEndian<quint16>(d.constData() + i); }
quint32 U32(const QByteArray& d, qsizetype i) { return qFromLittleEndian<quint32>(d.constData() + i); }

QImage Entrada(const QByteArray& d, quint32 Inicio, quint32 Tamano)
{
    const qsizetype fin = qsizetype(Inicio) + Tamano;
    if (fin > d.size() || Tamano < 40) return {};
    const quint32 cabecera = U32(d, Inicio);
    const qint32 ancho = qint32(U32(d, Inicio + 4));
    const qint32 alto = qint32(U32(d, Inicio + 8)) / 2; // the colours, then the mask
    const int bits = U16(d, Inicio + 14);
    const quint32 compresion = U32(d, Inicio + 16);
    quint32 colores = U32(d, Inicio + 32);
    if (cabecera < 40 || ancho <= 0 || ancho > 256 || alto <= 0 || alto > 256 || compresion != 0)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
    if (bits <= 8 && (colores == 0 || colores > (1u << bits))) colores = 1u << bits;
    if (bits > 8) colores = 0;

    const qsizetype paleta = qsizetype(Inicio) + cabecera;
    const qsizetype filaColor = ((qsizetype(ancho) * bits + 31) / 32) * 4;
    const qsizetype filaMascara = ((qsizetype(ancho) + 31) / 32) * 4;
    const qsizetype pixeles = paleta + qsizetype(colores) * 4;
    const qsizetype mascara = pixeles + filaColor * alto;
    if (mascara + filaMascara * alto > fin) return {};

    const auto* b = reinterpret_cast<const uchar*>(d.constData());
    // A 32-bit image carries its own transparency and the mask is ignored, unless every
    // alpha is zero (an image from before alpha channels).
    bool usarMascara = true;
    if (bits == 32)
        for (qsizetype i = pixeles + 3; i < mascara && usarMascara; i += 4) usarMascara = b[i] == 0;
    QImage img(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) return {};
    for (int y = 0; y < alto; ++y) {
        // Rows are stored bottom up.
        const uchar* c = b + pixeles + filaColor * (alto - 1 - y);
        const uchar* m = b + mascara + filaMascara * (alto - 1 - y);
        auto* destino = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < ancho; ++x) {
            QRgb p;
            if (bits > 8) {
                const uchar* q = c + x * (bits / 8);
                p = qRgba(q[2], q[1], q[0], bits == 32 && !usarMascara ? q[3] : 255);
            } else {
                const int porByte = 8 / bits;
                const int indice = (c[x / porByte] >> ((porByte - 1 - x % porByte) * bits)) & ((1 << bits) - 1);
                if (quint32(indice) >= colores) return {};
                const uchar* q = b + paleta + indice * 4;
                p = qRgb(q[2], q[1], q[0]);
            }
            const bool transparente = usarMascara && ((m[x / 8] >> (7 - x % 8)) & 1);
            destino[x] = transparente ? 0 : qPremultiply(p);
        }
    }
    return img;
}

} // namespace

QList<QImage> LeerIco(const QByteArray& Datos)
{
    QList<QImage> imagenes;
    if (Datos.size() < 6 || U16(Datos, 0) != 0 || U16(Datos, 2) != 1) return imagenes;
    const int n = U16(Datos, 4);
    if (Datos.size() < 6 + 16 * qsizetype(n)) return imagenes;
    for (int i = 0; i < n; ++i) {
        const qsizetype e = 6 + 16 * qsizetype(i);
        imagenes << Entrada(Datos, U32(Datos, e + 12), U32(Datos, e + 8));
    }
    return imagenes;
}

QList<QImage> LeerIco(const QString& Ruta)
{
    QFile f(Ruta);
    return f.open(QIODevice::ReadOnly) ? LeerIco(f.readAll()) : QList<QImage>();
}

} // namespace Dibujos
