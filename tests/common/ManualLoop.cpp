#include "common/ManualLoop.h"
