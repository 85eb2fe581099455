// Must be found: private API named from its module's folder.
#include <QtGui/qpa/qplatformwindow.h>
