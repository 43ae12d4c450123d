typedef enum {
    M_A = 1, /* first */ // note    M_B,
    M_C
} Marks;
