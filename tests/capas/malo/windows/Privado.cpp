// Must be found: private API outside the placement file.
#include <QtGui/private/qguiapplication_p.h>
