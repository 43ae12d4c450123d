#include "preprocessed_enums.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <utility>

#include "preprocessed_tokens.h"

namespace constgen_probe {

namespace {

Token punctuator(const char* text) {
    Token token;
    token.text = text;
    return token;
}

// The reasons an enumeration is left out, as the manual lists them.
constexpr const char* kScoped = "scoped";
constexpr const char* kInTemplate = "in a template";
constexpr const char* kInFunction = "in a function body";
constexpr const char* kNonPublic = "a non-public class member";
constexpr const char* kNoName = "in a class that has no name";
constexpr const char* kInParameterDeclaration = "in a parameter declaration";

// Where the scan fails rather than guess.
constexpr const char* kInExpression =
    "an enum defined inside an expression, a parameter list or a base clause, where C++ allows none outside a "
    "lambda's body";
constexpr const char* kUnplacedBraces = "an enum inside braces that open no body the scanner knows";

// How far ahead a head (of an enum, a class, a namespace) is read for the
// brace that would open its body; past it, an enum's head is a failure.
constexpr std::size_t kLookahead = 4096;
// How deep bodies (namespaces, classes, enumerations) nest before the scan
// gives up, so that a hostile text can't overflow the stack. Clang accepts
// no more brackets than this by default.
constexpr int kDeepest = 256;

// What becomes of the header's enumerations defined at a place.
struct Outcome {
    enum class Kind { Found, LeftOut, Failure };
    Kind kind;
    std::string scope;     // found: what names their enumerators from outside
    const char* why = "";  // left out: the reason; a failure: its message
};

Outcome found(std::string scope) { return {Outcome::Kind::Found, std::move(scope)}; }
Outcome leftOut(const char* reason) { return {Outcome::Kind::LeftOut, {}, reason}; }
Outcome failure(const char* message) { return {Outcome::Kind::Failure, {}, message}; }

// The file, a namespace's body or a class's, where declarations follow each
// other and enumerations are found.
struct Context {
    std::string scope;
    bool isClass = false;
    bool isPublic = true;  // with a class: the access where the parser stands
};

// What the tokens of a declaration so far tell about a brace that follows.
struct Head {
    bool parameters = false;          // parentheses after a name that takes no operand (sizeof, an attribute)
    bool initialiser = false;         // after "=": an expression follows
    bool alias = false;               // "using NAME =": a type follows, not an expression
    bool memberInitialisers = false;  // a constructor's ": a(1), b{2}"
    bool arrow = false;               // "->": a trailing return type
    bool typedefName = false;         // "typedef": a class without a name takes the first it declares
    std::string aliasName;            // "using NAME": NAME
    Token last;                       // none (no text) before the first: every token has some

    bool empty() const { return last.text.empty(); }
};

bool isText(const Token& token, std::string_view text) {
    return (token.kind == TokenKind::Punctuator || token.kind == TokenKind::Identifier) && token.text == text;
}

bool isAttributeWord(std::string_view word) {
    return word == "__attribute__" || word == "__attribute" || word == "__declspec" || word == "alignas" ||
           word == "_Alignas";
}

// Words whose parentheses hold an attribute, a type or an expression: they
// are no function's parameters.
bool takesOperand(const Token& token) {
    static constexpr std::string_view kWords[] = {
        "__attribute__", "__attribute", "__declspec",    "alignas",        "_Alignas", "decltype",
        "typeof",        "__typeof__",  "__typeof",      "sizeof",         "alignof",  "_Alignof",
        "__alignof__",   "__alignof",   "static_assert", "_Static_assert", "noexcept", "throw",
        "asm",           "__asm",       "__asm__",       "_Generic"};
    if (token.kind != TokenKind::Identifier) {
        return false;
    }
    return std::find(std::begin(kWords), std::end(kWords), token.text) != std::end(kWords) ||
           token.text.rfind("__builtin_", 0) == 0;
}

// Whether a brace in an expression after `last` opens a lambda's body:
// after its captures, its parameters, its specifiers or its return type.
bool opensLambda(const Token& last, bool arrow) {
    return arrow || isText(last, "]") || isText(last, ")") || isText(last, "mutable") || isText(last, "constexpr") ||
           isText(last, "consteval") || isText(last, "noexcept") || isText(last, "static");
}

std::string spelling(const Token& token) {
    if (token.kind == TokenKind::Number) {
        return "a number";
    }
    if (token.kind == TokenKind::Literal) {
        return "a literal";
    }
    return "`" + token.text + "`";
}

// The brackets a walk over tokens stands in; every walk counts them so.
// (), [] and {} count by their depth alone: memory must not grow with a
// text's nesting, and a closer of the wrong kind is the compiler's error.
// At depth 0 the angle brackets of template arguments count too, which a "<"
// opens only after a name: after a number or a bracket it compares.
class Brackets {
public:
    // What a token does to the depth. A closer with none open is the
    // enclosing walk's: it changes nothing.
    enum class Move { Opens, Closes, Unopened, Other };

    // In a body, after its brace: only braces count, so that a stray bracket
    // can't end it.
    static Brackets inBody() {
        Brackets brackets;
        brackets.bracesOnly_ = true;
        brackets.depth_ = 1;
        return brackets;
    }

    // Takes in the token at the walk's point, or the last one of what the
    // walk passed whole (a group, a body), which leaves the depth as it was.
    Move step(const Token& token) {
        const std::string_view t = token.punctuation();
        const bool afterName = std::exchange(afterName_, token.kind == TokenKind::Identifier);
        if (t == "{" || (!bracesOnly_ && (t == "(" || t == "["))) {
            ++depth_;
            return Move::Opens;
        }
        if (t == "}" || (!bracesOnly_ && (t == ")" || t == "]"))) {
            if (depth_ == 0) {
                return Move::Unopened;
            }
            --depth_;
            return Move::Closes;
        }
        if (depth_ == 0 && t == "<" && afterName) {
            ++angles_;
        } else if (depth_ == 0 && t == ">" && angles_ > 0) {
            --angles_;
        }
        return Move::Other;
    }

    std::size_t depth() const { return depth_; }
    std::size_t angles() const { return angles_; }  // open at depth 0

private:
    bool bracesOnly_ = false;
    std::size_t depth_ = 0;
    std::size_t angles_ = 0;
    bool afterName_ = false;
};

// An `enum` keyword and what follows it, up to the brace of its body if it
// has one.
struct EnumHead {
    bool definition = false;
    bool scoped = false;
    std::string qualifier;   // "S::" of "enum S::E : int {"
    std::string name;        // "E"; empty when it has none
    bool opaque = false;     // "enum E : int;", "enum class E;": a declaration that defines nothing
    std::size_t length = 0;  // of a definition: its tokens, the keyword and the brace included
};

class Parser {
public:
    Parser(Lexer& lexer, SourceLanguage language) : lexer_(lexer), cxx_(language == SourceLanguage::Cxx) {}

    HeaderEnumerations run() {
        declarations(Context{}, false);
        return std::move(result_);
    }

private:
    // ---- The tokens, read ahead as far as needed.

    // The token `ahead` places on; null at the end of the text, or as far
    // ahead as no head is read.
    const Token* peek(std::size_t ahead) {
        if (ahead >= kLookahead) {
            return nullptr;
        }
        while (ahead >= ahead_.size()) {
            Token token;
            if (!lexer_.next(token)) {
                return nullptr;
            }
            ahead_.push_back(std::move(token));
        }
        return &ahead_[ahead];
    }
    bool is(std::size_t ahead, std::string_view text) {
        const Token* token = peek(ahead);
        return token != nullptr && isText(*token, text);
    }
    bool isName(std::size_t ahead) {
        const Token* token = peek(ahead);
        return token != nullptr && token->kind == TokenKind::Identifier;
    }
    bool isClassKey(std::size_t ahead) {
        return is(ahead, "struct") || is(ahead, "union") || (cxx_ && is(ahead, "class"));
    }
    Token take() {
        if (peek(0) == nullptr) {
            return Token{};
        }
        Token token = std::move(ahead_.front());
        ahead_.pop_front();
        ++taken_;
        return token;
    }
    void drop(std::size_t count) {
        for (; count > 0 && peek(0) != nullptr; --count) {
            ahead_.pop_front();
            ++taken_;
        }
    }

    // Past a balanced (...), [...] or {...} that starts `ahead` places on.
    std::optional<std::size_t> pastBalanced(std::size_t ahead) {
        Brackets brackets;
        for (const Token* token = peek(ahead); token != nullptr; token = peek(++ahead)) {
            if (brackets.step(*token) == Brackets::Move::Closes && brackets.depth() == 0) {
                return ahead + 1;
            }
        }
        return std::nullopt;
    }

    // Past the template arguments <...> after the name `ahead` places on.
    std::optional<std::size_t> pastArguments(std::size_t ahead) {
        Brackets brackets;
        for (const Token* token = peek(ahead); token != nullptr; token = peek(++ahead)) {
            const std::string_view t = token->punctuation();
            if ((brackets.depth() == 0 && t == ";") || brackets.step(*token) == Brackets::Move::Unopened) {
                return std::nullopt;
            }
            if (brackets.depth() == 0 && brackets.angles() == 0 && t == ">") {
                return ahead + 1;
            }
        }
        return std::nullopt;
    }

    // The tokens from `from` up to `to`, as C++ reads them back: a blank only
    // between two words, and after a "<" that would begin a digraph.
    std::string spelt(std::size_t from, std::size_t to) {
        std::string text;
        const Token* previous = nullptr;
        for (std::size_t i = from; i < to; ++i) {
            const Token* token = peek(i);
            if (token == nullptr) {
                break;
            }
            const bool word = token->kind != TokenKind::Punctuator;
            if (previous != nullptr && ((word && previous->kind != TokenKind::Punctuator) ||
                                        (isText(*previous, "<") && token->text.rfind(':', 0) == 0))) {
                text += ' ';
            }
            text += token->text;
            previous = token;
        }
        return text;
    }

    // Past attributes and alignment, in any of the compilers' spellings.
    std::optional<std::size_t> pastAttributes(std::size_t ahead) {
        for (;;) {
            const bool word = isName(ahead) && isAttributeWord(peek(ahead)->text) && is(ahead + 1, "(");
            if (!word && !(is(ahead, "[") && is(ahead + 1, "["))) {
                return ahead;
            }
            const std::optional<std::size_t> end = pastBalanced(word ? ahead + 1 : ahead);
            if (!end) {
                return std::nullopt;
            }
            ahead = *end;
        }
    }

    // Past an enumeration's underlying type, of any spelling (decltype(x),
    // std::conditional_t<(N > 2), long, int>), to what ends it.
    std::optional<std::size_t> pastUnderlyingType(std::size_t ahead) {
        Brackets brackets;
        for (const Token* token = peek(ahead); token != nullptr; token = peek(++ahead)) {
            const std::string_view t = token->punctuation();
            const bool ends = t == ";" || t == "=" || ((t == "{" || t == ",") && brackets.angles() == 0);
            if ((brackets.depth() == 0 && ends) || brackets.step(*token) == Brackets::Move::Unopened) {
                return ahead;
            }
        }
        return std::nullopt;
    }

    // ---- Enumerations.

    // At an `enum` keyword: whether a body follows, and how far. An enum of
    // the header whose head can't be read throws: it might begin a body.
    EnumHead enumHead() {
        const Token& keyword = *peek(0);
        const bool mine = keyword.inHeader;
        const std::uint64_t line = keyword.line;
        auto unreadable = [&](const std::string& what) {
            if (mine) {
                throw ScanFailure(line, "an enum whose head the scanner can't read: " + what);
            }
            return EnumHead{};
        };
        EnumHead head;
        std::size_t i = 1;
        if (cxx_ && (is(i, "class") || is(i, "struct"))) {
            head.scoped = true;
            ++i;
        }
        static const std::string runsPast = "it runs past the text's end or " + std::to_string(kLookahead) + " tokens";
        const std::optional<std::size_t> name = pastAttributes(i);
        const Token* first = name ? peek(*name) : nullptr;
        if (first == nullptr) {
            return unreadable(runsPast);
        }
        i = *name;
        if (first->kind != TokenKind::Identifier && !is(i, "::") && !is(i, "{") && !is(i, ":")) {
            return unreadable(spelling(*first) + " after the keyword");
        }
        const bool global = is(i, "::");
        i += global ? 1 : 0;
        bool named = false;
        while (isName(i)) {
            named = true;
            const std::string& word = peek(i)->text;
            const std::optional<std::size_t> arguments = is(i + 1, "<") ? pastArguments(i) : i + 1;
            if (arguments && is(*arguments, "::") && isName(*arguments + 1)) {
                head.qualifier += word + spelt(i + 1, *arguments) + "::";
                i = *arguments + 1;
            } else {
                head.name = word;
                ++i;
                break;
            }
        }
        const std::optional<std::size_t> type = pastAttributes(i);
        if (!type) {
            return unreadable(runsPast);
        }
        i = *type;
        if (is(i, ":")) {
            const std::optional<std::size_t> end = pastUnderlyingType(i + 1);
            if (!end) {
                return unreadable("its underlying type runs past the text's end or " + std::to_string(kLookahead) +
                                  " tokens");
            }
            i = *end;
        }
        if (is(i, "{")) {
            if (global) {
                return unreadable("a name qualified from the global scope");
            }
            head.definition = true;
            head.length = i + 1;
            return head;
        }
        const Token* after = peek(i);
        if (after == nullptr) {
            return unreadable(runsPast);
        }
        if (!named || !continuesUse(*after)) {
            return unreadable(spelling(*after) + " where a body or a declarator belongs");
        }
        head.opaque = isText(*after, ";");
        return head;
    }

    // What may follow `enum NAME` where it names a type: a declarator, a
    // closing bracket, or the end of the declaration.
    static bool continuesUse(const Token& token) {
        if (token.kind == TokenKind::Identifier) {
            return true;
        }
        static constexpr std::string_view kAllowed[] = {"*", "&", "(", ")", ",", ";", "[", "]", ">", "=", "."};
        return token.kind == TokenKind::Punctuator &&
               std::find(std::begin(kAllowed), std::end(kAllowed), token.text) != std::end(kAllowed);
    }

    // At an `enum` keyword where declarations are found: a definition is
    // read whole, its enumerations accounted for, and true returned; anything
    // else (a use of a tag, an opaque declaration) returns false, nothing
    // consumed. `lambdaReason`: why an enum in a lambda of an initialiser is
    // left out.
    bool enumeration(const Outcome& here, const char* lambdaReason) {
        const EnumHead head = enumHead();
        if (!head.definition) {
            return false;
        }
        Nesting nesting(*this);  // its head and its values may hold more
        Token keyword = take();
        const std::uint64_t headEnd = taken_ + head.length - 2;
        const bool mine = keyword.inHeader;
        if (mine && here.kind == Outcome::Kind::Failure) {
            throw ScanFailure(keyword.line, here.why);
        }
        // Its place in the results is taken before those of any enumeration
        // defined in its head or its values: the order is the keywords'.
        const char* reason = mine ? leftOutFor(here, head) : nullptr;
        std::optional<std::size_t> index;
        if (mine && reason != nullptr) {
            result_.leftOut.push_back({keyword.line, reason});
        } else if (mine) {
            result_.enumerations.push_back({keyword.line, here.scope + head.qualifier, {}});
            index = result_.enumerations.size() - 1;
        }
        if (mine && keywords_ != nullptr) {
            keywords_->push_back(keyword.line);
        }
        passHead(headEnd, here.kind == Outcome::Kind::LeftOut ? here : inExpression(), lambdaReason);
        take();  // the brace
        if (reason != nullptr) {
            skipBody(leftOut(reason));
        } else {
            enumBody(index, keyword, lambdaReason);
        }
        return true;
    }

    // The step of every walk at an `enum`: a definition is read whole, and
    // `last` then stands for its closing brace; else false, nothing consumed.
    bool passEnumeration(Token& last, const Outcome& here, const char* lambdaReason) {
        if (!is(0, "enum") || !enumeration(here, lambdaReason)) {
            return false;
        }
        last = punctuator("}");
        return true;
    }

    // Where an enumeration defined in an expression goes: in C it is the
    // file's, as everywhere outside a function; C++ allows none.
    Outcome inExpression() const { return cxx_ ? failure(kInExpression) : found(""); }

    // Takes the tokens of a head up to `end` (counted in taken_), which the
    // look-ahead passed over: attributes, a name, an underlying type. Their
    // brackets may hold a lambda, or in C a GNU attribute's sizeof(enum
    // e { X }), read here like any expression's.
    void passHead(std::uint64_t end, const Outcome& enums, const char* lambdaReason) {
        Token last;
        while (taken_ < end && peek(0) != nullptr) {
            if (is(0, "(") || is(0, "[") || is(0, "{")) {
                last = group(enums, lambdaReason, last, false);
            } else if (!passEnumeration(last, enums, lambdaReason)) {
                last = take();
            }
        }
    }

    // Why an enumeration of the header defined `here` is left out, or null:
    // the place first, outermost, then the enumeration's own kind.
    const char* leftOutFor(const Outcome& here, const EnumHead& head) const {
        if (here.kind == Outcome::Kind::LeftOut) {
            return here.why;
        }
        if (isHidden(here.scope + head.qualifier + head.name + "::")) {
            return kNonPublic;
        }
        return head.scoped ? kScoped : nullptr;
    }

    // The enumerators, after the body's brace, through its closing one;
    // taken into the enumeration at `index` when there is one.
    void enumBody(std::optional<std::size_t> index, const Token& keyword, const char* lambdaReason) {
        const Outcome nested = inExpression();
        for (;;) {
            const Token* token = peek(0);
            if (token == nullptr) {
                unreadableBody(keyword, "the text ends inside its body");
                return;
            }
            if (is(0, "}")) {
                take();
                return;
            }
            if (token->kind != TokenKind::Identifier) {
                unreadableBody(keyword, spelling(*token) + " where an enumerator's name belongs");
                return;
            }
            Token name = take();
            const std::optional<std::size_t> attributes = pastAttributes(0);
            if (!attributes) {
                unreadableBody(keyword, "attributes that run past " + std::to_string(kLookahead) + " tokens");
                return;
            }
            passHead(taken_ + *attributes, nested, lambdaReason);
            if (index) {
                result_.enumerations[*index].enumerators.push_back(
                    {std::move(name.text), name.inHeader ? name.line : 0, uncertainNext_});
            }
            uncertainNext_ = false;
            if (is(0, "=")) {
                take();
                initialiser(nested, lambdaReason);
            }
            if (is(0, ",")) {
                take();
            } else if (!is(0, "}")) {
                const Token* after = peek(0);
                unreadableBody(keyword, after == nullptr ? std::string("the text ends inside its body")
                                                         : spelling(*after) + " after an enumerator");
                return;
            }
        }
    }

    // A header's enumeration fails; another's is passed over to its end.
    void unreadableBody(const Token& keyword, const std::string& what) {
        if (keyword.inHeader) {
            throw ScanFailure(keyword.line, "an enumeration the scanner can't read: " + what);
        }
        skipBody(failure(kUnplacedBraces));
    }

    // An enumerator's value, up to the comma or the brace that ends it (not
    // taken).
    //
    // In C every comma outside brackets ends it. In C++ a comma outside
    // (), [] and {} ends it only when an enumerator follows, its name then
    // its attributes then "=", "," or "}" (or "}" directly), and a "<" that
    // opened after a name is not still waiting for a ">" that comes before
    // any "=" or the closing "}" at this level: in X<1, K, 2>::v the commas
    // separate template arguments. Where the rule can't tell, the comma ends
    // the value: a name taken wrongly is the compiler's error, one missed
    // would be silent.
    void initialiser(const Outcome& nested, const char* lambdaReason) {
        Brackets brackets;  // the brackets themselves are group()'s
        bool arrow = false;
        Token last = punctuator("=");
        while (peek(0) != nullptr) {
            if (is(0, "}") || (is(0, ",") && (!cxx_ || endsEnumerator(brackets.angles())))) {
                return;
            }
            if (is(0, "(") || is(0, "[") || is(0, "{")) {
                last = group(nested, lambdaReason, last, arrow);
                arrow = false;
            } else if (!passEnumeration(last, nested, lambdaReason)) {
                arrow = arrow || is(0, "->");
                last = take();
            }
            brackets.step(last);
        }
    }

    // At a comma of an initialiser, outside brackets: whether it ends the
    // enumerator, by the rule above.
    bool endsEnumerator(std::size_t angles) {
        if (is(1, "}")) {
            return true;
        }
        if (!isName(1)) {
            return false;
        }
        const std::optional<std::size_t> after = pastAttributes(2);
        if (!after || (!is(*after, "=") && !is(*after, ",") && !is(*after, "}"))) {
            return false;
        }
        if (angles == 0) {
            return true;
        }
        uncertainNext_ = !closesAngle(1);
        return uncertainNext_;
    }

    // Whether a ">" at this level closes an angle bracket opened before
    // `ahead`, sooner than an "=" or the enumeration's "}".
    bool closesAngle(std::size_t ahead) {
        Brackets brackets;
        for (const Token* token = peek(ahead); token != nullptr; token = peek(++ahead)) {
            const std::string_view t = token->punctuation();
            if (brackets.depth() == 0 && (t == "=" || t == ";")) {
                return false;
            }
            if (brackets.depth() == 0 && brackets.angles() == 0 && t == ">") {
                return true;
            }
            if (brackets.step(*token) == Brackets::Move::Unopened) {
                return false;
            }
        }
        return false;
    }

    // ---- Brackets in expressions.

    // A bracketed group at the reader, ( [ or {, through its closing bracket;
    // returns the last token taken. Enumerations defined in it are placed by
    // `enums`; a lambda's body is passed over, its enumerations left out
    // for `lambdaReason`. `last` and `arrow` tell what came before.
    Token group(const Outcome& enums, const char* lambdaReason, Token last, bool arrow) {
        Brackets brackets;
        do {
            const Token* token = peek(0);
            if (token == nullptr) {
                break;
            }
            const std::string_view t = token->punctuation();
            if (t == "{" && cxx_ && opensLambda(last, arrow)) {
                take();
                skipBody(leftOut(lambdaReason));
                last = punctuator("}");
                arrow = false;
            } else if (!cxx_ && isClassKey(0) && cStructure(enums)) {
                last = punctuator("}");
            } else if (!passEnumeration(last, enums, lambdaReason)) {
                const Brackets::Move move = brackets.step(*token);
                if (move == Brackets::Move::Unopened) {
                    break;  // the caller's
                }
                if (move == Brackets::Move::Opens) {
                    arrow = arrow && t != "{";
                } else if (move == Brackets::Move::Other) {
                    arrow = t == "->" || (arrow && t != "," && t != ";");
                }
                last = take();
            }
        } while (brackets.depth() > 0);
        return last;
    }

    // ---- Regions whose enumerations are all left out.

    // Past the tokens of a body, after its brace through the closing one,
    // every enumeration of the header in them accounted for by `outcome`.
    void skipBody(const Outcome& outcome) { skip(Brackets::inBody(), outcome); }

    // Past the tokens of a declaration, through its ";" or its first braces,
    // likewise.
    void skipDeclaration(const Outcome& outcome) { skip(Brackets(), outcome); }

    void skip(Brackets brackets, const Outcome& outcome) {
        while (const Token* token = peek(0)) {
            if (is(0, "enum")) {
                const EnumHead head = enumHead();
                Token keyword = take();
                if (head.definition && keyword.inHeader) {
                    account(keyword, outcome);
                }
                continue;
            }
            const std::string_view t = token->punctuation();
            if (brackets.depth() == 0 && t == ";") {
                take();
                return;
            }
            const Brackets::Move move = brackets.step(*token);
            if (move == Brackets::Move::Unopened) {
                return;  // the enclosing scope's
            }
            const bool ends = move == Brackets::Move::Closes && brackets.depth() == 0 && t == "}";
            take();
            if (ends) {
                return;
            }
        }
    }

    void account(const Token& keyword, const Outcome& outcome) {
        if (outcome.kind == Outcome::Kind::Failure) {
            throw ScanFailure(keyword.line, outcome.why);
        }
        result_.leftOut.push_back({keyword.line, outcome.why});
        if (keywords_ != nullptr) {
            keywords_->push_back(keyword.line);
        }
    }

    // ---- Declarations.

    // The declarations of the file (`braced` false) or of a body, after its
    // brace and through the closing one.
    void declarations(const Context& outer, bool braced) {
        Nesting nesting(*this);
        Context here = outer;
        Head head;
        while (peek(0) != nullptr) {
            if (is(0, "}") || is(0, ";")) {
                const bool closes = is(0, "}");
                take();
                if (closes && braced) {
                    return;
                }
                head = Head{};
            } else if (!cxx_ && declaresParameters(head)) {
                parameterDeclarations();
            } else if (is(0, "enum")) {
                const Outcome outcome = cxx_ && head.initialiser ? failure(kInExpression) : outcomeIn(here);
                if (!passEnumeration(head.last, outcome, reasonIn(here, kInFunction))) {
                    const EnumHead opaque = enumHead();
                    if (head.empty() && opaque.opaque) {
                        hideMember(here, opaque.name);
                    }
                    head.last = take();
                    if (cxx_ && (is(0, "class") || is(0, "struct"))) {
                        head.last = take();
                    }
                }
            } else if (cxx_ && head.empty() && cxxDeclaration(here)) {
                head = Head{};
            } else if (cxx_ && is(0, "template") && !isText(head.last, "::") && !isText(head.last, ".") &&
                       !isText(head.last, "->")) {
                // A template's declaration, after "__extension__" or "export" too
                // (not "X::template Y", inside a template anyway).
                if (!explicitSpecialisation(here)) {
                    skipDeclaration(leftOut(reasonIn(here, kInTemplate)));
                }
                head = Head{};
            } else if (!head.initialiser && isClassKey(0) &&
                       (cxx_ ? classDefinition(here, head) : cStructure(found("")))) {
                head.last = punctuator("}");
            } else if (head.empty() && isClassKey(0) && isName(1) && is(2, ";")) {
                hideMember(here, peek(1)->text);  // "class I;", a member declared
                head.last = take();
            } else if (is(0, "(") || is(0, "[")) {
                parenthesised(here, head);
            } else if (is(0, "{")) {
                if (brace(here, head)) {
                    head = Head{};
                } else {
                    head.last = punctuator("}");
                }
            } else {
                Token token = take();
                if (isText(token, "=") && !head.alias && !(cxx_ && isText(head.last, "operator"))) {
                    head.initialiser = true;
                } else if (cxx_ && isText(token, ":") && head.parameters && !head.initialiser) {
                    head.memberInitialisers = true;
                } else if (isText(token, "->")) {
                    head.arrow = true;
                } else if (cxx_ && head.empty() && isText(token, "using")) {
                    head.alias = true;
                } else if (head.alias && head.aliasName.empty() && token.kind == TokenKind::Identifier) {
                    head.aliasName = token.text;
                } else if (isText(token, "typedef")) {
                    head.typedefName = true;
                }
                head.last = std::move(token);
            }
        }
    }

    // C: whether a word after a function's parameter list begins the old-style
    // declarations of its parameters ("int g(a) enum { K } a; {") rather
    // than an attribute or an assembler name.
    bool declaresParameters(const Head& head) {
        const Token* token = peek(0);
        if (!head.parameters || head.initialiser || !isText(head.last, ")") || token == nullptr ||
            token->kind != TokenKind::Identifier || isAttributeWord(token->text)) {
            return false;
        }
        return token->text != "asm" && token->text != "__asm" && token->text != "__asm__";
    }

    // Those declarations, up to the brace of the function's body (not taken,
    // so that the declaration's head still opens a body with it). Their
    // enumerators are the function's, as the parameters are.
    void parameterDeclarations() {
        const Outcome outcome = leftOut(kInParameterDeclaration);
        while (peek(0) != nullptr && !is(0, "{")) {
            const std::uint64_t before = taken_;
            skipDeclaration(outcome);
            if (taken_ == before) {
                return;  // a closing bracket of no declaration: the caller's
            }
        }
    }

    // A class's or an enumeration's name declared in a non-public part of a
    // class, kept so that its definition outside the class ("enum K::E : int
    // {", "struct O::I {") is known for a non-public member too.
    void hideMember(const Context& here, const std::string& name) {
        if (cxx_ && here.isClass && !here.isPublic && !name.empty()) {
            hidden_.insert(here.scope + name);
        }
    }

    // Whether a scope ("n::K::I::") lies in a member hidden so.
    bool isHidden(const std::string& scope) const {
        for (std::size_t end = scope.find("::"); end != std::string::npos; end = scope.find("::", end + 2)) {
            if (hidden_.count(scope.substr(0, end)) > 0) {
                return true;
            }
        }
        return false;
    }

    // Where an enumeration defined directly in `context` goes.
    static Outcome outcomeIn(const Context& context) {
        return context.isClass && !context.isPublic ? leftOut(kNonPublic) : found(context.scope);
    }

    // The reason a region in `context` is left out: a non-public member
    // hides all it holds, whatever else it is.
    static const char* reasonIn(const Context& context, const char* own) {
        return context.isClass && !context.isPublic ? kNonPublic : own;
    }

    // At the start of a C++ declaration: an access specifier, a namespace, a
    // linkage block or an export, taken whole.
    bool cxxDeclaration(Context& here) {
        if (here.isClass && (is(0, "public") || is(0, "protected") || is(0, "private")) && is(1, ":")) {
            here.isPublic = is(0, "public");
            drop(2);
            return true;
        }
        if (is(0, "namespace") || (is(0, "inline") && is(1, "namespace"))) {
            return namespaceDefinition(here);
        }
        if (is(0, "extern") && peek(1) != nullptr && peek(1)->kind == TokenKind::Literal && is(2, "{")) {
            drop(3);
            declarations(here, true);  // a linkage block names nothing
            return true;
        }
        if (is(0, "export")) {
            // A module's "export { ... }" names nothing; before a declaration
            // the word is dropped, and the declaration read as without it.
            if (is(1, "{")) {
                drop(2);
                declarations(here, true);
            } else {
                drop(1);
            }
            return true;
        }
        return false;
    }

    // "namespace a::inline b [[attributes]] {": its body, scope "a::b::"
    // inside; an anonymous namespace adds nothing. An alias is no body.
    bool namespaceDefinition(const Context& here) {
        const std::optional<std::size_t> name = pastAttributes(is(0, "inline") ? 2 : 1);
        if (!name) {
            return false;
        }
        std::size_t i = *name;
        std::string scope = here.scope;
        while (isName(i)) {
            if (!is(i, "inline")) {
                scope += peek(i)->text + "::";
            }
            ++i;
            if (is(i, "::")) {
                ++i;
            } else if (!is(i - 1, "inline")) {
                break;
            }
        }
        const std::optional<std::size_t> brace = pastAttributes(i);
        if (!brace || !is(*brace, "{")) {
            return false;
        }
        passHead(taken_ + *brace, inExpression(), kInFunction);
        take();  // the brace
        declarations(Context{scope, false, true}, true);
        return true;
    }

    // At a C++ class key: "struct [[attributes]] A::B<int> final : bases {"
    // opens the class's body, read here. Anything else (a use, a
    // declaration) returns false, nothing consumed. `head`: the declaration's
    // tokens before it, which may name a class that has no name of its own.
    bool classDefinition(const Context& here, const Head& head) {
        const bool privateByDefault = is(0, "class");
        const std::optional<std::size_t> first = pastAttributes(1);
        if (!first) {
            return false;
        }
        std::size_t i = *first;
        std::string name;
        while (isName(i)) {
            name += peek(i)->text;
            if (is(++i, "<")) {
                const std::optional<std::size_t> end = pastArguments(i - 1);
                if (!end) {
                    return false;
                }
                name += spelt(i, *end);
                i = *end;
            }
            if (!is(i, "::") || !isName(i + 1)) {
                break;
            }
            name += "::";
            ++i;
        }
        if (!name.empty() && is(i, "final")) {
            ++i;
        }
        const std::optional<std::size_t> end = pastAttributes(i);
        if (!end || (!is(*end, ":") && !is(*end, "{"))) {
            return false;
        }
        const bool bases = is(*end, ":");
        passHead(taken_ + *end, inExpression(), reasonIn(here, kInFunction));
        if (bases) {
            baseClause(here);
            if (!is(0, "{")) {
                return true;  // no body after all: the declaration goes on
            }
        }
        take();
        hideMember(here, name);
        if ((here.isClass && !here.isPublic) || isHidden(here.scope + name + "::")) {
            skipBody(leftOut(kNonPublic));
        } else if (!name.empty()) {
            declarations(Context{here.scope + name + "::", true, !privateByDefault}, true);
        } else if (head.alias && !head.aliasName.empty()) {
            // "using N = const struct { ... };" names it N, as a typedef does;
            // "using P = struct { ... } *;" names a pointer, and the class none.
            typedefClassBody(here, !privateByDefault, head.aliasName);
        } else if (head.typedefName) {
            typedefClassBody(here, !privateByDefault, "");
        } else {
            skipBody(leftOut(kNoName));
        }
        return true;
    }

    // "typedef struct { ... } N;": C++ names the class by the first name the
    // typedef declares for it, after the body. The body is read under a
    // scope of its own, then renamed N; when the typedef gives it no name
    // ("typedef struct { ... } *P;"), every enumeration of the body is left
    // out, in the order of their keywords, as in a class that has no name.
    // An alias declaration ("using N = ...") gives its name as ALIAS.
    void typedefClassBody(const Context& here, bool isPublic, const std::string& alias) {
        const std::string unnamed = here.scope + "\x01" + std::to_string(++unnamedClasses_) + "::";
        const std::size_t enumerations = result_.enumerations.size();
        const std::size_t leftOuts = result_.leftOut.size();
        std::vector<std::uint64_t> keywords;
        std::vector<std::uint64_t>* outer = std::exchange(keywords_, &keywords);
        declarations(Context{unnamed, true, isPublic}, true);
        keywords_ = outer;
        const std::string name = alias.empty() ? typedefName() : aliasAfterBody(alias);
        if (name.empty()) {
            result_.enumerations.resize(enumerations);
            result_.leftOut.resize(leftOuts);
            for (const std::uint64_t line : keywords) {
                result_.leftOut.push_back({line, kNoName});
            }
        } else {
            const std::string named = here.scope + name + "::";
            for (std::size_t i = enumerations; i < result_.enumerations.size(); ++i) {
                result_.enumerations[i].scope.replace(0, unnamed.size(), named);
            }
            std::vector<std::string> renamed;
            for (auto it = hidden_.lower_bound(unnamed); it != hidden_.end() && it->rfind(unnamed, 0) == 0;) {
                renamed.push_back(named + it->substr(unnamed.size()));
                it = hidden_.erase(it);
            }
            hidden_.insert(renamed.begin(), renamed.end());
        }
        if (outer != nullptr) {
            outer->insert(outer->end(), keywords.begin(), keywords.end());
        }
    }

    // After an alias declaration's class body: ALIAS when the alias is the
    // class itself, cv-qualified at most; "" when it is a pointer to it, or
    // an array, or a function.
    std::string aliasAfterBody(const std::string& alias) {
        std::optional<std::size_t> i = pastAttributes(0);
        while (i && (is(*i, "const") || is(*i, "volatile"))) {
            i = pastAttributes(*i + 1);
        }
        return i && is(*i, ";") ? alias : "";
    }

    // After a typedef's class body: the first declarator that is a plain
    // name ("} *P, N;" gives N), or "" when none is, or as far as the
    // look-ahead reads.
    std::string typedefName() {
        for (std::size_t i = 0;;) {
            const std::optional<std::size_t> declarator = pastAttributes(i);
            if (!declarator) {
                return "";
            }
            i = *declarator;
            while (is(i, "const") || is(i, "volatile")) {
                ++i;
            }
            if (isName(i)) {
                const std::optional<std::size_t> after = pastAttributes(i + 1);
                if (after && (is(*after, ",") || is(*after, ";"))) {
                    return peek(i)->text;
                }
            }
            for (;; ++i) {
                const Token* token = peek(i);
                if (token == nullptr || is(i, ";") || is(i, "{") || is(i, "}")) {
                    return "";
                }
                if (is(i, "(") || is(i, "[")) {
                    const std::optional<std::size_t> end = pastBalanced(i);
                    if (!end) {
                        return "";
                    }
                    i = *end - 1;
                } else if (is(i, ",")) {
                    ++i;
                    break;
                }
            }
        }
    }

    // "template <> struct Box<int> {": an explicit specialisation is no
    // template, and C++ names what it holds by its arguments (Box<int>::);
    // so a member enumeration's too, "template <> enum A<int>::E : int {".
    // Its prefix is taken, and the definition, and true returned; after any
    // other (a function's, a variable's), false, nothing consumed.
    bool explicitSpecialisation(const Context& here) {
        std::size_t i = 0;
        while (is(i, "template") && is(i + 1, "<") && is(i + 2, ">")) {
            i += 3;
        }
        if (i == 0 || (!isClassKey(i) && !is(i, "enum"))) {
            return false;
        }
        drop(i);
        if (is(0, "enum")) {
            enumeration(outcomeIn(here), reasonIn(here, kInFunction));
        } else {
            classDefinition(here, Head{});
        }
        return true;
    }

    // ": public B<int, 2>, private decltype([] { ... }())", up to the body's
    // brace (not taken).
    void baseClause(const Context& here) {
        Brackets brackets;  // the brackets themselves are group()'s
        Token last = take();
        while (peek(0) != nullptr && !is(0, ";") && !is(0, "}")) {
            if (is(0, "{") && brackets.angles() == 0) {
                return;
            }
            if (is(0, "(") || is(0, "[") || is(0, "{")) {
                last = group(failure(kInExpression), reasonIn(here, kInFunction), last, false);
            } else if (!passEnumeration(last, failure(kInExpression), reasonIn(here, kInFunction))) {
                last = take();
            }
            brackets.step(last);
        }
    }

    // At a C struct or union: with a body, read here, its enumerations
    // placed like those around it (C has one scope for them); else false,
    // nothing consumed.
    bool cStructure(const Outcome& here) {
        std::optional<std::size_t> brace = pastAttributes(1);
        if (brace && isName(*brace)) {
            brace = pastAttributes(*brace + 1);
        }
        if (!brace || !is(*brace, "{")) {
            return false;
        }
        passHead(taken_ + *brace, here, kInFunction);
        take();  // the brace
        if (here.kind != Outcome::Kind::Found) {
            skipBody(here);
        } else {
            declarations(Context{}, true);
        }
        return true;
    }

    // A ( or [ in a declaration: a parameter list, an attribute's or an
    // operator's operand, an array's bound.
    void parenthesised(const Context& here, Head& head) {
        const bool parameters = is(0, "(") && !head.initialiser && !head.empty() && !takesOperand(head.last) &&
                                head.last.kind != TokenKind::Number && head.last.kind != TokenKind::Literal;
        const Outcome enums = parameters && !cxx_ ? leftOut(kInParameterDeclaration) : inExpression();
        head.last = group(enums, reasonIn(here, kInFunction), head.last, head.arrow);
        head.parameters = head.parameters || parameters;
    }

    // A { in a declaration that opens no class, namespace or enumeration:
    // a function's body (true returned: the declaration ends with it) or an
    // initialiser's braces.
    bool brace(const Context& here, const Head& head) {
        const bool memberInitialiser =
            head.memberInitialisers && (head.last.kind == TokenKind::Identifier || isText(head.last, ">"));
        if (!head.initialiser && !memberInitialiser && (head.parameters || head.empty())) {
            // In C a brace after a ";" is a function's, after its old-style
            // parameter declarations: "int f(a) int a; {".
            take();
            skipBody(head.parameters || !cxx_ ? leftOut(reasonIn(here, kInFunction)) : failure(kUnplacedBraces));
            return true;
        }
        group(inExpression(), reasonIn(here, kInFunction), head.last, head.arrow);  // "S s{1};"
        return false;
    }

    // Counts the bodies the parser is in, and stops a text that nests them
    // deeper than kDeepest.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kDeepest) {
                const Token* token = parser_.peek(0);
                throw ScanFailure(token != nullptr && token->inHeader ? token->line : 0,
                                  "bodies nested deeper than " + std::to_string(kDeepest));
            }
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    Lexer& lexer_;
    bool cxx_;
    std::deque<Token> ahead_;
    int depth_ = 0;
    std::uint64_t taken_ = 0;       // tokens taken from the look-ahead so far
    std::set<std::string> hidden_;  // see hideMember()
    // While a typedef's class body is read: the lines of the keywords of the
    // header's enumerations in it, found or left out (see typedefClassBody()).
    std::vector<std::uint64_t>* keywords_ = nullptr;
    std::uint64_t unnamedClasses_ = 0;
    HeaderEnumerations result_;
    // The next enumerator follows a comma that the template rule could not
    // tell from a template argument's.
    bool uncertainNext_ = false;
};

}  // namespace

HeaderEnumerations findHeaderEnumerations(dostext::ByteSource& preprocessed, std::string_view header,
                                          SourceLanguage language) {
    Lexer lexer(preprocessed, header);
    return Parser(lexer, language).run();
}

HeaderEnumerations findHeaderEnumerations(std::string_view preprocessed, std::string_view header,
                                          SourceLanguage language) {
    dostext::MemorySource source(preprocessed);
    return findHeaderEnumerations(source, header, language);
}

}  // namespace constgen_probe
