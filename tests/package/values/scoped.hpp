// Scoped enumerations have no constants of the header's; unscoped ones in
// namespaces and classes do.
#include "fruit_list.h"
enum class Scoped { SCOPED_X };
enum Plain { P1, P2 = 5 };
namespace ns {
enum Inner : unsigned long long { BIG_UNSIGNED = 0xffffffffffffffffULL };
}
struct Klass {
    enum { KLASS_VALUE = 9 };
};
