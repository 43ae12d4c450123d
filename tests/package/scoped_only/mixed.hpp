// Nothing to name from outside, and not only for being scoped.
enum class colour { red, green };

template <typename T> struct box {
    enum { size = sizeof(T) };
};
