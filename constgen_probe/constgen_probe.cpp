// constgen-probe: the steps of the build rules that take enumerators' values
// from the build's compiler, which compiles between them and runs nothing it
// builds (see constgen-probe(1)). The steps and their operands are the table
// kSteps below; the usage is made from it.
//
//   prepare  the source that has the compiler read the header, the header's bytes
//            for constgen, and its stamp
//   values   finds the header's enumerations in the preprocessor's output (the
//            only scan), writes the source of their values and the list of them
//   define   OUTPUT from the list and the compiled object: "#define NAME VALUE"
//   check    constgen's lines for the snapshot held against the same values
//
// What the scan says of the header (enumerations left out, an enum it can't
// read, none at all) waits in the list for define or check: the compile
// between them has the first word on a header that does not compile.
//
// Every file a step writes is replaced only when its bytes change. When a
// step fails, the files it writes are removed, with one line on standard
// error that names the header; define and check also remove the stamp when
// the header changed while the build read it, so that the next build reads
// it again.
//
// Exit status: 0 on success (check: warnings only); 1 otherwise, but 2 when
// check could not tell (a file, a header saved while the build read it).
#include <map>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "compiled_values.h"
#include "constant_list.h"
#include "constants_check.h"
#include "diagnostics.h"
#include "dos_writer.h"
#include "enumeration_list.h"
#include "file_error.h"
#include "input_stamp.h"
#include "output_forms.h"
#include "preprocessed_enums.h"
#include "program_check.h"
#include "replaced_file.h"
#include "system_file.h"
#include "text_limits.h"

namespace {

constexpr const char* kProgram = "constgen-probe";

// A failure that is the input's, not the system's: its message says it all.
struct ProbeFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Operands = std::map<std::string, std::string>;

// Lines on standard error as DOS text, like every other line of ours.
class Messages {
public:
    Messages() : sink_(host::kStandardError, "standard error"), out_(sink_, buffer_, sizeof buffer_) {}
    ~Messages() {
        try {
            out_.flush();
        } catch (const host::FileError&) {
            // Nowhere left to report it.
        }
    }
    void line(const std::string& text) { out_.write(text + "\n"); }
    void flush() { out_.flush(); }

private:
    host::FileSink sink_;
    char buffer_[4096];
    dostext::DosWriter out_;
};

// Hands the preprocessed text to the scan and, as it passes, to the values'
// source, keeping its last bytes, where the trailer of the preprocessing
// source stands.
class CopiedSource : public dostext::ByteSource {
public:
    CopiedSource(dostext::ByteSource& source, dostext::ByteSink& copy) : source_(source), copy_(copy) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        std::size_t count = source_.read(buffer, capacity);
        copy_.write(buffer, count);
        end_.append(buffer, count);
        if (end_.size() > 2 * kKept) {
            end_.erase(0, end_.size() - kKept);
        }
        return count;
    }
    // Reads what the scan left unread, and returns the last bytes.
    std::string_view end() {
        char block[4096];
        while (read(block, sizeof block) > 0) {
        }
        return end_;
    }

private:
    static constexpr std::size_t kKept = 4096;
    dostext::ByteSource& source_;
    dostext::ByteSink& copy_;
    std::string end_;
};

// "FILE:LINE: ", or "FILE:LINE:COLUMN: " with a column.
std::string at(const std::string& input, std::uint64_t line, std::uint64_t column = 0) {
    return input + ":" + std::to_string(line) + ":" + (column > 0 ? std::to_string(column) + ":" : "") + " ";
}

// Why a constant's expression gives no value, as its error says it.
std::string refusal(constgen_probe::Refusal why, const std::string& name, const std::string& input) {
    switch (why) {
        case constgen_probe::Refusal::NotAnIntegerConstant:
            return name + ": not an integer constant expression";
        case constgen_probe::Refusal::TopLevelComma:
            return name + ": not one expression: a comma outside parentheses (one a macro gives, too) makes two";
        case constgen_probe::Refusal::UndeclaredOffsetof:
            return name + ": offsetof is undeclared: " + input + " (or a header it includes) must include <stddef.h>";
    }
    return name;
}

host::SystemFile opened(const std::string& name) {
    host::SystemFile file = host::openForReading(name);
    if (!file.isOpen()) {
        throw host::FileError(name, file.openError());
    }
    return file;
}

constgen_probe::EnumerationList listOf(const std::string& name) {
    host::SystemFile file = opened(name);
    host::FileSource source(file.descriptor(), name);
    try {
        return constgen_probe::readList(source, name);
    } catch (const std::runtime_error& error) {
        throw ProbeFailure(error.what());
    }
}

// The values as the object holds them, or a failure that says why not.
std::vector<constgen_probe::Value> valuesOf(const Operands& operands, const constgen_probe::EnumerationList& list) {
    const std::string& input = list.linesOf;
    const std::string& object = operands.at("object");
    host::SystemFile file = opened(object);
    host::FileSource source(file.descriptor(), object);
    constgen_probe::CompiledValues found =
        constgen_probe::readValues(source, list.identity, list.enumeratorCount(), list.enumerations.size());
    if (!found.problem.empty()) {
        throw ProbeFailure(object + ": " + found.problem);
    }
    if (!found.refused.empty()) {
        Messages messages;
        for (const constgen_probe::Refused& refused : found.refused) {
            // A constant is an enumeration of one enumerator.
            const constgen_probe::Enumerator& constant = list.enumerations.at(refused.index).enumerators.at(0);
            messages.line(at(input, constant.line, list.columns.at(refused.index)) +
                          "error: " + refusal(refused.why, constant.name, operands.at("input")));
        }
        throw ProbeFailure("constants of " + input + " whose expressions give no value (see above)");
    }
    if (!found.tooWide.empty() || !found.outOfRange.empty()) {
        Messages messages;
        for (std::size_t e : found.tooWide) {
            messages.line(at(input, list.enumerations[e].line) +
                          "error: a type wider than 64 bits: its values can't be told");
        }
        std::size_t index = 0;
        std::set<std::size_t> outOfRange(found.outOfRange.begin(), found.outOfRange.end());
        for (const constgen_probe::Enumeration& enumeration : list.enumerations) {
            for (const constgen_probe::Enumerator& enumerator : enumeration.enumerators) {
                if (outOfRange.count(index++) > 0) {
                    messages.line(at(input, enumerator.line > 0 ? enumerator.line : enumeration.line) +
                                  "error: " + enumerator.name + ": a value outside -2^63 ... 2^64 - 1");
                }
            }
        }
        throw ProbeFailure("values that no #define of 64 bits can hold");
    }
    return found.values;
}

// The stamps the first step wrote, or none when the file holds no stamps.
std::optional<constgen_probe::Stamps> recordedStamps(const std::string& stampName) {
    host::SystemFile file = opened(stampName);
    host::FileSource source(file.descriptor(), stampName);
    return constgen_probe::readStamps(source);
}

// A file the build read changed since: the stamp goes, so that the next
// build reads it again.
[[noreturn]] void changedWhileRead(const std::string& stampName, const std::string& changed) {
    host::removeFile(stampName);
    throw ProbeFailure(changed + " changed while the build read it; the next build reads it again");
}

// The header as it stands must be the one the build read, and so must the
// constants' file: else the values may be another text's, and the next
// build must read them again.
void requireUnchanged(const Operands& operands) {
    const std::string& input = operands.at("input");
    const std::string& stampName = operands.at("stamp");
    std::optional<constgen_probe::Stamps> recorded = recordedStamps(stampName);
    if (!recorded || !(recorded->input == constgen_probe::stampOf(input))) {
        changedWhileRead(stampName, input);
    }
    if (recorded->constants && !(*recorded->constants == constgen_probe::stampOf(recorded->constantsName))) {
        changedWhileRead(stampName, recorded->constantsName);
    }
}

// The constants of --constants, or a failure at the lines of those that
// can't be taken; `stamp` gets the stamp of this very reading.
std::vector<constgen_probe::NamedConstant> constantsOf(const std::string& name, constgen_probe::InputStamp& stamp) {
    stamp.modified = constgen_probe::modificationTime(name);
    host::SystemFile file = opened(name);
    host::FileSource fileSource(file.descriptor(), name);
    constgen_probe::HashingSource source(fileSource);
    constgen_probe::ConstantList list = constgen_probe::readConstants(source);
    // The bytes behind a Ctrl-Z count for the stamp too.
    char block[4096];
    while (source.read(block, sizeof block) > 0) {
    }
    stamp.size = source.size();
    stamp.hash = source.hash();
    if (!list.problems.empty()) {
        Messages messages;
        for (const constgen_probe::ConstantProblem& problem : list.problems) {
            messages.line(at(name, problem.line, problem.column) + "error: " + problem.text);
        }
        messages.flush();
        throw ProbeFailure("constants of " + name + " that can't be taken (see above)");
    }
    if (list.constants.empty()) {
        throw ProbeFailure(name + " names no constant");
    }
    return list.constants;
}

// The headers a target's compiles include ahead of their sources (CMake's
// precompiled headers: one a line, "<name>", "\"name\"" or a full path), as
// the lines that include them, in order.
std::string firstIncludes(const std::string& name) {
    host::SystemFile file = opened(name);
    host::FileSource source(file.descriptor(), name);
    std::string text;
    char block[4096];
    while (std::size_t count = source.read(block, sizeof block)) {
        text.append(block, count);
    }
    std::string lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        const std::string header = text.substr(at, end - at);
        at = end + 1;
        if (header.empty()) {
            continue;
        }
        const bool spelt = header.front() == '<' || header.front() == '"';
        if (!spelt && header.find('"') != std::string::npos) {
            std::string message = name + ": a header named with a quote can't be included: ";
            message += header;
            throw ProbeFailure(message);
        }
        lines += "#include " + (spelt ? header : "\"" + header + "\"") + "\n";
    }
    return lines;
}

void prepare(const Operands& operands) {
    const std::string& input = operands.at("input");
    // The compiler reads the header itself, never a copy of ours: its line
    // ends, a Ctrl-Z and a byte order mark are its own to read.
    const std::optional<std::string> include = constgen_probe::includeDirective(input);
    if (!include) {
        throw ProbeFailure(input + ": a name that holds both \" and >, or a line end, can't be included");
    }
    constgen_probe::InputStamp stamp;  // its time, taken before its bytes
    stamp.modified = constgen_probe::modificationTime(input);
    host::SystemFile file = opened(input);
    host::FileSource fileSource(file.descriptor(), input);
    constgen_probe::HashingSource source(fileSource);
    {
        std::optional<constgen_probe::ReplacedFile> snapshot;
        if (operands.count("snapshot") > 0) {
            snapshot.emplace(operands.at("snapshot"));
        }
        std::vector<char> block(dostext::kBlockSize);
        while (std::size_t count = source.read(block.data(), block.size())) {
            if (snapshot) {
                snapshot->sink().write(block.data(), count);
            }
        }
        if (snapshot) {
            snapshot->commit();
        }
    }
    constgen_probe::Stamps stamps;
    stamps.input = {source.size(), stamp.modified, source.hash()};
    std::string constants;
    if (operands.count("constants") > 0) {
        if (operands.count("identity") == 0) {
            throw ProbeFailure("--constants needs --identity");
        }
        const std::string& name = operands.at("constants");
        constgen_probe::InputStamp constantsStamp;
        constants = constgen_probe::constantsDefinitions(name, constantsOf(name, constantsStamp),
                                                         constgen_probe::identityOf(operands.at("identity")));
        stamps.constants = constantsStamp;
        stamps.constantsName = name;
    }
    // The stamp in the source too, which the values' source repeats: a save
    // of INPUT makes both compile again, even one that fell within their
    // last run, after which their objects are newer than INPUT. Its first
    // line only, and the constants' numbers: no name can end the comment.
    const std::string stampText = constgen_probe::stampText(stamps);
    std::string comment = stampText.substr(0, stampText.find('\n'));
    if (stamps.constants) {
        comment += " constants " + std::to_string(stamps.constants->size) + " " +
                   std::to_string(stamps.constants->modified) + " " + std::to_string(stamps.constants->hash);
    }
    const std::string preprocessing =
        "/* " + comment + " */\n" + (operands.count("first") > 0 ? firstIncludes(operands.at("first")) : "") +
        (operands.count("include-as") > 0 ? "#include <" + operands.at("include-as") + ">\n" : *include) +
        std::string(constgen_probe::kPreparedTrailer) + constants;
    constgen_probe::writeIfChanged(operands.at("source"), preprocessing);
    constgen_probe::writeReplacing(operands.at("stamp"), stampText);
}

void values(const Operands& operands) {
    const std::string& input = operands.at("input");
    const std::string& language = operands.at("language");
    if (language != "c" && language != "c++") {
        throw ProbeFailure("--language is c or c++, not \"" + language + "\"");
    }
    const auto sourceLanguage =
        language == "c" ? constgen_probe::SourceLanguage::C : constgen_probe::SourceLanguage::Cxx;
    const std::string& preprocessed = operands.at("preprocessed");
    // The values' source begins with the preprocessed text: its compile
    // reads the header no more.
    constgen_probe::ReplacedFile valuesSource(operands.at("source"));
    constgen_probe::HeaderEnumerations found;
    constgen_probe::TargetFacts facts;
    std::uint64_t unreadableLine = 0;
    std::string unreadable;
    {
        host::SystemFile file = opened(preprocessed);
        host::FileSource source(file.descriptor(), preprocessed);
        CopiedSource copied(source, valuesSource.sink());
        if (operands.count("constants") > 0) {
            // The preprocessing source holds the constants' array already.
            copied.end();
            // The names must be those of the reading whose expressions the
            // array holds: a file saved since fails, with its stamp gone.
            const std::string& name = operands.at("constants");
            if (operands.count("stamp") == 0) {
                throw ProbeFailure("--constants needs --stamp");
            }
            const std::string& stampName = operands.at("stamp");
            constgen_probe::InputStamp stamp;
            std::vector<constgen_probe::NamedConstant> constants = constantsOf(name, stamp);
            std::optional<constgen_probe::Stamps> recorded = recordedStamps(stampName);
            if (!recorded || !recorded->constants || recorded->constantsName != name ||
                !(*recorded->constants == stamp)) {
                changedWhileRead(stampName, name);
            }
            constgen_probe::EnumerationList list;
            list.identity = constgen_probe::identityOf(operands.at("identity"));
            list.linesOf = name;
            list.includedAs = operands.count("include-as") > 0 ? operands.at("include-as") : "";
            list.language = sourceLanguage;
            for (const constgen_probe::NamedConstant& constant : constants) {
                list.enumerations.push_back({constant.line, "", {{constant.name, constant.line}}});
                list.expressions.push_back(constant.expression);
                list.columns.push_back(constant.column);
            }
            valuesSource.commit();
            constgen_probe::writeReplacing(operands.at("list"), constgen_probe::listText(list));
            return;
        }
        // A scan that can't read an enum fails only after the values'
        // compile: the header may not compile at all, which is the
        // compiler's to say.
        try {
            found = constgen_probe::findHeaderEnumerations(copied, input, sourceLanguage);
        } catch (const constgen_probe::ScanFailure& failure) {
            unreadableLine = failure.line;
            unreadable = failure.what();
        }
        facts = constgen_probe::factsOf(copied.end());
    }
    // One bare name, one value: OUTPUT holds no scopes.
    std::map<std::string, std::uint64_t> lines;
    std::vector<std::string> twice;
    for (const constgen_probe::Enumeration& enumeration : found.enumerations) {
        for (const constgen_probe::Enumerator& enumerator : enumeration.enumerators) {
            std::uint64_t line = enumerator.line > 0 ? enumerator.line : enumeration.line;
            auto [first, added] = lines.emplace(enumerator.name, line);
            if (!added) {
                twice.push_back(at(input, line) + "error: " + enumerator.name + " is defined twice, at line " +
                                std::to_string(first->second) + " and here: OUTPUT can hold only one");
            }
        }
    }
    if (!twice.empty()) {
        {
            Messages messages;
            for (const constgen_probe::LeftOut& left : found.leftOut) {
                messages.line(at(input, left.line) + "note: enum left out: " + left.reason);
            }
            for (const std::string& line : twice) {
                messages.line(line);
            }
        }
        throw ProbeFailure("two enumerators of " + input + " have one name (see above)");
    }
    constgen_probe::EnumerationList list;
    list.identity = constgen_probe::identityOf(operands.at("identity"));
    list.linesOf = input;
    list.includedAs = operands.count("include-as") > 0 ? operands.at("include-as") : "";
    list.language = sourceLanguage;
    list.leftOut = found.leftOut;
    list.unreadableLine = unreadableLine;
    list.unreadable = unreadable;
    list.enumerations = found.enumerations;
    // With no enumeration the array holds none, and the compile still runs:
    // a header that does not compile fails there, with the compiler's errors.
    const std::string definitions =
        constgen_probe::valuesDefinitions(input, found.enumerations, list.identity, sourceLanguage, facts);
    valuesSource.sink().write(definitions.data(), definitions.size());
    valuesSource.commit();
    constgen_probe::writeReplacing(operands.at("list"), constgen_probe::listText(list));
}

// What values held back for the compile to run first: the notes of the
// enumerations left out, and a failure when there is nothing to define
// (an enum the scan could not read, or none the compiler sees), whose text
// this returns; "" when the list has something to define. `output` is the
// file that is not made then.
std::string heldBack(const constgen_probe::EnumerationList& list, const std::string& output) {
    const std::string& input = list.linesOf;
    Messages messages;
    bool scopedOnly = !list.leftOut.empty();
    for (const constgen_probe::LeftOut& left : list.leftOut) {
        messages.line(at(input, left.line) + "note: enum left out: " + left.reason);
        scopedOnly = scopedOnly && left.reason == "scoped";
    }
    if (list.unreadableLine > 0) {
        messages.line(at(input, list.unreadableLine) + "error: " + list.unreadable);
        return "an enumeration of " + input + " that this program can't read (see above); " + output + " is not made";
    }
    if (!list.enumerations.empty()) {
        return "";
    }
    return input + " defines no enumeration that the compiler sees" +
           (scopedOnly             ? ": scoped enumerations (enum class) are left out"
            : list.leftOut.empty() ? ""
                                   : ": those it defines are left out (see the notes above)") +
           "; " + output + " would be empty, and is not made";
}

// The source with which the program's own compile checks OUTPUT's values.
void writeProgramCheck(const Operands& operands, const constgen_probe::EnumerationList& list,
                       const std::vector<constgen_probe::Value>& values) {
    const std::string& output = operands.at("output");
    const std::string outputName = output.substr(output.find_last_of("/\\") + 1);
    constgen_probe::writeIfChanged(operands.at("verify"),
                                   constgen_probe::programCheckSource(operands.at("input"), outputName, list, values));
}

void define(const Operands& operands) {
    const std::string formName = operands.count("format") > 0 ? operands.at("format") : "c";
    const auto form = constgen_probe::outputFormNamed(formName);
    if (!form) {
        throw ProbeFailure("--format is c, gas or nasm, not \"" + formName + "\"");
    }
    const std::string prefix = operands.count("prefix") > 0 ? operands.at("prefix") : "";
    if (!constgen_probe::isNamePrefix(prefix)) {
        throw ProbeFailure("--prefix \"" + prefix + "\" can't begin a name: letters, digits and _ only");
    }
    constgen_probe::EnumerationList list = listOf(operands.at("list"));
    const std::string& input = list.linesOf;
    std::vector<constgen_probe::Value> values = valuesOf(operands, list);
    requireUnchanged(operands);
    if (const std::string failure = heldBack(list, operands.at("output")); !failure.empty()) {
        throw ProbeFailure(failure);
    }
    std::vector<constgen_probe::Constant> constants;
    bool unfit = false;
    {
        Messages messages;
        std::size_t index = 0;
        for (const constgen_probe::Enumeration& enumeration : list.enumerations) {
            for (const constgen_probe::Enumerator& enumerator : enumeration.enumerators) {
                auto place = [&] { return at(input, enumerator.line > 0 ? enumerator.line : enumeration.line); };
                const std::string problem = constgen_probe::nameProblem(*form, list.language, prefix, enumerator.name);
                if (!problem.empty()) {
                    messages.line(place() + "error: " + problem);
                    unfit = true;
                } else if (*form == constgen_probe::OutputForm::C && enumerator.name.find('$') != std::string::npos) {
                    messages.line(place() + "warning: " + enumerator.name +
                                  " holds a $: a .S file reads the name as ending at $");
                }
                constants.push_back({enumerator.name, values[index++]});
            }
        }
    }
    if (unfit) {
        throw ProbeFailure("names that --format " + formName + " can't hold (see above)");
    }
    // The guard is these definitions' own: the same in any build folder, and
    // shared only by files that define the same names as the same values.
    std::string definitions = prefix;
    for (const constgen_probe::Constant& constant : constants) {
        definitions += " " + constant.name + "=" + constgen_probe::shown(constant.value);
    }
    const std::string guard =
        "dosdefine_guard_" + constgen_probe::hexDigits(constgen_probe::identityOf(definitions), 16);
    const std::string text = constgen_probe::outputText(*form, prefix, guard, constants);
    // For a build tool that has no other way to see that this step is done
    // when OUTPUT was left alone (make); made before OUTPUT's bytes, so that
    // a new OUTPUT is never older than it, and removed if the step fails.
    if (operands.count("done") > 0) {
        constgen_probe::writeFresh(operands.at("done"));
    }
    if (operands.count("verify") > 0) {
        writeProgramCheck(operands, list, values);
    }
    constgen_probe::ReplacedFile output(operands.at("output"));
    static char buffer[dostext::kBlockSize];
    dostext::DosWriter out(output.sink(), buffer, sizeof buffer);
    out.write(text);
    out.flush();
    output.commit();
}

int check(const Operands& operands) {
    const std::string& input = operands.at("input");
    constgen_probe::EnumerationList list = listOf(operands.at("list"));
    std::vector<constgen_probe::Value> values = valuesOf(operands, list);
    requireUnchanged(operands);
    const std::string& snapshot = operands.at("snapshot");
    host::SystemFile file = opened(snapshot);
    host::FileSource source(file.descriptor(), snapshot);
    if (const std::string failure = heldBack(list, operands.at("output")); !failure.empty()) {
        // A block of constgen's that the compiler does not see is constgen's
        // lines gone wrong; with none, there is nothing to check.
        const std::uint64_t block = list.unreadableLine > 0 ? 0 : constgen_probe::firstBlockLine(source);
        if (block == 0) {
            throw ProbeFailure(failure);
        }
        Messages messages;
        messages.line(at(input, block) +
                      "error: the compiler does not see the block of constgen's that begins here (a false #if, "
                      "or text that it reads otherwise)");
        messages.line(failure);
        return 1;
    }
    constgen_probe::CheckResult result = constgen_probe::checkConstants(source, list.enumerations, values);

    Messages messages;
    for (const constgen_probe::CheckMessage& message : result.messages) {
        messages.line(at(input, message.line) + (message.isError ? "error: " : "warning: ") + message.text);
    }
    if (!result.passed()) {
        std::string name = input.substr(input.find_last_of("/\\") + 1);
        std::string summary = std::to_string(result.wrongMemberLines) + " of " + std::to_string(result.memberLines) +
                              " member lines of " + name + " are wrong";
        if (result.enumeratorsWithoutLine > 0) {
            summary += ", and " + std::to_string(result.enumeratorsWithoutLine) + " of its enumerators get no line";
        }
        messages.line(summary + ". constgen is for headers of one plain name a member line; " + operands.at("instead") +
                      " makes every enumerator's value from the compiler for any other.");
    }
    if (result.passed() && operands.count("verify") > 0) {
        writeProgramCheck(operands, list, values);
    }
    return result.passed() ? 0 : 1;
}

struct Operand {
    const char* name;
    bool required;
    bool written;  // removed when the step fails
    const char* shown = "FILE";
};

struct Step {
    const char* name;
    std::vector<Operand> operands;
    int (*run)(const Operands&);
};

const std::vector<Step>& steps() {
    static const std::vector<Step> kSteps = {
        {"prepare",
         {{"input", true, false},
          {"stamp", true, true},
          {"source", true, true},
          {"snapshot", false, true},
          {"constants", false, false},
          {"identity", false, false, "TEXT"},
          {"first", false, false},
          {"include-as", false, false, "NAME"}},
         [](const Operands& operands) { return prepare(operands), 0; }},
        {"values",
         {{"language", true, false, "c|c++"},
          {"input", true, false},
          {"preprocessed", true, false},
          {"identity", true, false, "TEXT"},
          {"source", true, true},
          {"list", true, true},
          {"constants", false, false},
          {"include-as", false, false, "NAME"},
          {"stamp", false, false}},
         [](const Operands& operands) { return values(operands), 0; }},
        {"define",
         {{"input", true, false},
          {"stamp", true, false},
          {"list", true, false},
          {"object", true, false},
          {"output", true, true},
          {"format", false, false, "c|gas|nasm"},
          {"prefix", false, false, "TEXT"},
          {"verify", false, true},
          {"done", false, true}},
         [](const Operands& operands) { return define(operands), 0; }},
        {"check",
         {{"input", true, false},
          {"stamp", true, false},
          {"list", true, false},
          {"object", true, false},
          {"snapshot", true, false},
          {"instead", true, false, "TEXT"},
          {"output", true, false},
          {"verify", false, true}},
         check},
    };
    return kSteps;
}

std::string usage() {
    std::string text = "usage: constgen-probe";
    const char* separator = " ";
    for (const Step& step : steps()) {
        text += separator + std::string(step.name);
        for (const Operand& operand : step.operands) {
            std::string word = std::string(" --") + operand.name + " " + operand.shown;
            text += operand.required ? word : " [" + word.substr(1) + "]";
        }
        separator = " | ";
    }
    return text;
}

// The step and its operands, each given once as "--NAME VALUE"; null when
// the words are no such call.
const Step* parsed(const std::vector<std::string>& words, Operands& operands) {
    if (words.empty()) {
        return nullptr;
    }
    for (const Step& step : steps()) {
        if (words[0] != step.name) {
            continue;
        }
        for (std::size_t i = 1; i < words.size(); i += 2) {
            const std::string& word = words[i];
            bool known = false;
            for (const Operand& operand : step.operands) {
                known = known || word == std::string("--") + operand.name;
            }
            if (!known || i + 1 == words.size() || !operands.emplace(word.substr(2), words[i + 1]).second) {
                return nullptr;
            }
        }
        for (const Operand& operand : step.operands) {
            if (operand.required && operands.count(operand.name) == 0) {
                return nullptr;
            }
        }
        return &step;
    }
    return nullptr;
}

void removeWritten(const Step& step, const Operands& operands) {
    for (const Operand& operand : step.operands) {
        if (operand.written && operands.count(operand.name) > 0) {
            host::removeFile(operands.at(operand.name));
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const Step* step = nullptr;
    Operands operands;
    try {
        std::optional<std::vector<std::string>> given = host::commandLineArguments(argc, argv);
        if (!given) {
            host::printDiagnostic(kProgram, "an argument is not valid Unicode");
            return 1;
        }
        step = parsed(*given, operands);
        if (step == nullptr) {
            host::printDiagnostic(kProgram, usage());
            return 1;
        }
        int status = step->run(operands);
        if (status != 0) {
            removeWritten(*step, operands);
        }
        return status;
    } catch (const ProbeFailure& failure) {
        host::printDiagnostic(kProgram, failure.what());
    } catch (const host::FileError& error) {
        host::printDiagnostic(kProgram, error.what());
    } catch (const std::bad_alloc&) {
        host::printDiagnostic(kProgram, "out of memory");
    }
    if (step != nullptr) {
        removeWritten(*step, operands);
    }
    // check's 1 says that constgen's lines are wrong; that it could not tell
    // is another answer.
    return step != nullptr && std::string(step->name) == "check" ? 2 : 1;
}
