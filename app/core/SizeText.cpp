#include "SizeText.h"

#include <charconv>

namespace {

// Fixed-point with two decimals, "." as the point whatever the process locale is.
QString TwoDecimals(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 2);
    return QString::fromLatin1(text, static_cast<int>(result.ptr - text));
}

}  // namespace

QString SizeText::Format(int64_t bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0 KB");
    // Single precision on purpose: the texts must match what the program has always
    // shown, including the rounding of sizes just below a unit up to "1024.00".
    const float count = static_cast<float>(bytes);
    if (bytes <= 0xFFFFF)
        return TwoDecimals(static_cast<double>(count * (1.0f / 1024.0f))) + QStringLiteral(" KB");
    if (bytes <= 0x3FFFFFFF)
        return TwoDecimals(static_cast<double>(count * (1.0f / 1048576.0f))) + QStringLiteral(" MB");
    return TwoDecimals(static_cast<double>(count * (1.0f / 1073741824.0f))) + QStringLiteral(" GB");
}
