#pragma once
#include "circular_other.h"
enum { CIRCULAR = CIRCULAR_OTHER + 1 };
