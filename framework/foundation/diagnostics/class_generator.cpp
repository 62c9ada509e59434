/*
 * Turns a ClassDefinition into the text of a C# class and writes it to a file. GenerateFile drives
 * the work: the section writers append to one string in source order, without indentation, and
 * GenerateTabs then indents the whole text by brace depth. The two halves depend on a shared
 * convention: block braces are written as the first character of a line, since GenerateTabs counts
 * no others. The definition objects are plain holders of values; their constructors mainly settle
 * which type name will be printed.
 */
#include "framework/foundation/diagnostics/class_generator.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Tavrix {

namespace {

constexpr const char* kWrongConstructor = "Wrong constructor used for class type parameter";
// Upper limit on the passes of the loop in GenerateTabs. A piece ends at a newline or at a brace
// that begins a line, so one line can use up two pieces.
constexpr int kMaxPieces = 10001;

// ParameterTypeText has no text for Class, so the caller's className stands in for it; for the
// other types className is ignored.
std::string TypeText(ParameterType type, const std::string& className) {
    return type == ParameterType::Class ? className : ParameterTypeText(type);
}

// Gives day.month.year in local time. tm_mon counts from 0 and tm_year from 1900, so tm_mday 5,
// tm_mon 0 and tm_year 124 give "05.01.2024".
std::string LocalDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, so no static buffer is shared between threads as with
    // std::localtime.
    localtime_r(&now, &local);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return buffer;
}

// A null definition gives an empty name instead of a null dereference, so the constructors that
// call this accept a null pointer.
std::string NameOf(const std::shared_ptr<const ClassDefinition>& definition) {
    return definition ? definition->className : std::string();
}

}  // namespace

std::string AccessModifierText(AccessModifier modifier) {
    switch (modifier) {
        case AccessModifier::Public:
            return "public";
        case AccessModifier::Protected:
            return "protected";
        case AccessModifier::Internal:
            return "internal";
        case AccessModifier::Private:
            return "private";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer; it
    // is then treated as public.
    return "public";
}

std::string ParameterTypeText(ParameterType type) {
    switch (type) {
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::String:
            return "string";
        case ParameterType::Long:
            return "long";
        case ParameterType::UInt:
            return "uint";
        case ParameterType::ULong:
            return "ulong";
        // Empty because the name of a class type is not known here; TypeText supplies it.
        case ParameterType::Class:
            return "";
    }
    return "";
}

// Compares character ranges directly, so the result does not depend on the locale. "Foo_1" passes;
// "1Foo", "A.B" and an empty name do not.
bool IsIdentifier(const std::string& name) {
    if (name.empty()) return false;
    auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (!letter(name[0])) return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// ---------------------------------------------------------------- definitions

ParameterDefinition::ParameterDefinition(ParameterType type_, std::string parameterName)
    : type(type_), name(std::move(parameterName)) {
    if (type == ParameterType::Class) Engine::Debug::LogError(kWrongConstructor);
}
// className is read from the classDefinition member, since the parameter has been moved from. This
// works only while classDefinition is declared before className in the class, because members are
// initialised in declaration order. The name is copied, so renaming the definition later does not
// change it here.
ParameterDefinition::ParameterDefinition(std::shared_ptr<const ClassDefinition> definition,
                                         std::string parameterName)
    : type(ParameterType::Class),
      name(std::move(parameterName)),
      classDefinition(std::move(definition)),
      className(NameOf(classDefinition)) {}
// classDefinition stays null; the text output needs only the name.
ParameterDefinition::ParameterDefinition(std::string className_, std::string parameterName)
    : type(ParameterType::Class),
      name(std::move(parameterName)),
      className(std::move(className_)) {}

std::string ParameterDefinition::ToString() const {
    return TypeText(type, className) + " " + name;
}

ReturnType::ReturnType(ParameterType type_) : type(type_) {
    if (type == ParameterType::Class) Engine::Debug::LogError(kWrongConstructor);
}
// Depends on the same member order as the matching ParameterDefinition constructor:
// classDefinition must be set before className reads it.
ReturnType::ReturnType(std::shared_ptr<const ClassDefinition> definition)
    : type(ParameterType::Class),
      classDefinition(std::move(definition)),
      className(NameOf(classDefinition)) {}
ReturnType::ReturnType(std::string className_)
    : type(ParameterType::Class), className(std::move(className_)) {}

std::string ReturnType::ToString() const {
    return TypeText(type, className);
}

// Does not log a Class type, because the two constructors below delegate here with exactly that
// type and fill in className afterwards.
PropertyDefinition::PropertyDefinition(ParameterType type_, std::string name_,
                                       AccessModifier accessModifier_, bool isStatic_,
                                       bool isConst_, bool isReadonly_, bool setValue_,
                                       Engine::Value value_, std::string comment_)
    : type(type_),
      name(std::move(name_)),
      isStatic(isStatic_),
      isConst(isConst_),
      isReadonly(isReadonly_),
      setValue(setValue_),
      value(std::move(value_)),
      comment(std::move(comment_)),
      accessModifier(accessModifier_) {}

PropertyDefinition::PropertyDefinition(std::shared_ptr<const ClassDefinition> definition,
                                       std::string name_, AccessModifier accessModifier_,
                                       bool isStatic_, bool isConst_, bool isReadonly_,
                                       bool setValue_, Engine::Value value_, std::string comment_)
    : PropertyDefinition(ParameterType::Class, std::move(name_), accessModifier_, isStatic_,
                         isConst_, isReadonly_, setValue_, std::move(value_), std::move(comment_)) {
    // Set in the body because a delegating constructor cannot have further member initialisers.
    // The pointer is stored first, as NameOf reads it from the member.
    classDefinition = std::move(definition);
    className = NameOf(classDefinition);
}

PropertyDefinition::PropertyDefinition(std::string className_, std::string name_,
                                       AccessModifier accessModifier_, bool isStatic_,
                                       bool isConst_, bool isReadonly_, bool setValue_,
                                       Engine::Value value_, std::string comment_)
    : PropertyDefinition(ParameterType::Class, std::move(name_), accessModifier_, isStatic_,
                         isConst_, isReadonly_, setValue_, std::move(value_), std::move(comment_)) {
    className = std::move(className_);
}

// Stores the flags as given, even when both isVirtual and isOverriden are set; ListMethods decides
// which one is printed. Attributes are not a parameter and are added to the public field
// afterwards.
MethodDefinition::MethodDefinition(std::string methodName_, std::string body_,
                                   std::optional<ReturnType> returnType_,
                                   std::vector<ParameterDefinition> parameters_,
                                   AccessModifier accessModifier_, bool isVirtual_,
                                   bool isOverriden_, bool isStatic_, std::string comment_)
    : methodName(std::move(methodName_)),
      parameters(std::move(parameters_)),
      returnType(std::move(returnType_)),
      isStatic(isStatic_),
      isVirtual(isVirtual_),
      isOverriden(isOverriden_),
      comment(std::move(comment_)),
      accessModifier(accessModifier_),
      body(std::move(body_)) {}

// The name is not checked until GenerateFile; the remaining parts are filled in through the public
// fields.
ClassDefinition::ClassDefinition(std::string className_, AccessModifier accessModifier_)
    : className(std::move(className_)), accessModifier(accessModifier_) {}

// ---------------------------------------------------------------- text

void ClassDefinition::AddHeader(std::string& text) const {
    text += "/*\n";
    text += " * Copyright (c) Tavrix studio. All rights reserved.\n";
    text += " * This class was generated automatically by the Tavrix class generator.\n";
    // The date is part of the output, so generating the same class on another day gives a
    // different file.
    text += "Date: " + LocalDate() + "\n";
    text += "*/\n";
    text += "\n";
    // Tests for presence, not content: an empty string still produces a second comment block.
    if (fileHeader) {
        text += "/*\n";
        text += *fileHeader + "\n";
        text += "*/\n";
        text += "\n";
    }
}

void ClassDefinition::AddImports(std::string& text) const {
    for (const std::string& entry : imports) text += "using " + entry + ";\n";
}

void ClassDefinition::StartNamespace(std::string& text) const {
    // EndNamespace tests the same field, so the opening and closing braces stay paired. Both tests
    // must change together.
    if (!classNamespace) return;
    text += "namespace " + *classNamespace + "\n";
    text += "{\n";
}

void ClassDefinition::StartClass(std::string& text) const {
    text += AccessModifierText(accessModifier) + " ";
    if (isStatic) text += "static ";
    if (isPartial) text += "partial ";
    if (isAbstract) text += "abstract ";
    text += "class " + className;
    // The base class goes in front of the interfaces, as C# requires. Class Foo with base Bar and
    // interface IBaz gives "class Foo: Bar, IBaz".
    std::vector<std::string> bases;
    if (inheritsFrom) bases.push_back(*inheritsFrom);
    bases.insert(bases.end(), implementedInterfaces.begin(), implementedInterfaces.end());
    if (!bases.empty()) {
        text += ": ";
        for (std::size_t i = 0; i < bases.size(); ++i) text += (i ? ", " : "") + bases[i];
    }
    text += "\n";
    text += "{\n";
}

void ClassDefinition::ListProperties(std::string& text) const {
    // Sorts pointers, so the definition's own list keeps its order and no property is copied.
    std::vector<const PropertyDefinition*> sorted;
    for (const auto& property : properties) sorted.push_back(&property);
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const PropertyDefinition* a, const PropertyDefinition* b) {
            // Uses the numeric values of the enum: public, protected, internal, private.
            // Renumbering AccessModifier would reorder the output; the stable sort keeps the given
            // order within one access level.
            return static_cast<int>(a->accessModifier) < static_cast<int>(b->accessModifier);
        });
    AccessModifier previous = AccessModifier::Public;
    for (const PropertyDefinition* property : sorted) {
        std::string line = AccessModifierText(property->accessModifier) + " ";
        // A C# const is implicitly static and cannot be readonly, so both flags are ignored for
        // it.
        if (property->isConst) {
            line += "const ";
        } else {
            if (property->isStatic) line += "static ";
            if (property->isReadonly) line += "readonly ";
        }
        line += TypeText(property->type, property->className) + " " + property->name;
        // Without setValue the stored value is ignored and no initialiser is written. Only String
        // gets quotes: a value whose text is hp becomes "hp", while other types print their text
        // bare.
        if (property->setValue) {
            const std::string valueText = property->value.ToString();
            line += " = ";
            line += property->type == ParameterType::String ? "\"" + valueText + "\"" : valueText;
        }
        text += line + ";\n";
        if (property->accessModifier != previous) text += "\n";
        previous = property->accessModifier;
    }
    text += "\n";
}

void ClassDefinition::ListMethods(std::string& text) const {
    for (const MethodDefinition& method : methods) {
        for (const std::string& attribute : method.attributes) text += "[" + attribute + "]\n";
        text += AccessModifierText(method.accessModifier) + " ";
        // C# does not allow override and virtual together, so override wins when both flags are
        // set.
        if (method.isOverriden) {
            text += "override ";
        } else if (method.isVirtual) {
            text += "virtual ";
        }
        if (method.isStatic) text += "static ";
        // An absent return type is what stands for void.
        text += method.returnType ? method.returnType->ToString() + " " : std::string("void ");
        text += method.methodName + "(";
        for (std::size_t i = 0; i < method.parameters.size(); ++i)
            text += (i ? ", " : "") + method.parameters[i].ToString();
        text += ")\n";
        // The method's braces stand at the start of their own lines so that GenerateTabs indents
        // the body one level deeper.
        text += "{\n";
        text += method.body + "\n";
        text += "}\n";
        text += "\n";
    }
}

void ClassDefinition::EndBlock(std::string& text) {
    text += "}\n";
}

void ClassDefinition::EndNamespace(std::string& text) const {
    if (classNamespace) text += "}\n";
}

// Accepts a character only directly after a newline. In "a{\n{" the brace at 1 is passed over and
// the one at 3 is returned. Index 0 has no character before it and is never a match.
std::size_t ClassDefinition::GetCharIndex(const std::string& text, char c, std::size_t start) {
    for (std::size_t i = text.find(c, start); i != std::string::npos; i = text.find(c, i + 1))
        if (i > 0 && text[i - 1] == '\n') return i;
    return std::string::npos;
}

// Copies the text piece by piece, putting as many tabs before each piece as the current depth. For
// "class A\n{\nint x;\n}\n" the first line and "{" are written at depth 0, the line break after
// the brace and "int x;" at depth 1, and "}" at depth 0 again. Braces inside a line or behind
// existing indentation do not affect the depth.
std::string ClassDefinition::GenerateTabs(const std::string& text) {
    constexpr std::size_t none = std::string::npos;
    std::string out;
    std::size_t pos = 0;
    int depth = 0;
    for (int piece = 0; piece < kMaxPieces && pos < text.size(); ++piece) {
        const std::size_t open = GetCharIndex(text, '{', pos);
        const std::size_t close = GetCharIndex(text, '}', pos);
        const std::size_t newline = text.find('\n', pos);
        std::size_t end = none;
        int after = 0;
        if (open != none && (close == none || open < close) &&
            (newline == none || open < newline)) {
            end = open;
            // Applied after the piece is written, so the opening brace itself keeps the outer
            // depth.
            after = 1;
        } else if (close == none || (open != none && open < close)) {
            // Other text comes before the next opening brace, or no closing brace is left: copy
            // just this line.
            end = newline;
        } else if (newline == none || close < newline) {
            // Lowered before writing, so the closing brace lines up with its opening one.
            --depth;
            end = close;
        } else {
            end = newline;
        }
        // No newline or counted brace remains, so a last line without a newline is not copied. The
        // text from GenerateFile ends in a newline and does not get here.
        if (end == none) break;
        // More closing than opening braces make depth negative, and casting that to size_t would
        // ask for an enormous number of tabs. Only the tab count is clamped; depth itself stays
        // negative until later opening braces raise it.
        out.append(static_cast<std::size_t>(std::max(depth, 0)), '\t');
        out.append(text, pos, end - pos + 1);
        depth += after;
        pos = end + 1;
    }
    return out;
}

// ---------------------------------------------------------------- file

void ClassDefinition::GenerateFile(const std::filesystem::path& path) {
    // The name becomes both the class name and the file name; the check leaves no room for path
    // separators or dots.
    if (!IsIdentifier(className))
        throw Engine::ArgumentException("Class name \"" + className + "\" is not an identifier.",
                                        "className");
    const std::filesystem::path file = path / (className + kSourceExtension);

    std::string text;
    AddHeader(text);
    AddImports(text);
    StartNamespace(text);
    StartClass(text);
    ListProperties(text);
    ListMethods(text);
    EndBlock(text);
    EndNamespace(text);
    // Runs once over the finished text, because the depth of a method body depends on the
    // namespace and class braces before it.
    const std::string indented = GenerateTabs(text);

    std::error_code error;
    // With an error code, a failed query returns false rather than throwing, so it ends in the
    // same exception as a missing folder. The folder is not created.
    if (!std::filesystem::is_directory(path, error))
        throw Engine::DirectoryNotFoundException("Could not find a part of the path \"" +
                                                 file.string() + "\".");
    // A file that does not exist is not an error for this overload, so the first generation
    // passes; error is set only when the deletion fails.
    std::filesystem::remove(file, error);
    if (error)
        throw Engine::IOException("Could not delete \"" + file.string() + "\": " + error.message());
    {
        // Binary mode keeps each "\n" as a single byte on every platform.
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        if (stream) stream.write(indented.data(), static_cast<std::streamsize>(indented.size()));
        // One test covers both a failed open, where the write was skipped, and a failure reported
        // by write.
        if (!stream) throw Engine::IOException("Could not write \"" + file.string() + "\".");
    }
    // Logged after the block above has ended, so the stream is already closed.
    Engine::Debug::Log("File saved as " + file.string());
}

}  // namespace Tavrix
