// Must not compile: the date rules know no Qt.
#include <QString>
