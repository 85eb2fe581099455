#pragma once
// The program's own icon files (the pointer and the window icon), decoded without Qt's
// ICO plugin: that plugin builds its transparency through a grey-scale conversion, which
// makes Qt compute its sRGB tables (eight thousand powf calls, libm's tables, a few dozen
// KB) before the first window.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace Dibujos {

// Every image of an icon file made of uncompressed bitmaps of 1, 4, 8, 24 or 32 bits per
// pixel, as premultiplied ARGB: transparent where the mask says so, or for 32 bits where
// the alpha channel does. An entry that is truncated, compressed or stored as PNG comes
// back as a null image; a file that is not an icon file gives an empty list.
QList<QImage> LeerIco(const QByteArray& Datos);
// The same for the file at Ruta (e.g. ":/puntero.ico"); an empty list if it cannot be read.
QList<QImage> LeerIco(const QString& Ruta);

} // namespace Dibujos
