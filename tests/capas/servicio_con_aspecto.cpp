// Must not compile: the services cannot reach the looks above them.
#include "layouts/Plataforma.h"
