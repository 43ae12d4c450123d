/* Needs the generated header, the forced macro, and both warning folders. */
#include "version.h"
#include <imported.h>
#include <system.h>
#ifdef __cplusplus
namespace paint {
#endif
typedef enum {
    RED = FORCED_BASE,
    GREEN = VERSION_MINOR,
    BLUE
} Colour;
#ifdef __cplusplus
}
#endif
