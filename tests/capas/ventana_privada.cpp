// Must not compile: only the placement file sees Qt's private API.
#include <QtGui/qpa/qplatformwindow.h>
