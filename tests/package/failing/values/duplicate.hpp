// One bare name in two namespaces: OUTPUT can hold only one.
namespace n1 {
enum { DUP = 1 };
}
namespace n2 {
enum { DUP = 2 };
}
