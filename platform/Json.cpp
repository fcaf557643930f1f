// The JSON reader: nlohmann's parser (Debian's nlohmann-json3-dev) drives a builder of
// JsonValue through its event interface, so no second tree is made. Its error reports
// are turned into this layer's own short messages.
#include "Json.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

JsonValue JsonValue::MakeBool(bool value)
{
    JsonValue v;
    v.m_type = Type::Bool;
    v.m_bool = value;
    return v;
}

JsonValue JsonValue::MakeInt(int64_t value)
{
    JsonValue v;
    v.m_type = Type::Int;
    v.m_int = value;
    return v;
}

JsonValue JsonValue::MakeDouble(double value)
{
    JsonValue v;
    v.m_type = Type::Double;
    v.m_double = value;
    return v;
}

JsonValue JsonValue::MakeString(std::string value)
{
    JsonValue v;
    v.m_type = Type::String;
    v.m_string = std::move(value);
    return v;
}

JsonValue JsonValue::MakeArray()
{
    JsonValue v;
    v.m_type = Type::Array;
    return v;
}

JsonValue JsonValue::MakeObject()
{
    JsonValue v;
    v.m_type = Type::Object;
    return v;
}

bool JsonValue::AsBool(bool fallback) const
{
    return m_type == Type::Bool ? m_bool : fallback;
}

int64_t JsonValue::AsInt(int64_t fallback) const
{
    return m_type == Type::Int ? m_int : fallback;
}

double JsonValue::AsDouble(double fallback) const
{
    if (m_type == Type::Double)
        return m_double;
    if (m_type == Type::Int)
        return static_cast<double>(m_int);
    return fallback;
}

const std::string& JsonValue::AsString() const
{
    static const std::string empty;
    return m_type == Type::String ? m_string : empty;
}

const JsonValue* JsonValue::Find(const std::string& key) const
{
    if (m_type != Type::Object)
        return nullptr;
    for (size_t i = m_keys.size(); i-- > 0;) {
        if (m_keys[i] == key)
            return &m_items[i];
    }
    return nullptr;
}

void JsonValue::Append(JsonValue value)
{
    if (m_type == Type::Array)
        m_items.push_back(std::move(value));
}

void JsonValue::Set(const std::string& key, JsonValue value)
{
    if (m_type != Type::Object)
        return;
    m_keys.push_back(key);
    m_items.push_back(std::move(value));
}

namespace {

// The first byte at which arrays and objects (outside strings) nest deeper than the limit;
// npos when they never do. The parser stops there with "nesting too deep".
size_t TooDeepAt(const std::string& text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// nlohmann's parser refuses a number too large for a double; this reader has always
// read it as an infinity. Each such number outside strings is rewritten, at the same
// length so that error offsets stay true, as a zero with an exponent; the ordinals of
// the rewritten ones among the numbers the parser hands over as floating point (every
// number with a fraction or an exponent, and integers beyond 64 bits) tell the builder
// where an infinity goes, and with which sign.
struct Overflows {
    std::string text;                     // the document as parsed
    std::vector<std::pair<size_t, bool>> at;   // float ordinal, negative
};

Overflows RewriteOverflows(const std::string& input)
{
    Overflows result;
    result.text = input;
    std::string& text = result.text;
    size_t floats = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                i += 2;
            else {
                if (c == '"')
                    inString = false;
                ++i;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            ++i;
            continue;
        }
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '-') {
            ++i;
            continue;
        }
        // One number token, as the parser's lexer would take it.
        const size_t start = i;
        if (text[i] == '-')
            ++i;
        auto digits = [&] {
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
        };
        digits();
        bool isFloat = false;
        if (i < text.size() && text[i] == '.') {
            isFloat = true;
            ++i;
            digits();
        }
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            isFloat = true;
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                ++i;
            digits();
        }
        const std::string token = text.substr(start, i - start);
        if (token == "-" || token.empty())
            continue;
        errno = 0;
        char* end = nullptr;
        if (!isFloat) {
            // An integer the parser cannot hold becomes a float.
            if (token[0] == '-')
                (void)strtoll(token.c_str(), &end, 10);
            else
                (void)strtoull(token.c_str(), &end, 10);
            isFloat = errno == ERANGE;
        }
        if (!isFloat)
            continue;
        const double value = strtod(token.c_str(), &end);
        const bool negative = token[0] == '-';
        const size_t body = token.size() - (negative ? 1 : 0);
        if (std::isinf(value) && body >= 3) {
            result.at.emplace_back(floats, negative);
            std::string zero = std::string(negative ? "-" : "") + "0e" + std::string(body - 2, '0');
            text.replace(start, token.size(), zero);
        }
        ++floats;
    }
    return result;
}

// Our message for one of the parser's error reports. Its text names what it was
// reading ("while parsing object key - ..."), then either a token error of its lexer
// ("invalid string: ...", "invalid literal") or the token it met and what it wanted.
std::string MessageFor(const std::string& what, const std::string& lastRead)
{
    auto has = [&](const char* part) { return what.find(part) != std::string::npos; };
    // Token errors: strings, numbers and words.
    if (has("invalid string")) {
        if (has("control character"))
            return "control character in string";
        if (has("missing closing quote"))
            return "unterminated string";
        if (has("must be followed by 4 hex digits"))
            return "bad \\u escape";
        if (has("surrogate U+D800..U+DBFF must be followed"))
            return lastRead.rfind("\\u") > lastRead.find("\\u") ? "bad surrogate pair" : "lone high surrogate";
        if (has("surrogate U+DC00..U+DFFF must follow"))
            return "lone low surrogate";
        if (has("forbidden character after backslash"))
            return !lastRead.empty() && lastRead.back() == '\\' ? "unterminated escape" : "unknown escape";
        if (has("ill-formed UTF-8"))
            return "bad UTF-8 in string";
        return "unterminated string";
    }
    if (has("invalid number")) {
        if (has("after exponent"))
            return "digit expected in exponent";
        if (has("expected digit after '.'"))
            return "digit expected after '.'";
        return "unexpected character";
    }
    const bool atEnd = has("; expected end of input");
    if (has("invalid literal")) {
        // The word as far as it was read: one that starts like true, false or null is a
        // misspelt literal.
        const size_t quote = what.find("last read: '");
        const char first = quote == std::string::npos ? 0 : what[quote + 12];
        if (atEnd)
            return "unexpected text after the document";
        if (has("while parsing object key"))
            return "expected a member name";
        if (first == 't' || first == 'f' || first == 'n')
            return "unknown literal";
        return "unexpected character";
    }
    // Grammar errors: what was being read when the wrong token came.
    if (has("while parsing object key"))
        return "expected a member name";
    if (has("while parsing object separator"))
        return "expected ':'";
    if (has("while parsing object -"))
        return "expected ',' or '}'";
    if (has("while parsing array -"))
        return "expected ',' or ']'";
    if (atEnd)
        return "unexpected text after the document";
    if (has("unexpected end of input"))
        return "unexpected end of input";
    return "unexpected character";
}

// Builds the JsonValue tree from the parser's events. The stack holds the open arrays
// and objects, each with the member name its next value gets.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Builder(size_t tooDeepAt, std::vector<std::pair<size_t, bool>> infinities)
        : m_tooDeepAt(tooDeepAt), m_infinities(std::move(infinities)) {}

    bool null() override { return Add(JsonValue()); }
    bool boolean(bool value) override { return Add(JsonValue::MakeBool(value)); }
    bool number_integer(number_integer_t value) override { return Add(JsonValue::MakeInt(value)); }
    // Beyond the signed range: no longer an integer to us.
    bool number_unsigned(number_unsigned_t value) override
    {
        if (value <= static_cast<number_unsigned_t>(INT64_MAX))
            return Add(JsonValue::MakeInt(static_cast<int64_t>(value)));
        return Add(JsonValue::MakeDouble(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        const size_t ordinal = m_floats++;
        if (m_nextInfinity < m_infinities.size() && m_infinities[m_nextInfinity].first == ordinal) {
            const bool negative = m_infinities[m_nextInfinity++].second;
            value = negative ? -HUGE_VAL : HUGE_VAL;
        }
        return Add(JsonValue::MakeDouble(value));
    }
    bool string(string_t& value) override { return Add(JsonValue::MakeString(std::move(value))); }
    bool binary(binary_t&) override { return Fail("unexpected character", 0); }
    bool start_object(std::size_t) override { return Open(JsonValue::MakeObject()); }
    bool key(string_t& value) override
    {
        m_stack.back().second = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::MakeArray()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& lastRead,
                     const nlohmann::detail::exception& ex) override
    {
        // The parser counts bytes from 1 and reports the last one it read.
        return Fail(MessageFor(ex.what(), lastRead).c_str(), position > 0 ? position - 1 : 0);
    }

    bool Fail(const char* what, size_t at)
    {
        if (m_error.empty())
            m_error = std::string(what) + " at byte " + std::to_string(at);
        return false;
    }
    const std::string& error() const { return m_error; }
    JsonValue& result() { return m_root; }

private:
    bool Add(JsonValue value)
    {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return true;
        }
        auto& top = m_stack.back();
        if (top.first.IsObject())
            top.first.Set(top.second, std::move(value));
        else
            top.first.Append(std::move(value));
        return true;
    }
    bool Open(JsonValue container)
    {
        if (m_stack.size() >= static_cast<size_t>(kJsonMaxDepth))
            return Fail("nesting too deep", m_tooDeepAt == std::string::npos ? 0 : m_tooDeepAt);
        m_stack.emplace_back(std::move(container), std::string());
        return true;
    }
    bool Close()
    {
        JsonValue done = std::move(m_stack.back().first);
        m_stack.pop_back();
        return Add(std::move(done));
    }

    size_t m_tooDeepAt;
    std::vector<std::pair<size_t, bool>> m_infinities;
    size_t m_floats = 0;
    size_t m_nextInfinity = 0;
    JsonValue m_root;
    std::vector<std::pair<JsonValue, std::string>> m_stack;
    std::string m_error;
};

}  // namespace

bool ParseJson(const std::string& text, JsonValue* out, std::string* error)
{
    Overflows rewritten = RewriteOverflows(text);
    Builder builder(TooDeepAt(text), std::move(rewritten.at));
    // Strict: no comments, no trailing text; the parser skips a UTF-8 byte-order mark.
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(rewritten.text, &builder, nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception&) {
        // Only allocation can throw here: the builder reports errors without throwing.
        builder.Fail("out of memory", 0);
        ok = false;
    }
    if (!ok) {
        if (error)
            *error = builder.error().empty() ? "unexpected character at byte 0" : builder.error();
        return false;
    }
    if (out)
        *out = std::move(builder.result());
    if (error)
        error->clear();
    return true;
}

}  // namespace platform
