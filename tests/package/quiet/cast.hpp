// Mixes underlying types: WIDE_TOP is 2^64 - 1, too large for a signed long long, while SMALL is
// negative.
enum Wide : unsigned long long { WIDE_ONE = 1, WIDE_TOP = 0xffffffffffffffffULL };
enum Small : int { SMALL = -3 };
enum Plain { PLAIN = 4 };
