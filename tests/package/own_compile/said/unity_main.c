/* Declares the function itself instead of including a header, and exits 0 when it returns 1. */
int unity_one(void);

int main(void) { return unity_one() - 1; }
