/* Expressions, macros and the target's sizes. */
#define BASE 10
enum ops {
    OP_A = BASE * 2,
    OP_B = OP_A + (1 << 4),
    OP_C = (int)sizeof(long) * 8,
    OP_D = 'x'
};
