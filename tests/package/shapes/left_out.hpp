// Each enumeration here but KEPT's is one no program can name from outside.
enum class Scoped { SCOPED_A };
template <typename T> struct Box {
    enum { IN_TEMPLATE = sizeof(T) };
};
inline int body() {
    enum { IN_BODY = 1 };
    return IN_BODY;
}
class Closed {
    enum { PRIVATE_MEMBER = 2 };
};
struct {
    enum { UNNAMED_CLASS = 3 };
} unnamed;
enum { KEPT = 4 };
