/* Layouts, macros and an enumeration whose constants the build takes from
   the compiler, and a variable, which is no constant. */
#include <stddef.h>

#define TASK_LIMIT 40
#define TASK_MASK (TASK_LIMIT - 1)
#define TASK_PICK(a, b) ((a) * 10 + (b))
#define TASK_PAIR 1, 2

enum task_state { TASK_IDLE = -3, TASK_RUN = 7 };

struct task {
    int prio[4];
    struct task *next;
    char c;
};

struct pair {
    char a;
    long long b;
    short s[3];
};

union word {
    char bytes[5];
    double d;
    long l;
};

extern int x;

#ifdef __cplusplus
template <int N, int M> struct pick {
    static const int value = N * M;
};
#endif
