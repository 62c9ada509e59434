#pragma once
// A development aid that writes the source text of one class to a file: a
// header comment, imports, an optional namespace, the class head with its
// base types, its fields ("properties") grouped by access, and its methods
// with their bodies given as text, re-indented by brace depth with tabs.
// The class name becomes the file name, so only an identifier is accepted.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace Tavrix {

enum class AccessModifier : std::int32_t { Public = 0, Protected = 1, Internal = 2, Private = 3 };
enum class ParameterType : std::int32_t {
    Int = 0,
    Float = 1,
    String = 2,
    Long = 3,
    UInt = 4,
    ULong = 5,
    Class = 6
};

// "public", "protected", "internal", "private".
std::string AccessModifierText(AccessModifier modifier);
// "int", "float", "string", "long", "uint", "ulong"; "" for Class.
std::string ParameterTypeText(ParameterType type);

class ClassDefinition;

class ParameterDefinition {
  public:
    ParameterType type = ParameterType::Int;
    std::string name;
    std::shared_ptr<const ClassDefinition> classDefinition;  // for reference only
    std::string className;

    // A Class type here is a mistake: it is logged and kept as given.
    ParameterDefinition(ParameterType type, std::string parameterName);
    ParameterDefinition(std::shared_ptr<const ClassDefinition> classDefinition,
                        std::string parameterName);
    ParameterDefinition(std::string className, std::string parameterName);

    // The type text, a blank and the name.
    std::string ToString() const;
};

class ReturnType {
  public:
    ParameterType type = ParameterType::Int;
    std::string name;
    std::shared_ptr<const ClassDefinition> classDefinition;  // for reference only
    std::string className;

    // A Class type here is a mistake: it is logged and kept as given.
    explicit ReturnType(ParameterType type);
    explicit ReturnType(std::shared_ptr<const ClassDefinition> classDefinition);
    explicit ReturnType(std::string className);

    // The class name for Class, else the lower-case type name.
    std::string ToString() const;
};

class PropertyDefinition {
  public:
    ParameterType type = ParameterType::Int;
    std::string name;
    std::shared_ptr<const ClassDefinition> classDefinition;  // for reference only
    std::string className;
    bool isStatic = false;
    bool isConst = false;
    bool isReadonly = false;
    bool setValue = false;
    Engine::Value value;
    std::string comment;  // kept, not written
    AccessModifier accessModifier = AccessModifier::Public;

    PropertyDefinition(ParameterType type, std::string name,
                       AccessModifier accessModifier = AccessModifier::Public,
                       bool isStatic = false, bool isConst = false, bool isReadonly = false,
                       bool setValue = false, Engine::Value value = {}, std::string comment = {});
    PropertyDefinition(std::shared_ptr<const ClassDefinition> classDefinition, std::string name,
                       AccessModifier accessModifier = AccessModifier::Public,
                       bool isStatic = false, bool isConst = false, bool isReadonly = false,
                       bool setValue = false, Engine::Value value = {}, std::string comment = {});
    PropertyDefinition(std::string className, std::string name,
                       AccessModifier accessModifier = AccessModifier::Public,
                       bool isStatic = false, bool isConst = false, bool isReadonly = false,
                       bool setValue = false, Engine::Value value = {}, std::string comment = {});
};

class MethodDefinition {
  public:
    std::string methodName;
    std::string fileHeader;
    std::vector<ParameterDefinition> parameters;
    std::vector<std::string> attributes;
    std::optional<ReturnType> returnType;  // none: no result
    bool isStatic = false;
    bool isVirtual = false;
    bool isOverriden = false;
    std::string comment;  // kept, not written
    AccessModifier accessModifier = AccessModifier::Public;
    std::string body;  // written unchanged

    MethodDefinition(std::string methodName, std::string body,
                     std::optional<ReturnType> returnType = std::nullopt,
                     std::vector<ParameterDefinition> parameters = {},
                     AccessModifier accessModifier = AccessModifier::Public, bool isVirtual = false,
                     bool isOverriden = false, bool isStatic = false, std::string comment = {});
};

class ClassDefinition {
  public:
    std::string className;
    std::optional<std::string> classNamespace;
    std::optional<std::string> fileHeader;
    std::vector<std::string> imports;
    bool isStatic = false;
    bool isPartial = false;
    bool isAbstract = false;
    AccessModifier accessModifier = AccessModifier::Public;
    std::optional<std::string> inheritsFrom;
    std::vector<std::string> implementedInterfaces;
    std::vector<MethodDefinition> methods;
    std::vector<PropertyDefinition> properties;

    explicit ClassDefinition(std::string className,
                             AccessModifier accessModifier = AccessModifier::Public);

    // Writes "<className>.cs" into the folder path, replacing a file of that
    // name. A class name that is not an identifier is refused with
    // ArgumentException before anything is touched. File-system failures
    // raise Engine::IOException.
    void GenerateFile(const std::filesystem::path& path);

    // ".cs": the generated text is C#.
    static constexpr const char* kSourceExtension = ".cs";

  private:
    void AddHeader(std::string& text) const;
    void AddImports(std::string& text) const;
    void StartNamespace(std::string& text) const;
    void StartClass(std::string& text) const;
    void ListProperties(std::string& text) const;
    void ListMethods(std::string& text) const;
    static void EndBlock(std::string& text);
    void EndNamespace(std::string& text) const;
    static std::string GenerateTabs(const std::string& text);
    // The position of the next c at or after start that begins a line, or
    // npos.
    static std::size_t GetCharIndex(const std::string& text, char c, std::size_t start);
};

// True for a name made of ASCII letters, digits and '_' that does not begin
// with a digit.
bool IsIdentifier(const std::string& name);

}  // namespace Tavrix
