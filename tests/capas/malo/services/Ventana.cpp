// Must be found: the services see Qt Core only.
#  include "qwidget.h"
