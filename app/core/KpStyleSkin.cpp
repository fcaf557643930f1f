#include "KpStyleSkin.h"

#include "SizeText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>


KpStyleSkin* gSkin = nullptr;

namespace {

struct Rgb {
    int r, g, b;
};

constexpr Rgb kColors[] = {
    {255, 255, 255}, {97, 108, 114}, {120, 120, 120}, {250, 250, 250}, {255, 255, 255},
    {21, 160, 245},  {88, 88, 88},   {85, 179, 104},  {169, 169, 169}, {55, 125, 255},
    {255, 255, 255}, {198, 198, 198}, {187, 187, 187}, {72, 72, 72},   {230, 230, 230},
    {240, 240, 240}, {153, 153, 153}, {57, 172, 253},  {255, 126, 23},
};

Rgb ColorOf(int style)
{
    if (style < 0 || style >= static_cast<int>(sizeof(kColors) / sizeof(kColors[0])))
        return {255, 255, 255};
    return kColors[style];
}

}  // namespace

QFont KpStyleSkin::GetFontStyle(FontStyle style) const
{
    QFont font(m_fontName);
    font.setItalic(false);
    if (style >= 4 && style <= 41) {
        // Styles 4..41 are pixel sizes 8..27 in pairs (regular, bold); 8 px has only the
        // regular face and 27 px only the regular one.
        const bool bold = style % 2 == 0 && style != 4;
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        font.setPixelSize((style + 13) / 2);
        return font;
    }
    switch (style) {
    case 0:
    case 1:
        font.setPointSize(9);
        font.setWeight(50);
        break;
    case 2:
        font.setPointSize(11);
        font.setWeight(62);
        break;
    case 3:
        font.setPointSize(10);
        font.setWeight(75);
        break;
    default:
        font.setPointSize(11);
        font.setWeight(50);
        break;
    }
    return font;
}

QString KpStyleSkin::GetColorStyle(ColorStyle style) const
{
    const Rgb c = ColorOf(style);
    return QStringLiteral("color:rgb(%1, %2, %3);").arg(c.r).arg(c.g).arg(c.b);
}

QColor KpStyleSkin::GetColor(ColorStyle style) const
{
    const Rgb c = ColorOf(style);
    return QColor(c.r, c.g, c.b);
}

QString KpStyleSkin::FormatFileSize(int64_t bytes) { return SizeText::Format(bytes); }

QString KpStyleSkin::GetFormatFileTime(int64_t seconds)
{
    const uint32_t stamp = static_cast<uint32_t>(seconds);
    return QDateTime::fromSecsSinceEpoch(stamp, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd"));
}

void KpStyleSkin::ReadConf(const QString& folder)
{
    QFile file(folder + QStringLiteral("/filetype.json"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    m_confRoot = document.object();
}
