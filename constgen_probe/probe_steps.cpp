#include "probe_steps.h"

#include <algorithm>
#include <new>
#include <optional>
#include <set>
#include <string_view>

#include "c_spelling.h"
#include "constant_list.h"
#include "constants_check.h"
#include "dos_writer.h"
#include "enumeration_list.h"
#include "file_error.h"
#include "fnv1a_hash.h"
#include "input_stamp.h"
#include "output_forms.h"
#include "preprocessed_enums.h"
#include "program_check.h"
#include "replaced_file.h"
#include "system_file.h"
#include "text_limits.h"
#include "unique_names.h"
#include "values_object.h"
#include "values_source.h"

namespace constgen_probe {

namespace {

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

// Hands each byte on to `sink`, keeping the last ones: where the trailer of
// the preprocessing source stands.
class KeepingEnd : public dostext::ByteSink {
public:
    explicit KeepingEnd(dostext::ByteSink& sink) : sink_(sink) {}
    void write(const char* data, std::size_t size) override {
        sink_.write(data, size);
        end_.append(data, size);
        if (end_.size() > 2 * kKept) {
            end_.erase(0, end_.size() - kKept);
        }
    }
    std::string_view end() const { return end_; }

private:
    static constexpr std::size_t kKept = 4096;
    dostext::ByteSink& sink_;
    std::string end_;
};

// "FILE:LINE: ", or "FILE:LINE:COLUMN: " with a column.
std::string at(const std::string& input, std::uint64_t line, std::uint64_t column = 0) {
    return input + ":" + std::to_string(line) + ":" + (column > 0 ? std::to_string(column) + ":" : "") + " ";
}

// A note at each enumeration of `input` that the list leaves out.
void noteLeftOut(Messages& messages, const std::string& input, const std::vector<LeftOut>& leftOut) {
    for (const LeftOut& left : leftOut) {
        messages.line(at(input, left.line) + "note: enum left out: " + left.reason);
    }
}

// Why a constant's expression gives no value, as its error says it.
std::string refusal(Refusal why, const std::string& name, const std::string& input) {
    switch (why) {
        case Refusal::NotAnIntegerConstant:
            return name + ": not an integer constant expression";
        case Refusal::TopLevelComma:
            return name + ": not one expression: a comma outside parentheses (one a macro gives, too) makes two";
        case Refusal::UndeclaredOffsetof:
            return name + ": offsetof is undeclared: " + input + " (or a header it includes) must include <stddef.h>";
    }
    return name;
}

// A file opened for reading, as a source of its bytes; failing to open it
// is a FileError that names it.
class InputFile {
public:
    explicit InputFile(const std::string& name) : file_(opened(name)), source_(file_.descriptor(), name) {}
    dostext::ByteSource& source() { return source_; }

private:
    static host::SystemFile opened(const std::string& name) {
        host::SystemFile file = host::openForReading(name);
        if (!file.isOpen()) {
            throw host::FileError(name, file.openError());
        }
        return file;
    }
    host::SystemFile file_;
    host::FileSource source_;
};

EnumerationList listOf(const std::string& name) {
    InputFile file(name);
    dostext::ByteSource& source = file.source();
    try {
        return readList(source, name);
    } catch (const std::runtime_error& error) {
        throw ProbeFailure(error.what());
    }
}

// The values as the object holds them, or a failure that says why not.
std::vector<Value> valuesOf(const Operands& operands, const EnumerationList& list) {
    const std::string& input = list.linesOf;
    const std::string& object = operands.at("object");
    InputFile file(object);
    dostext::ByteSource& source = file.source();
    CompiledValues found = readValues(source, list.identity, list.enumeratorCount(), list.enumerations.size());
    if (!found.problem.empty()) {
        throw ProbeFailure(object + ": " + found.problem);
    }
    if (!found.refused.empty()) {
        Messages messages;
        for (const Refused& refused : found.refused) {
            // A constant is an enumeration of one enumerator.
            const Enumerator& constant = list.enumerations.at(refused.index).enumerators.at(0);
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
        std::set<std::size_t> outOfRange(found.outOfRange.begin(), found.outOfRange.end());
        for (const EnumeratorAt& each : everyEnumerator(list.enumerations)) {
            if (outOfRange.count(each.index) > 0) {
                messages.line(at(input, each.line()) + "error: " + each.enumerator.name +
                              ": a value outside -2^63 ... 2^64 - 1");
            }
        }
        throw ProbeFailure("values that no #define of 64 bits can hold");
    }
    return found.values;
}

// The stamps the first step wrote, or none when the file holds no stamps.
std::optional<Stamps> recordedStamps(const std::string& stampName) {
    InputFile file(stampName);
    dostext::ByteSource& source = file.source();
    return readStamps(source);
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
    std::optional<Stamps> recorded = recordedStamps(stampName);
    if (!recorded || !(recorded->input == stampOf(input))) {
        changedWhileRead(stampName, input);
    }
    if (recorded->constants && !(*recorded->constants == stampOf(recorded->constantsName))) {
        changedWhileRead(stampName, recorded->constantsName);
    }
}

// The constants of --constants, or a failure at the lines of those that
// can't be taken; `stamp` gets the stamp of this very reading.
std::vector<NamedConstant> constantsOf(const std::string& name, InputStamp& stamp) {
    stamp.modified = modificationTime(name);
    InputFile file(name);
    dostext::ByteSource& fileSource = file.source();
    Fnv1aSink hash;
    dostext::TeeSource source(fileSource, hash);
    ConstantList list = readConstants(source);
    // The bytes behind a Ctrl-Z count for the stamp too.
    dostext::DiscardingSink rest;
    dostext::drain(source, rest);
    stamp.size = hash.size();
    stamp.hash = hash.hash();
    if (!list.problems.empty()) {
        Messages messages;
        for (const ConstantProblem& problem : list.problems) {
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
    InputFile file(name);
    dostext::ByteSource& source = file.source();
    dostext::StringSink read;
    dostext::drain(source, read);
    const std::string& text = read.bytes;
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
            throw ProbeFailure(
                std::string(name).append(": a header named with a quote can't be included: ").append(header));
        }
        if (spelt) {
            lines.append("#include ").append(header).append("\n");
        } else {
            lines.append("#include \"").append(header).append("\"\n");
        }
    }
    return lines;
}

int prepare(const Operands& operands) {
    const std::string& input = operands.at("input");
    // The compiler reads the header itself, never a copy of ours: its line
    // ends, a Ctrl-Z and a byte order mark are its own to read.
    const std::optional<std::string> include = includeDirective(input);
    if (!include) {
        throw ProbeFailure(input + ": a name that holds both \" and >, or a line end, can't be included");
    }
    InputStamp stamp;  // its time, taken before its bytes
    stamp.modified = modificationTime(input);
    InputFile file(input);
    dostext::ByteSource& fileSource = file.source();
    Fnv1aSink hash;
    dostext::TeeSource source(fileSource, hash);
    if (operands.count("snapshot") > 0) {
        ReplacedFile snapshot(operands.at("snapshot"));
        dostext::drain(source, snapshot.sink());
        snapshot.commit();
    } else {
        dostext::DiscardingSink none;
        dostext::drain(source, none);
    }
    Stamps stamps;
    stamps.input = {hash.size(), stamp.modified, hash.hash()};
    std::string constants;
    if (operands.count("constants") > 0) {
        if (operands.count("identity") == 0) {
            throw ProbeFailure("--constants needs --identity");
        }
        const std::string& name = operands.at("constants");
        InputStamp constantsStamp;
        constants = constantsDefinitions(name, constantsOf(name, constantsStamp), identityOf(operands.at("identity")));
        stamps.constants = constantsStamp;
        stamps.constantsName = name;
    }
    // The stamp in the source too, which the values' source repeats: a save
    // of INPUT makes both compile again, even one that fell within their
    // last run, after which their objects are newer than INPUT. Its first
    // line only, and the constants' numbers: no name can end the comment.
    const std::string stamped = stampText(stamps);
    std::string comment = stamped.substr(0, stamped.find('\n'));
    if (stamps.constants) {
        comment += " constants " + std::to_string(stamps.constants->size) + " " +
                   std::to_string(stamps.constants->modified) + " " + std::to_string(stamps.constants->hash);
    }
    const std::string preprocessing =
        "/* " + comment + " */\n" + (operands.count("first") > 0 ? firstIncludes(operands.at("first")) : "") +
        (operands.count("include-as") > 0 ? "#include <" + operands.at("include-as") + ">\n" : *include) +
        std::string(kPreparedTrailer) + constants;
    writeIfChanged(operands.at("source"), preprocessing);
    writeReplacing(operands.at("stamp"), stamped);
    return 0;
}

SourceLanguage languageOf(const Operands& operands) {
    const std::string& language = operands.at("language");
    if (language != "c" && language != "c++") {
        throw ProbeFailure("--language is c or c++, not \"" + language + "\"");
    }
    return language == "c" ? SourceLanguage::C : SourceLanguage::Cxx;
}

// The list's head, which both kinds of list share.
EnumerationList listFor(const Operands& operands, const std::string& linesOf) {
    EnumerationList list;
    list.identity = identityOf(operands.at("identity"));
    list.linesOf = linesOf;
    list.includedAs = operands.count("include-as") > 0 ? operands.at("include-as") : "";
    list.language = languageOf(operands);
    return list;
}

// values for a header's enumerations: the one scan, as the preprocessed
// text goes into the values' source, whose compile reads the header no more.
void enumerationValues(const Operands& operands) {
    const std::string& input = operands.at("input");
    EnumerationList list = listFor(operands, input);
    ReplacedFile valuesSource(operands.at("source"));
    HeaderEnumerations found;
    TargetFacts facts;
    {
        const std::string& preprocessed = operands.at("preprocessed");
        InputFile file(preprocessed);
        dostext::ByteSource& source = file.source();
        KeepingEnd copy(valuesSource.sink());
        dostext::TeeSource copied(source, copy);
        // A scan that can't read an enum fails only after the values'
        // compile: the header may not compile at all, which is the
        // compiler's to say.
        try {
            found = findHeaderEnumerations(copied, input, list.language);
        } catch (const ScanFailure& failure) {
            list.unreadableLine = failure.line;
            list.unreadable = failure.what();
        }
        dostext::DiscardingSink rest;
        dostext::drain(copied, rest);
        facts = factsOf(copy.end());
    }
    if (const std::vector<LineProblem> twice = repeatedNames(found.enumerations); !twice.empty()) {
        {
            Messages messages;
            noteLeftOut(messages, input, found.leftOut);
            for (const LineProblem& problem : twice) {
                messages.line(at(input, problem.line) + "error: " + problem.text);
            }
        }
        throw ProbeFailure("two enumerators of " + input + " have one name (see above)");
    }
    list.leftOut = found.leftOut;
    list.enumerations = found.enumerations;
    // With no enumeration the array holds none, and the compile still runs:
    // a header that does not compile fails there, with the compiler's errors.
    const std::string definitions = valuesDefinitions(input, found.enumerations, list.identity, list.language, facts);
    valuesSource.sink().write(definitions.data(), definitions.size());
    valuesSource.commit();
    writeReplacing(operands.at("list"), listText(list));
}

// values for a file of constants, whose array the preprocessing source
// holds already: the list of them, from the reading whose expressions the
// array holds (a file saved since fails, with its stamp gone).
void constantValues(const Operands& operands) {
    const std::string& name = operands.at("constants");
    if (operands.count("stamp") == 0) {
        throw ProbeFailure("--constants needs --stamp");
    }
    EnumerationList list = listFor(operands, name);
    ReplacedFile valuesSource(operands.at("source"));
    {
        const std::string& preprocessed = operands.at("preprocessed");
        InputFile file(preprocessed);
        dostext::ByteSource& source = file.source();
        dostext::drain(source, valuesSource.sink());
    }
    const std::string& stampName = operands.at("stamp");
    InputStamp stamp;
    std::vector<NamedConstant> constants = constantsOf(name, stamp);
    std::optional<Stamps> recorded = recordedStamps(stampName);
    if (!recorded || !recorded->constants || recorded->constantsName != name || !(*recorded->constants == stamp)) {
        changedWhileRead(stampName, name);
    }
    for (const NamedConstant& constant : constants) {
        list.enumerations.push_back({constant.line, "", {{constant.name, constant.line}}});
        list.expressions.push_back(constant.expression);
        list.columns.push_back(constant.column);
    }
    valuesSource.commit();
    writeReplacing(operands.at("list"), listText(list));
}

int values(const Operands& operands) {
    if (operands.count("constants") > 0) {
        constantValues(operands);
    } else {
        enumerationValues(operands);
    }
    return 0;
}

// What values held back for the compile to run first: the notes of the
// enumerations left out, and a failure when there is nothing to define
// (an enum the scan could not read, or none the compiler sees), whose text
// this returns; "" when the list has something to define. `output` is the
// file that is not made then.
std::string heldBack(const EnumerationList& list, const std::string& output) {
    const std::string& input = list.linesOf;
    Messages messages;
    noteLeftOut(messages, input, list.leftOut);
    const bool scopedOnly =
        !list.leftOut.empty() && std::all_of(list.leftOut.begin(), list.leftOut.end(),
                                             [](const LeftOut& left) { return left.reason == "scoped"; });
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
void writeProgramCheck(const Operands& operands, const EnumerationList& list, const std::vector<Value>& values) {
    const std::string& output = operands.at("output");
    const std::string outputName = output.substr(output.find_last_of("/\\") + 1);
    writeIfChanged(operands.at("verify"), programCheckSource(operands.at("input"), outputName, list, values));
}

int define(const Operands& operands) {
    const std::string formName = operands.count("format") > 0 ? operands.at("format") : "c";
    const auto form = outputFormNamed(formName);
    if (!form) {
        throw ProbeFailure("--format is c, gas or nasm, not \"" + formName + "\"");
    }
    const std::string prefix = operands.count("prefix") > 0 ? operands.at("prefix") : "";
    if (!isNamePrefix(prefix)) {
        throw ProbeFailure("--prefix \"" + prefix + "\" can't begin a name: letters, digits and _ only");
    }
    EnumerationList list = listOf(operands.at("list"));
    const std::string& input = list.linesOf;
    std::vector<Value> values = valuesOf(operands, list);
    requireUnchanged(operands);
    if (const std::string failure = heldBack(list, operands.at("output")); !failure.empty()) {
        throw ProbeFailure(failure);
    }
    std::vector<Constant> constants;
    bool unfit = false;
    {
        Messages messages;
        for (const EnumeratorAt& each : everyEnumerator(list.enumerations)) {
            const std::string& name = each.enumerator.name;
            const std::string problem = nameProblem(*form, list.language, prefix, name);
            if (!problem.empty()) {
                messages.line(at(input, each.line()) + "error: " + problem);
                unfit = true;
            } else if (*form == OutputForm::C && name.find('$') != std::string::npos) {
                messages.line(at(input, each.line()) + "warning: " + name +
                              " holds a $: a .S file reads the name as ending at $");
            }
            constants.push_back({name, values[each.index]});
        }
    }
    if (unfit) {
        throw ProbeFailure("names that --format " + formName + " can't hold (see above)");
    }
    // The guard is these definitions' own: the same in any build folder, and
    // shared only by files that define the same names as the same values.
    std::string definitions = prefix;
    for (const Constant& constant : constants) {
        definitions += " " + constant.name + "=" + shown(constant.value);
    }
    const std::string guard = "dosdefine_guard_" + hexDigits(identityOf(definitions), 16);
    const std::string text = outputText(*form, prefix, guard, constants);
    // For a build tool that has no other way to see that this step is done
    // when OUTPUT was left alone (make); made before OUTPUT's bytes, so that
    // a new OUTPUT is never older than it, and removed if the step fails.
    if (operands.count("done") > 0) {
        writeFresh(operands.at("done"));
    }
    if (operands.count("verify") > 0) {
        writeProgramCheck(operands, list, values);
    }
    ReplacedFile output(operands.at("output"));
    static char buffer[dostext::kBlockSize];
    dostext::DosWriter out(output.sink(), buffer, sizeof buffer);
    out.write(text);
    out.flush();
    output.commit();
    return 0;
}

int check(const Operands& operands) {
    const std::string& input = operands.at("input");
    EnumerationList list = listOf(operands.at("list"));
    std::vector<Value> values = valuesOf(operands, list);
    requireUnchanged(operands);
    const std::string& snapshot = operands.at("snapshot");
    InputFile file(snapshot);
    dostext::ByteSource& source = file.source();
    if (const std::string failure = heldBack(list, operands.at("output")); !failure.empty()) {
        // A block of constgen's that the compiler does not see is constgen's
        // lines gone wrong; with none, there is nothing to check.
        const std::uint64_t block = list.unreadableLine > 0 ? 0 : firstBlockLine(source);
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
    CheckResult result = checkConstants(source, list.enumerations, values);

    Messages messages;
    for (const CheckMessage& message : result.messages) {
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

}  // namespace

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
         prepare,
         1},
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
         values,
         1},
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
         define,
         1},
        {"check",
         {{"input", true, false},
          {"stamp", true, false},
          {"list", true, false},
          {"object", true, false},
          {"snapshot", true, false},
          {"instead", true, false, "TEXT"},
          {"output", true, false},
          {"verify", false, true}},
         check,
         2},
    };
    return kSteps;
}

}  // namespace constgen_probe
