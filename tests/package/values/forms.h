/* Shows unnamed, tagged, same-line and nested enumerations; a list starts at 0 unless given a
   number, so L1 is 0 but L2 is 7. */
enum { ANON_A, ANON_B };
enum tagged { T_A = 3 }; enum { L1 }; enum { L2 = 7 };
enum tagged t; enum tagged *pointer;
struct holder { enum { IN_STRUCT = 11 } kind; };
