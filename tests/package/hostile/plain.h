/*
 * Includes the warning headers but takes no value from them: CIRCLE is 0 and SQUARE 1, inside
 * namespace shapes when read as C++.
 */
#include "version.h"
#include <imported.h>
#include <system.h>
#ifdef __cplusplus
namespace shapes {
#endif
typedef enum {
    CIRCLE,
    SQUARE
} Shape;
#ifdef __cplusplus
}
#endif
