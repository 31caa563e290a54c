#include "demo/demointerpreter.h"

#include "demo/demolink.h"

void DemoInterpreter::qvEngine_main(DemoLink &, const QByteArray &, QByteArray &) { }
