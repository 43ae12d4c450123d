// The enumerators are scoped: they are reached through the type, as Only::A, not bare.
enum class Only { A, B };
