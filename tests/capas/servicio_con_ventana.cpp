// Must not compile: the services see Qt Core only.
#include "layouts/Aspecto.h"
