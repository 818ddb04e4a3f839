// The signal type is a header-only template.
#include "runtime/signal/Signal.h"
