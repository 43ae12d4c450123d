// Attributes stand before a type's name, after an enumerator's name and on an unnamed enumeration;
// the values stay 6, 7, 1 and 2.
enum [[deprecated]] Flagged { FLAGGED_A [[maybe_unused]] = 6, FLAGGED_B };
enum __attribute__((packed)) Packed { PACKED_A = 1 };
struct [[nodiscard]] Holder { enum [[maybe_unused]] { HELD = 2 }; };
