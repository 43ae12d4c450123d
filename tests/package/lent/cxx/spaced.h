// A .h that only C++ reads: the language comes from the program's sources.
#include "spaced_base.h"
namespace spaced {
enum Kind { SPACED_FIRST = spaced::base + 1, SPACED_SECOND };
}
