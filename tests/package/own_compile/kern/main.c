/*
 * Prints the struct's layout and two compile settings as define lines, as this compile sees them.
 */
#include <stdio.h>

#include "task.h"

int main(void) {
    printf("#define SIZE %d\n#define NEXT %d\n", (int)sizeof(struct task), (int)offsetof(struct task, next));
    /* The comparison gives 1 where plain char is signed and 0 where it is unsigned. */
    printf("#define SIGNED_CHAR %d\n#define LEVEL_SEEN %d\n", (char)-1 < 0, LEVEL);
    return 0;
}
