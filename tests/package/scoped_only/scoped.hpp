// Scoped enumerations alone: no program names their enumerators bare.
#include <cstdint>

enum class colour { red, green };

namespace net {
enum struct mode : std::uint8_t { off, on };
}

struct holder {
    enum class state : long { idle = -1, busy };
};
