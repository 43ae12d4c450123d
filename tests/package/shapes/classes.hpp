/*
 * Declares enumerators reached through their classes, as Outer::Inner::INNER is, and one at global
 * scope.
 */
#include <cstdint>
struct Outer {
    struct Inner {
        enum { INNER = 12 };
    };
    enum Typed : std::uint8_t { TYPED = 200 };
};
// The fixed type int is what lets the enumeration be declared before its enumerators are known.
enum Opaque : int;
enum Opaque : int { OPAQUE = -9 };
class Opened {
public:
    enum { PUBLIC_IN_CLASS = 13 };
};
