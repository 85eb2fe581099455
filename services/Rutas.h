#pragma once
// Where the two profile files live. A folder of the program's own that the user may
// write (a portable copy, the build folder) keeps both beside the program. An installed
// program, or one whose folder could not be written, keeps General.ini in the user's data
// folder, and from then on always there; an installed one reads Semanas.ini from the data
// installed with it.
#include <QString>

namespace XF {

struct RutasPerfiles {
    QString General;
    QString Semanas;
};

// The data installed with the program (share/lunavela/), seen from the program's folder.
QString CarpetaDatosInstalados(const QString& CarpetaPrograma);

// Whether a new file can be made in Carpeta: the profile writer needs a lock file and a
// temporary file beside the profile.
bool SePuedeEscribirEn(const QString& Carpeta);

// Decides both paths for a program in CarpetaPrograma, CarpetaDatos being the user's
// data folder. When General.ini belongs in CarpetaDatos and is not there yet, it is made
// there as a copy of the one beside the program or, failing that, of the installed one;
// an existing file is never replaced.
RutasPerfiles DecidirRutas(const QString& CarpetaPrograma, const QString& CarpetaDatos,
                           bool ProgramaEscribible);

} // namespace XF
