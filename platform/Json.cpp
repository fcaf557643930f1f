// A small recursive-descent JSON reader.
#include "Json.h"

#include <charconv>
#include <cmath>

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

class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    bool ParseDocument(JsonValue* out)
    {
        if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            m_pos = 3;
        SkipSpace();
        if (!ParseValue(out, 0))
            return false;
        SkipSpace();
        if (m_pos != m_text.size())
            return Fail("unexpected text after the document");
        return true;
    }

    const std::string& error() const { return m_error; }

private:
    bool Fail(const char* what)
    {
        if (m_error.empty())
            m_error = std::string(what) + " at byte " + std::to_string(m_pos);
        return false;
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    void SkipSpace()
    {
        while (!AtEnd()) {
            char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            ++m_pos;
        }
    }

    bool Literal(const char* word)
    {
        size_t n = std::char_traits<char>::length(word);
        if (m_text.compare(m_pos, n, word) != 0)
            return Fail("unknown literal");
        m_pos += n;
        return true;
    }

    bool ParseValue(JsonValue* out, int depth)
    {
        if (AtEnd())
            return Fail("unexpected end of input");
        switch (Peek()) {
        case '{':
            return ParseObject(out, depth + 1);
        case '[':
            return ParseArray(out, depth + 1);
        case '"': {
            std::string s;
            if (!ParseString(&s))
                return false;
            *out = JsonValue::MakeString(std::move(s));
            return true;
        }
        case 't':
            if (!Literal("true"))
                return false;
            *out = JsonValue::MakeBool(true);
            return true;
        case 'f':
            if (!Literal("false"))
                return false;
            *out = JsonValue::MakeBool(false);
            return true;
        case 'n':
            if (!Literal("null"))
                return false;
            *out = JsonValue();
            return true;
        default:
            return ParseNumber(out);
        }
    }

    bool ParseObject(JsonValue* out, int depth)
    {
        if (depth > kJsonMaxDepth)
            return Fail("nesting too deep");
        ++m_pos;   // '{'
        *out = JsonValue::MakeObject();
        SkipSpace();
        if (Peek() == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"')
                return Fail("expected a member name");
            std::string key;
            if (!ParseString(&key))
                return false;
            SkipSpace();
            if (Peek() != ':')
                return Fail("expected ':'");
            ++m_pos;
            SkipSpace();
            JsonValue value;
            if (!ParseValue(&value, depth))
                return false;
            out->Set(key, std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    bool ParseArray(JsonValue* out, int depth)
    {
        if (depth > kJsonMaxDepth)
            return Fail("nesting too deep");
        ++m_pos;   // '['
        *out = JsonValue::MakeArray();
        SkipSpace();
        if (Peek() == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipSpace();
            JsonValue value;
            if (!ParseValue(&value, depth))
                return false;
            out->Append(std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool ReadHex4(unsigned* value)
    {
        if (m_text.size() - m_pos < 4)
            return Fail("short \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            int d = HexDigit(m_text[m_pos + i]);
            if (d < 0)
                return Fail("bad \\u escape");
            v = v * 16 + unsigned(d);
        }
        m_pos += 4;
        *value = v;
        return true;
    }

    static void AppendUtf8(std::string* s, unsigned cp)
    {
        if (cp < 0x80) {
            s->push_back(char(cp));
        } else if (cp < 0x800) {
            s->push_back(char(0xC0 | (cp >> 6)));
            s->push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s->push_back(char(0xE0 | (cp >> 12)));
            s->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            s->push_back(char(0x80 | (cp & 0x3F)));
        } else {
            s->push_back(char(0xF0 | (cp >> 18)));
            s->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            s->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            s->push_back(char(0x80 | (cp & 0x3F)));
        }
    }

    // At the opening quote; leaves the position after the closing one.
    bool ParseString(std::string* out)
    {
        ++m_pos;   // '"'
        out->clear();
        for (;;) {
            if (AtEnd())
                return Fail("unterminated string");
            char c = m_text[m_pos];
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("control character in string");
            if (c != '\\') {
                out->push_back(c);
                ++m_pos;
                continue;
            }
            ++m_pos;
            if (AtEnd())
                return Fail("unterminated escape");
            char e = m_text[m_pos++];
            switch (e) {
            case '"': out->push_back('"'); break;
            case '\\': out->push_back('\\'); break;
            case '/': out->push_back('/'); break;
            case 'b': out->push_back('\b'); break;
            case 'f': out->push_back('\f'); break;
            case 'n': out->push_back('\n'); break;
            case 'r': out->push_back('\r'); break;
            case 't': out->push_back('\t'); break;
            case 'u': {
                unsigned cp = 0;
                if (!ReadHex4(&cp))
                    return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return Fail("lone low surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (m_text.compare(m_pos, 2, "\\u") != 0)
                        return Fail("lone high surrogate");
                    m_pos += 2;
                    unsigned low = 0;
                    if (!ReadHex4(&low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return Fail("bad surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                return Fail("unknown escape");
            }
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool ParseNumber(JsonValue* out)
    {
        size_t start = m_pos;
        bool integral = true;
        if (Peek() == '-')
            ++m_pos;
        if (Peek() == '0') {
            ++m_pos;
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek()))
                ++m_pos;
        } else {
            return Fail("unexpected character");
        }
        if (Peek() == '.') {
            integral = false;
            ++m_pos;
            if (!IsDigit(Peek()))
                return Fail("digit expected after '.'");
            while (IsDigit(Peek()))
                ++m_pos;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++m_pos;
            if (Peek() == '+' || Peek() == '-')
                ++m_pos;
            if (!IsDigit(Peek()))
                return Fail("digit expected in exponent");
            while (IsDigit(Peek()))
                ++m_pos;
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (integral) {
            int64_t v = 0;
            auto r = std::from_chars(first, last, v);
            if (r.ec == std::errc() && r.ptr == last) {
                *out = JsonValue::MakeInt(v);
                return true;
            }
            // Too large for 64 bits: carried on as a double.
        }
        double d = 0;
        auto r = std::from_chars(first, last, d);
        if (r.ptr != last)
            return Fail("bad number");
        if (r.ec == std::errc::result_out_of_range) {
            // Overflow becomes an infinity, underflow zero.
            bool negative = *first == '-';
            bool tiny = false;
            for (const char* p = first; p != last; ++p) {
                if ((*p == 'e' || *p == 'E') && p + 1 != last && p[1] == '-')
                    tiny = true;
            }
            d = tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
        } else if (r.ec != std::errc()) {
            return Fail("bad number");
        }
        *out = JsonValue::MakeDouble(d);
        return true;
    }

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

bool ParseJson(const std::string& text, JsonValue* out, std::string* error)
{
    Parser parser(text);
    JsonValue value;
    if (!parser.ParseDocument(&value)) {
        if (error)
            *error = parser.error();
        return false;
    }
    if (out)
        *out = std::move(value);
    if (error)
        error->clear();
    return true;
}

}  // namespace platform
