// Must not compile: a form of the looks whose custom widget lives in the windows above.
#include "ui_formulario_con_ventana.h"
