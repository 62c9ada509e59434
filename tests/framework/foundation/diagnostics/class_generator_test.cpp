#include "framework/foundation/diagnostics/class_generator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/errors.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Tavrix;
namespace fs = std::filesystem;

const std::string kHeader =
    "/*\n"
    " * Copyright (c) Tavrix studio. All rights reserved.\n"
    " * This class was generated automatically by the Tavrix class generator.\n"
    "Date: DATE\n"
    "*/\n"
    "\n";

class ClassGeneratorTest : public ::testing::Test {
  protected:
    // Generates the class into the temporary folder and returns the file's
    // text with the date line's date replaced by DATE.
    std::string Generate(ClassDefinition& definition) {
        definition.GenerateFile(dir.path());
        std::ifstream in(dir.path() / (definition.className + ".cs"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // The date line reads "Date: dd.MM.yyyy".
        const std::string marker = "\nDate: ";
        const std::size_t at = s.find(marker);
        EXPECT_NE(at, std::string::npos) << s;
        if (at == std::string::npos) return s;
        const std::string date = s.substr(at + marker.size(), 11);
        const std::string shape = "dd.dd.dddd\n";
        bool ok = date.size() == shape.size();
        for (std::size_t i = 0; ok && i < shape.size(); ++i)
            ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(date[i])) != 0
                                 : date[i] == shape[i];
        EXPECT_TRUE(ok) << date;
        return s.substr(0, at + marker.size()) + "DATE" + s.substr(at + marker.size() + 10);
    }
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
};

TEST_F(ClassGeneratorTest, AnEmptyClass) {
    ClassDefinition definition("Empty");
    EXPECT_EQ(Generate(definition), kHeader + "public class Empty\n{\t\n\t\n}\n");
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Log, "File saved as " + (dir.path() / "Empty.cs").string()));
}

TEST_F(ClassGeneratorTest, PropertiesAreGroupedByAccess) {
    ClassDefinition definition("Props");
    definition.properties = {
        PropertyDefinition(ParameterType::Int, "d", AccessModifier::Protected),
        PropertyDefinition(ParameterType::Int, "a"),
        PropertyDefinition(ParameterType::Int, "c", AccessModifier::Protected),
        PropertyDefinition(ParameterType::Int, "b"),
    };
    // Same-access properties keep their order here, so c comes before d.
    definition.properties[0].name = "c";
    definition.properties[2].name = "d";
    EXPECT_EQ(Generate(definition), kHeader +
                                        "public class Props\n{\t\n"
                                        "\tpublic int a;\n"
                                        "\tpublic int b;\n"
                                        "\tprotected int c;\n"
                                        "\t\n"
                                        "\tprotected int d;\n"
                                        "\t\n"
                                        "}\n");
}

TEST_F(ClassGeneratorTest, PropertyForms) {
    struct Case {
        PropertyDefinition property;
        const char* line;
    };
    const Case cases[] = {
        {PropertyDefinition(ParameterType::String, "s", AccessModifier::Public, false, false, false,
                            true, "abc"),
         "public string s = \"abc\";"},
        {PropertyDefinition(ParameterType::Int, "k", AccessModifier::Public, true, true, true, true,
                            5),
         "public const int k = 5;"},
        {PropertyDefinition(ParameterType::Float, "f", AccessModifier::Public, true, false, true),
         "public static readonly float f;"},
        {PropertyDefinition("MyType", "m"), "public MyType m;"},
        {PropertyDefinition(ParameterType::ULong, "n", AccessModifier::Public, false, false, false,
                            true),
         "public ulong n = ;"},
    };
    for (const Case& c : cases) {
        ClassDefinition definition("P");
        definition.properties = {c.property};
        EXPECT_EQ(Generate(definition), kHeader + "public class P\n{\t\n\t" + c.line + "\n\t\n}\n");
    }
}

TEST_F(ClassGeneratorTest, AFullClassInANamespace) {
    auto bar = std::make_shared<ClassDefinition>("Bar");
    ClassDefinition definition("Foo", AccessModifier::Internal);
    definition.classNamespace = "Game.Data";
    definition.fileHeader = "Notes";
    definition.imports = {"System", "System.Text"};
    definition.isStatic = true;
    definition.isPartial = true;
    definition.isAbstract = true;
    definition.inheritsFrom = "Base";
    definition.implementedInterfaces = {"IOne", "ITwo"};
    definition.properties = {PropertyDefinition(bar, "bar", AccessModifier::Private)};
    MethodDefinition get(
        "Get", "return x;", ReturnType(bar),
        {ParameterDefinition(ParameterType::Int, "x"), ParameterDefinition(bar, "b")},
        AccessModifier::Public, true, true);
    get.attributes = {"Obsolete"};
    MethodDefinition run("Run", "a();\n{\nb();\n}\nc(\"{\");", std::nullopt, {},
                         AccessModifier::Protected, true, false, true);
    definition.methods = {get, run};

    const std::string expected = kHeader +
                                 "/*\nNotes\n*/\n\n"
                                 "using System;\n"
                                 "using System.Text;\n"
                                 "namespace Game.Data\n"
                                 "{\t\n"
                                 "\tinternal static partial abstract class Foo: Base, IOne, ITwo\n"
                                 "\t{\t\t\n"
                                 "\t\tprivate Bar bar;\n"
                                 "\t\t\n"
                                 "\t\t\n"
                                 "\t\t[Obsolete]\n"
                                 "\t\tpublic override Bar Get(int x, Bar b)\n"
                                 "\t\t{\t\t\t\n"
                                 "\t\t\treturn x;\n"
                                 "\t\t}\t\t\n"
                                 "\t\t\n"
                                 "\t\tprotected virtual static void Run()\n"
                                 "\t\t{\t\t\t\n"
                                 "\t\t\ta();\n"
                                 "\t\t\t{\t\t\t\t\n"
                                 "\t\t\t\tb();\n"
                                 "\t\t\t}\t\t\t\n"
                                 "\t\t\tc(\"{\");\n"
                                 "\t\t}\t\t\n"
                                 "\t\t\n"
                                 "\t}\t\n"
                                 "}\n";
    EXPECT_EQ(Generate(definition), expected);
}

TEST_F(ClassGeneratorTest, ClassTypesThroughTheWrongConstructorAreLogged) {
    ParameterDefinition p(ParameterType::Class, "x");
    ReturnType r(ParameterType::Class);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Wrong constructor used for class type parameter"),
              2u);
    EXPECT_EQ(p.ToString(), " x");
    EXPECT_EQ(r.ToString(), "");
    EXPECT_EQ(ParameterDefinition("MyClass", "v").ToString(), "MyClass v");
}

TEST_F(ClassGeneratorTest, ReplacesAnExistingFile) {
    {
        std::ofstream(dir.path() / "Again.cs")
            << "old content that is longer than the new one" << std::string(4000, 'x');
    }
    ClassDefinition definition("Again");
    EXPECT_EQ(Generate(definition), kHeader + "public class Again\n{\t\n\t\n}\n");
}

// The class name becomes a file name: anything but an identifier is
// refused before the folder is touched.
TEST_F(ClassGeneratorTest, RefusesNamesThatAreNotIdentifiers) {
    const fs::path inner = dir.path() / "inner";
    fs::create_directory(inner);
    { std::ofstream(dir.path() / "victim.cs") << "keep"; }
    for (const char* name :
         {"../victim", "..", "a/b", "/etc/x", "a\\b", "", "1abc", "a.b", "a b"}) {
        ClassDefinition definition(name);
        try {
            definition.GenerateFile(inner);
            ADD_FAILURE() << "accepted " << name;
        } catch (const Engine::ArgumentException& e) {
            EXPECT_EQ(e.paramName(), "className");
        }
    }
    EXPECT_TRUE(fs::is_empty(inner));
    std::ifstream victim(dir.path() / "victim.cs");
    std::string content;
    victim >> content;
    EXPECT_EQ(content, "keep");
    EXPECT_TRUE(IsIdentifier("_Ok9"));
}

TEST_F(ClassGeneratorTest, AMissingFolderIsReported) {
    ClassDefinition definition("Lost");
    EXPECT_THROW(definition.GenerateFile(dir.path() / "missing"), Engine::IOException);
}

}  // namespace
