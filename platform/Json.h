// A small JSON reader for the files the platform layer reads (described machines in
// tests). Objects, arrays, strings (all escapes, \uXXXX with surrogate pairs, stored as
// UTF-8), numbers (an integer that fits stays a 64-bit integer, anything else becomes
// a double), true, false and null. Bad input gives an error, never a crash: the
// nesting depth is limited and every character is checked.
#ifndef FENNICK_PLATFORM_JSON_H
#define FENNICK_PLATFORM_JSON_H

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class JsonValue {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };

    JsonValue() = default;
    static JsonValue MakeBool(bool value);
    static JsonValue MakeInt(int64_t value);
    static JsonValue MakeDouble(double value);
    static JsonValue MakeString(std::string value);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    Type type() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }
    bool IsBool() const { return m_type == Type::Bool; }
    bool IsInt() const { return m_type == Type::Int; }
    bool IsNumber() const { return m_type == Type::Int || m_type == Type::Double; }
    bool IsString() const { return m_type == Type::String; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsObject() const { return m_type == Type::Object; }

    // The value, or the fallback when it has another type. A double is not an int.
    bool AsBool(bool fallback = false) const;
    int64_t AsInt(int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;   // ints convert
    const std::string& AsString() const;          // empty for non-strings

    // Array elements; empty for non-arrays.
    const std::vector<JsonValue>& Items() const { return m_items; }
    // Object members in file order: Keys()[i] names Items()[i]; empty for non-objects.
    const std::vector<std::string>& Keys() const { return m_keys; }
    // The member named key (the last one when a key repeats); null when absent or when
    // this is not an object.
    const JsonValue* Find(const std::string& key) const;

    // Building (the parser's means; also handy in tests).
    void Append(JsonValue value);                          // arrays
    void Set(const std::string& key, JsonValue value);     // objects

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    int64_t m_int = 0;
    double m_double = 0;
    std::string m_string;
    std::vector<std::string> m_keys;
    std::vector<JsonValue> m_items;
};

// Parses one JSON document (white space and a UTF-8 byte-order mark around it are
// allowed). False on any error, with a short message naming the byte offset.
bool ParseJson(const std::string& text, JsonValue* out, std::string* error = nullptr);

// The most arrays and objects nested inside one another that ParseJson accepts.
constexpr int kJsonMaxDepth = 200;

}  // namespace platform

#endif
