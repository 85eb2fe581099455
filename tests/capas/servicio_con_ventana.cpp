// Must not compile: the services see Qt Core only.
#include <QAbstractButton>
