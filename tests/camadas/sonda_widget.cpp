// Must not compile: logic libraries do not reach the widget headers.
#include <QWidget>
