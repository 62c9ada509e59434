#pragma once
// Plain records read from JSON by field name and written back in the order
// their fields were declared, on nlohmann-json's ordered_json. Each record
// type lists its fields once:
//
//   static const JsonFieldMapper<Deck>& Map() {
//       static const auto m = JsonFieldMapper<Deck>().Field("id", &Deck::id)
//                                                    .Field("version", &Deck::version);
//       return m;
//   }
//
// Field types convert through nlohmann's rules (to_json/from_json found by
// argument lookup for the project's own types). Missing keys leave the
// field as it was, unknown keys are skipped, and a value of the wrong type
// leaves its field as it was and is reported, never a crash.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_fwd.h"

namespace Engine {

template <class Record>
class JsonFieldMapper {
  public:
    template <class T>
    JsonFieldMapper& Field(std::string name, T Record::*member) {
        fields_.push_back(
            {name, [member](const OrderedJson& value, Record& r) { r.*member = value.get<T>(); },
             [member](const Record& r, OrderedJson& value) { value = r.*member; }});
        return *this;
    }

    // True when every known key present converted; the names of those that
    // did not are appended to badFields.
    bool Read(const OrderedJson& object, Record& record,
              std::vector<std::string>* badFields = nullptr) const {
        if (!object.is_object()) return false;
        bool ok = true;
        for (const auto& f : fields_) {
            const auto it = object.find(f.name);
            if (it == object.end()) continue;
            try {
                f.read(*it, record);
            } catch (const nlohmann::json::exception&) {
                ok = false;
                if (badFields) badFields->push_back(f.name);
            }
        }
        return ok;
    }

    OrderedJson Write(const Record& record) const {
        OrderedJson out = OrderedJson::object();
        for (const auto& f : fields_) f.write(record, out[f.name]);
        return out;
    }

    // Text forms; a text that is not JSON (or nests past the cap of
    // json_limits.h) reads as false.
    bool ReadText(std::string_view text, Record& record,
                  std::vector<std::string>* badFields = nullptr) const {
        OrderedJson parsed = OutsideJson::Parse(text);
        if (parsed.is_discarded()) return false;
        return Read(parsed, record, badFields);
    }
    std::string WriteText(const Record& record, int indent = -1) const {
        return Write(record).dump(indent);
    }

    std::size_t fieldCount() const { return fields_.size(); }

  private:
    struct FieldInfo {
        std::string name;
        std::function<void(const OrderedJson&, Record&)> read;
        std::function<void(const Record&, OrderedJson&)> write;
    };
    std::vector<FieldInfo> fields_;
};

}  // namespace Engine
