/*
 * Supplies the number that spaced.h counts from: SPACED_FIRST becomes 61 and SPACED_SECOND 62.
 */
namespace spaced {
constexpr int base = 60;
}
