// Tokens that hold what looks like an enumeration or a brace.
constexpr const char* raw = R"x(enum { FAKE = 1 }; })x";
constexpr char quote = '}';
enum Literals {
    SEPARATED = 1'000'000,
    LAMBDA = [] { return 3; }(),
    UTF8_CHAR = u8'a',
    WIDE_SHIFT = sizeof(decltype(1 >> 0)) << 2
};
