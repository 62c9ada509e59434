#pragma once
// Named shader values of a material: colours, floats, integers and
// four-vectors, each kept under the engine-wide id of its name, so that a
// value set by id reads back by name and the other way round.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/vector.h"

namespace Engine {

class Shader {
  public:
    Shader() = delete;
    // The same name always gives the same id, for the life of the process.
    static int PropertyToID(std::string_view name);
};

class ShaderProperties {
  public:
    // The colour under "_Color": what a material's tint means.
    Color color() const { return GetColor(MainColorId()); }
    void setColor(Color c) { SetColor(MainColorId(), c); }

    void SetColor(int id, Color value) { colors_[id] = value; }
    void SetColor(std::string_view name, Color value) {
        SetColor(Shader::PropertyToID(name), value);
    }
    // An absent value reads as the type's zero (black transparent, 0).
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetFloat(std::string_view name, float value) {
        SetFloat(Shader::PropertyToID(name), value);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

    // Integers keep their own table: setting 2 as an int is not the float 2.
    void SetInt(int id, int value) { ints_[id] = value; }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    int GetInt(int id) const;
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }

    void SetVector(int id, Vector4 value) { vectors_[id] = value; }
    void SetVector(std::string_view name, Vector4 value) {
        SetVector(Shader::PropertyToID(name), value);
    }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

    // Whether any kind of value was set under the name or id.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const {
        return HasProperty(Shader::PropertyToID(name));
    }

  private:
    static int MainColorId();

    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, int> ints_;
    std::unordered_map<int, Vector4> vectors_;
};

}  // namespace Engine
