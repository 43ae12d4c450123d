/*
 * Doubles ALIASED_BASE, which must be known once aliased_base.h has been read.
 */
#include <aliased_base.h>
enum with_alias { FROM_ALIAS = ALIASED_BASE * 2 };
