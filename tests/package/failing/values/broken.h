/* fine */
enum {
    A = UNDECLARED_VALUE
};
