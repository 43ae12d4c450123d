// Exits 0 when the C function returns 1; extern "C" makes the linker look for its unmangled name.
extern "C" int mixed_one(void);

int main() { return mixed_one() - 1; }
