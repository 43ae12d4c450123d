/*
 * Reached through circular.h, it skips that header as already read and declares CIRCULAR_OTHER for
 * it.
 */
#pragma once
#include "circular.h"
enum { CIRCULAR_OTHER = 4 };
