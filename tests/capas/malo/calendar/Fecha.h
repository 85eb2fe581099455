// Must be found: the date rules know no Qt.
#include <QtCore/QString>
