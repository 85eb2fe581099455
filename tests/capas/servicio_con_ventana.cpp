// Must not compile: the services see Qt Core only.
#include "layouts/Controles.h"
