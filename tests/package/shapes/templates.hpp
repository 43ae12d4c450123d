// Hands N back as a constant of type T. The enumerators built on it hold commas, > and << inside
// their initialisers, so a comma there need not end an enumerator: T_ARG is 7, and T_SHIFT is 1 <<
// 3, or 8.
template <int N, typename T = int> struct Tmpl { static constexpr T value = N; };
enum Templated {
    T_ARG = Tmpl<7>::value,
    T_TWO = Tmpl<2, long>::value,
    T_CMP = (Tmpl<2>::value > 1),
    T_SHIFT = Tmpl<(1 << 3)>::value,
    T_COMMA = Tmpl<1, int>::value + sizeof(Tmpl<3, char>)
};
