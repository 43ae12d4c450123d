#include "preprocessed_enums.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>

namespace constgen_probe {

namespace {

enum class Kind { Identifier, Number, Literal, Punctuator };

// Identifiers and punctuators keep their text; numbers and literals, which
// nothing here reads, keep none, so that memory does not grow with them.
struct Token {
    Kind kind;
    std::string text;
    bool inHeader;
    std::uint64_t line;
};

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
// Bytes outside ASCII are taken as letters: UTF-8 names are the compiler's to
// judge, not ours.
bool startsName(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80; }
bool continuesName(int c) { return startsName(c) || isDigit(c); }

// The name in a line marker's string literal, its escapes undone as the
// compiler made them (a backslash before any byte, octal for the rest).
std::string unescapedName(std::string_view quoted) {
    std::string name;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        char c = quoted[i];
        if (c != '\\' || i + 1 == quoted.size()) {
            name += c;
            continue;
        }
        c = quoted[++i];
        if (c >= '0' && c <= '7') {
            int value = 0;
            for (int digits = 0; digits < 3 && i < quoted.size() && quoted[i] >= '0' && quoted[i] <= '7'; ++digits) {
                value = value * 8 + (quoted[i++] - '0');
            }
            --i;
            name += static_cast<char>(value);
        } else if (c == 'n') {
            name += '\n';
        } else if (c == 't') {
            name += '\t';
        } else {
            name += c;
        }
    }
    return name;
}

// The bytes of a source, a few at a time, through a fixed buffer.
class Characters {
public:
    explicit Characters(dostext::ByteSource& source) : source_(source), buffer_(std::size_t{64} * 1024) {}

    // The byte `ahead` places on (less than 16), or -1 past the end.
    int peek(std::size_t ahead = 0) {
        if (at_ + ahead >= end_ && !refill(ahead)) {
            return -1;
        }
        return static_cast<unsigned char>(buffer_[at_ + ahead]);
    }
    void advance(std::size_t count = 1) { at_ = std::min(end_, at_ + count); }

private:
    bool refill(std::size_t ahead) {
        std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
        end_ -= at_;
        at_ = 0;
        while (!ended_ && end_ <= ahead) {
            std::size_t count = source_.read(buffer_.data() + end_, buffer_.size() - end_);
            ended_ = count == 0;
            end_ += count;
        }
        return end_ > ahead;
    }

    dostext::ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

// Only so much of a name is kept: no compiler's enumerator is longer, and
// a gigabyte of letters must not take a gigabyte.
constexpr std::size_t kLongestName = std::size_t{64} * 1024;

class Lexer {
public:
    Lexer(dostext::ByteSource& source, std::string_view header) : in_(source), header_(header) {}

    // The next token, or false at the end of the text.
    bool next(Token& token) {
        for (int c = in_.peek(); c >= 0; c = in_.peek()) {
            if (c == '\n') {
                ++line_;
                in_.advance();
                lineStart_ = true;
            } else if (isSpace(c)) {
                in_.advance();
            } else if (c == '#' && lineStart_) {
                directive();
            } else if (c == '/' && in_.peek(1) == '*') {
                blockComment();
            } else if (c == '/' && in_.peek(1) == '/') {
                skipLine();
            } else {
                lineStart_ = false;
                read(token);
                return true;
            }
        }
        return false;
    }

private:
    void skipLine() {
        while (in_.peek() >= 0 && in_.peek() != '\n') {
            in_.advance();
        }
    }

    void blockComment() {
        in_.advance(2);
        for (int c = in_.peek(); c >= 0 && !(c == '*' && in_.peek(1) == '/'); c = in_.peek()) {
            line_ += c == '\n' ? 1 : 0;
            in_.advance();
        }
        in_.advance(2);
    }

    // "# 12 "name" flags" (GCC, Clang) or "#line 12 "name"" (others): the
    // next line is line 12 of that file. Any other directive left in the
    // output (#pragma, #ident) is passed over. Only a marker's first bytes
    // are kept: a name longer than any path is no header's.
    void directive() {
        constexpr std::size_t kKept = 8192;
        std::string rest;
        for (in_.advance(); in_.peek() >= 0 && in_.peek() != '\n'; in_.advance()) {
            if (rest.size() < kKept) {
                rest += static_cast<char>(in_.peek());
            }
        }
        std::size_t i = 0;
        auto skipBlanks = [&] {
            while (i < rest.size() && isSpace(rest[i])) {
                ++i;
            }
        };
        skipBlanks();
        if (rest.compare(i, 4, "line") == 0) {
            i += 4;
            skipBlanks();
        }
        if (i >= rest.size() || !isDigit(rest[i])) {
            return;
        }
        std::uint64_t number = 0;
        while (i < rest.size() && isDigit(rest[i])) {
            number = number * 10 + static_cast<std::uint64_t>(rest[i++] - '0');
        }
        skipBlanks();
        if (i < rest.size() && rest[i] == '"') {
            std::size_t close = ++i;
            while (close < rest.size() && rest[close] != '"') {
                close += rest[close] == '\\' ? 2 : 1;
            }
            inHeader_ = unescapedName(std::string_view(rest).substr(i, std::min(close, rest.size()) - i)) == header_;
        }
        // The line feed that ends the directive adds the one.
        line_ = number - 1;
    }

    void read(Token& token) {
        token.inHeader = inHeader_;
        token.line = line_;
        token.text.clear();
        int c = in_.peek();
        if (startsName(c)) {
            for (; continuesName(c); c = in_.peek()) {
                if (token.text.size() < kLongestName) {
                    token.text += static_cast<char>(c);
                }
                in_.advance();
            }
            // A literal's prefix (L, u8, R, ...) belongs to the literal.
            if (c == '"' || c == '\'') {
                literal(token.text.back() == 'R' && c == '"');
                token.kind = Kind::Literal;
                token.text.clear();
                return;
            }
            token.kind = Kind::Identifier;
            return;
        }
        if (isDigit(c) || (c == '.' && isDigit(in_.peek(1)))) {
            number();
            token.kind = Kind::Number;
            return;
        }
        if (c == '"' || c == '\'') {
            literal(false);
            token.kind = Kind::Literal;
            return;
        }
        token.kind = Kind::Punctuator;
        token.text += static_cast<char>(c);
        if (c == ':' && in_.peek(1) == ':') {
            token.text += ':';
            in_.advance();
        }
        in_.advance();
    }

    void number() {
        int before = in_.peek();
        in_.advance();  // a digit, or the point before one
        for (int c = in_.peek(); c >= 0; c = in_.peek()) {
            bool signedExponent =
                (c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P');
            if (c == '\'' && continuesName(in_.peek(1))) {
                in_.advance();  // a digit separator
                c = in_.peek();
            } else if (!signedExponent && !continuesName(c) && c != '.') {
                return;
            }
            before = c;
            in_.advance();
        }
    }

    // A string or character literal, which the preprocessor keeps on one
    // line; a raw string runs to its delimiter over any number of lines.
    void literal(bool raw) {
        const int quote = in_.peek();
        in_.advance();
        if (raw) {
            std::string delimiter;
            for (int c = in_.peek(); c >= 0 && c != '(' && c != '\n' && delimiter.size() <= 16; c = in_.peek()) {
                delimiter += static_cast<char>(c);
                in_.advance();
            }
            if (in_.peek() == '(') {
                const std::string closing = ")" + delimiter + "\"";
                std::string last;  // the bytes read most recently, as long as `closing`
                for (int c = in_.peek(); c >= 0; c = in_.peek()) {
                    in_.advance();
                    line_ += c == '\n' ? 1 : 0;
                    last += static_cast<char>(c);
                    if (last.size() > closing.size()) {
                        last.erase(0, 1);
                    }
                    if (last == closing) {
                        return;
                    }
                }
                return;
            }
        }
        for (int c = in_.peek(); c >= 0 && c != quote && c != '\n'; c = in_.peek()) {
            in_.advance(c == '\\' && in_.peek(1) != '\n' ? 2 : 1);
        }
        if (in_.peek() == quote) {
            in_.advance();
        }
    }

    Characters in_;
    std::string header_;
    std::uint64_t line_ = 1;
    bool inHeader_ = false;
    bool lineStart_ = true;
};

// What a pair of braces is, for the names declared inside it.
struct Scope {
    enum Kind { Open, Named, Hidden } kind;
    std::string qualifier;  // with Named: "ns::" or "Class::"
    bool isClass = false;
    bool isPublic = true;   // with a class: the access where the parser stands
    bool reachable = true;  // every scope around it is public
};

// The tokens since the last statement or brace are kept up to this many:
// what a brace opens is told by the first of them.
constexpr std::size_t kHeadTokens = 64;
// How far an enum's head is read ahead for its body's brace.
constexpr std::size_t kEnumHeadTokens = 4096;

class Parser {
public:
    Parser(Lexer& lexer, SourceLanguage language) : lexer_(lexer), cxx_(language == SourceLanguage::Cxx) {}

    HeaderEnumerations enumerations() {
        scopes_.push_back({Scope::Open, "", false, true, true});
        while (peek(0) != nullptr) {
            if (peek(0)->kind == Kind::Identifier && peek(0)->text == "enum" && enumeration()) {
                continue;
            }
            Token token = take();
            if (token.kind == Kind::Identifier && scopes_.back().isClass && is(0, ":") &&
                (token.text == "public" || token.text == "private" || token.text == "protected")) {
                scopes_.back().isPublic = token.text == "public";
            } else if (isText(token, "{")) {
                scopes_.push_back(opened());
                head_.clear();
            } else if (isText(token, "}")) {
                if (scopes_.size() > 1) {
                    scopes_.pop_back();
                }
                head_.clear();
                parentheses_ = 0;
            } else if (isText(token, ";") && parentheses_ == 0) {
                head_.clear();
            } else {
                if (isText(token, "(") || isText(token, "[")) {
                    ++parentheses_;
                } else if ((isText(token, ")") || isText(token, "]")) && parentheses_ > 0) {
                    --parentheses_;
                }
                remember(std::move(token));
            }
        }
        return {std::move(found_), {}};
    }

private:
    static bool isText(const Token& token, std::string_view text) {
        return token.kind == Kind::Punctuator || token.kind == Kind::Identifier ? token.text == text : false;
    }

    // The token `ahead` places on, read as far as needed; null at the end.
    const Token* peek(std::size_t ahead) {
        while (ahead >= ahead_.size()) {
            Token token;
            if (!lexer_.next(token)) {
                return nullptr;
            }
            ahead_.push_back(std::move(token));
        }
        return &ahead_[ahead];
    }
    // Whether the token `ahead` places on is `text`.
    bool is(std::size_t ahead, std::string_view text) {
        const Token* token = peek(ahead);
        return token != nullptr && isText(*token, text);
    }
    Token take() {
        peek(0);
        Token token = std::move(ahead_.front());
        ahead_.pop_front();
        return token;
    }
    void remember(Token token) {
        if (head_.size() < kHeadTokens) {
            head_.push_back(std::move(token));
        }
    }

    // Past a balanced (...), [...] or {...} that starts `ahead` places on.
    std::size_t pastBalanced(std::size_t ahead) {
        int depth = 0;
        for (; peek(ahead) != nullptr && ahead < kEnumHeadTokens; ++ahead) {
            const Token& token = *peek(ahead);
            if (token.kind != Kind::Punctuator) {
                continue;
            }
            if (token.text == "(" || token.text == "[" || token.text == "{") {
                ++depth;
            } else if ((token.text == ")" || token.text == "]" || token.text == "}") && --depth == 0) {
                return ahead + 1;
            }
        }
        return ahead;
    }

    // Past attributes and alignment, in any of the compilers' spellings.
    std::size_t pastAttributes(std::size_t ahead) {
        while (const Token* token = peek(ahead)) {
            const std::string& t = token->text;
            if ((t == "__attribute__" || t == "__attribute" || t == "__declspec" || t == "alignas" ||
                 t == "_Alignas") &&
                is(ahead + 1, "(")) {
                ahead = pastBalanced(ahead + 1);
            } else if (isText(*token, "[") && is(ahead + 1, "[")) {
                ahead = pastBalanced(ahead);
            } else {
                break;
            }
        }
        return ahead;
    }

    // Past a name, qualified or not.
    std::size_t pastName(std::size_t ahead) {
        if (is(ahead, "::")) {
            ++ahead;
        }
        while (peek(ahead) != nullptr && peek(ahead)->kind == Kind::Identifier) {
            ++ahead;
            if (!is(ahead, "::")) {
                break;
            }
            ++ahead;
        }
        return ahead;
    }

    // What the brace just passed opens, from the tokens since the last
    // statement or brace.
    Scope opened() const {
        const Scope& outer = scopes_.back();
        const bool reachable = outer.reachable && outer.isPublic;
        auto inner = [&](Scope::Kind kind, const std::string& name, bool isClass, bool isPublic) {
            if (outer.kind == Scope::Hidden || kind == Scope::Hidden) {
                return Scope{Scope::Hidden, "", isClass, isPublic, reachable};
            }
            if (kind == Scope::Open) {
                return Scope{outer.kind, outer.qualifier, isClass, isPublic, reachable};
            }
            return Scope{Scope::Named, outer.qualifier + name + "::", isClass, isPublic, reachable};
        };
        if (parentheses_ > 0 || head_.empty()) {
            return inner(Scope::Hidden, "", false, true);
        }
        std::size_t first = 0;
        if (head_[0].text == "inline" && head_.size() > 1) {
            first = 1;
        }
        if (head_[first].text == "namespace") {
            std::string name;
            for (std::size_t i = first + 1; i < head_.size() && head_[i].text != "["; ++i) {
                name += head_[i].kind == Kind::Identifier || head_[i].text == "::" ? head_[i].text : "";
            }
            return name.empty() ? inner(Scope::Open, "", false, true) : inner(Scope::Named, name, false, true);
        }
        if (head_.size() == 2 && head_[0].text == "extern" && head_[1].kind == Kind::Literal) {
            return inner(Scope::Open, "", false, true);  // a linkage block
        }
        if (head_[0].text == "template") {
            return inner(Scope::Hidden, "", false, true);
        }
        for (std::size_t i = 0; i < head_.size(); ++i) {
            std::string_view t = head_[i].text;
            if (t == "=" || t == "(") {
                break;  // an initialiser or a function body
            }
            if (t != "struct" && t != "union" && t != "class") {
                continue;
            }
            // The class's name, after its attributes: it must be followed by
            // nothing, its bases or "final" for these braces to be its body.
            std::size_t j = i + 1;
            while (j < head_.size() &&
                   (head_[j].text == "__attribute__" || head_[j].text == "__declspec" || head_[j].text == "alignas" ||
                    head_[j].text == "(" || head_[j].text == ")" || head_[j].text == "[" || head_[j].text == "]" ||
                    head_[j].kind == Kind::Literal || head_[j].kind == Kind::Number)) {
                j = head_[j].text == "__attribute__" || head_[j].text == "__declspec" || head_[j].text == "alignas"
                        ? skipHeadParentheses(j + 1)
                        : j + 1;
            }
            std::string name;
            while (j < head_.size() && (head_[j].kind == Kind::Identifier || head_[j].text == "::") &&
                   head_[j].text != "final") {
                name += head_[j++].text;
            }
            if (j < head_.size() && head_[j].text != ":" && head_[j].text != "final") {
                break;
            }
            bool isPublic = t != "class";
            if (!cxx_) {
                return inner(Scope::Open, "", true, true);  // C's members are the file's
            }
            return name.empty() ? inner(Scope::Hidden, "", true, isPublic) : inner(Scope::Named, name, true, isPublic);
        }
        return inner(Scope::Hidden, "", false, true);
    }

    std::size_t skipHeadParentheses(std::size_t index) const {
        int depth = 0;
        for (; index < head_.size(); ++index) {
            if (head_[index].text == "(") {
                ++depth;
            } else if (head_[index].text == ")" && --depth <= 0) {
                return index + 1;
            }
        }
        return index;
    }

    // At an `enum` keyword: a definition is read whole and true returned;
    // anything else (a use of a tag, an opaque declaration) returns false,
    // nothing consumed.
    bool enumeration() {
        // A scoped enumeration ("enum class E {") stops here: "class" is
        // taken for the tag, and no brace follows it. Its braces then open a
        // class's body, where no enumeration stands.
        std::size_t ahead = pastAttributes(pastName(pastAttributes(1)));
        if (is(ahead, ":")) {
            // The underlying type, up to the body or the end of the declaration.
            while (peek(ahead) != nullptr && ahead < kEnumHeadTokens && !is(ahead, "{") && !is(ahead, ";") &&
                   !is(ahead, ")") && !is(ahead, ",")) {
                ++ahead;
            }
        }
        if (!is(ahead, "{")) {
            return false;
        }
        Token keyword = take();
        for (std::size_t i = 0; i < ahead; ++i) {
            take();  // up to the brace
        }
        const Scope& scope = scopes_.back();
        const bool counted = keyword.inHeader && scope.kind != Scope::Hidden && scope.isPublic && scope.reachable;
        Enumeration enumeration{keyword.line, scope.qualifier, {}};
        // One enumerator a comma outside brackets: its name first, then its
        // attributes and value.
        int depth = 0;
        bool atName = true;
        while (peek(0) != nullptr) {
            Token token = take();
            const bool punctuator = token.kind == Kind::Punctuator;
            if (punctuator && (token.text == "(" || token.text == "[" || token.text == "{")) {
                ++depth;
            } else if (punctuator && (token.text == ")" || token.text == "]" || token.text == "}")) {
                if (depth == 0) {
                    break;
                }
                --depth;
            } else if (punctuator && token.text == "," && depth == 0) {
                atName = true;
                continue;
            } else if (atName && token.kind == Kind::Identifier && counted) {
                enumeration.enumerators.push_back({token.text, token.inHeader ? token.line : 0});
            }
            atName = false;
        }
        if (counted) {
            found_.push_back(std::move(enumeration));
        }
        // What follows the body (a typedef's name, a variable) continues the
        // declaration that the keyword began.
        remember(std::move(keyword));
        return true;
    }

    Lexer& lexer_;
    bool cxx_;
    std::deque<Token> ahead_;
    std::vector<Scope> scopes_;
    std::vector<Token> head_;
    int parentheses_ = 0;
    std::vector<Enumeration> found_;
};

}  // namespace

HeaderEnumerations findHeaderEnumerations(dostext::ByteSource& preprocessed, std::string_view header,
                                          SourceLanguage language) {
    Lexer lexer(preprocessed, header);
    return Parser(lexer, language).enumerations();
}

HeaderEnumerations findHeaderEnumerations(std::string_view preprocessed, std::string_view header,
                                          SourceLanguage language) {
    dostext::MemorySource source(preprocessed);
    return findHeaderEnumerations(source, header, language);
}

}  // namespace constgen_probe
