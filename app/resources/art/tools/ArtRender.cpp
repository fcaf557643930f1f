// Build-time helper of the program's image set. It turns the SVG drawings under src/ into
// the PNG (and JPG) files that the resource file compiles, writes that resource file, and
// draws a contact sheet of the whole set for a look by eye.
//
//   fennick_art_render build <names.txt> <srcdir> <outdir> <qrc>
//   fennick_art_render svg <in.svg> <out.png> <width> <height>
//   fennick_art_render sheet <names.txt> <dir> <out.png>
//
// names.txt lists every image by its path below the resource root ":/res" with its size in
// pixels; PNG and JPG entries are drawn from src/<path without suffix>.svg, GIF entries are
// committed as they are (assembled once by gen/make_gifs.sh) and only checked here.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

struct Entry {
    QString path;  // below ":/res", starting with "/"
    int width = 0;
    int height = 0;
};

int Fail(const QString& message)
{
    std::fprintf(stderr, "fennick_art_render: %s\n", qPrintable(message));
    return 1;
}

bool ReadList(const QString& listPath, QVector<Entry>& entries, QString& error)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1").arg(listPath);
        return false;
    }
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool okW = false;
        bool okH = false;
        Entry entry;
        if (fields.size() == 3) {
            entry.path = fields[0];
            entry.width = fields[1].toInt(&okW);
            entry.height = fields[2].toInt(&okH);
        }
        if (!okW || !okH || entry.width <= 0 || entry.height <= 0 || entry.width > 4096 ||
            entry.height > 4096 || !entry.path.startsWith(QLatin1Char('/')) || entry.path.contains(QLatin1String(".."))) {
            error = QStringLiteral("%1:%2: expected \"/path.png width height\"").arg(listPath).arg(lineNumber);
            return false;
        }
        entries.append(entry);
    }
    return true;
}

bool RenderSvg(const QString& svgPath, const QString& outPath, int width, int height, QString& error)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        error = QStringLiteral("cannot read the drawing %1").arg(svgPath);
        return false;
    }
    const bool jpeg = outPath.endsWith(QLatin1String(".jpg"));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(jpeg ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    const bool saved = jpeg ? image.convertToFormat(QImage::Format_RGB32).save(outPath, "JPG", 92) : image.save(outPath, "PNG");
    if (!saved) {
        error = QStringLiteral("cannot write %1").arg(outPath);
        return false;
    }
    return true;
}

// Small glyphs get a double-size twin that Qt picks on high-density screens.
bool WantsDoubleSize(const Entry& entry)
{
    return entry.path.endsWith(QLatin1String(".png")) && qMax(entry.width, entry.height) <= 64;
}

QString DoubleSizePath(const QString& path)
{
    return path.left(path.size() - 4) + QStringLiteral("@2x.png");
}

int Build(const QString& listPath, const QString& srcDir, const QString& outDir, const QString& qrcPath)
{
    QVector<Entry> entries;
    QString error;
    if (!ReadList(listPath, entries, error))
        return Fail(error);

    QStringList aliases;
    for (const Entry& entry : entries) {
        const QString out = outDir + entry.path;
        if (entry.path.endsWith(QLatin1String(".gif"))) {
            const QString source = srcDir + entry.path;
            QImageReader reader(source);
            if (reader.size() != QSize(entry.width, entry.height))
                return Fail(QStringLiteral("%1 is not a %2x%3 animation").arg(source).arg(entry.width).arg(entry.height));
            QDir().mkpath(QFileInfo(out).absolutePath());
            QFile::remove(out);
            if (!QFile::copy(source, out))
                return Fail(QStringLiteral("cannot copy %1").arg(source));
            aliases << entry.path;
            continue;
        }
        if (!entry.path.endsWith(QLatin1String(".png")) && !entry.path.endsWith(QLatin1String(".jpg")))
            return Fail(QStringLiteral("%1: only .png, .jpg and .gif images are known").arg(entry.path));
        const QString svg = srcDir + entry.path.left(entry.path.size() - 4) + QStringLiteral(".svg");
        if (!RenderSvg(svg, out, entry.width, entry.height, error))
            return Fail(error);
        aliases << entry.path;
        if (WantsDoubleSize(entry)) {
            if (!RenderSvg(svg, outDir + DoubleSizePath(entry.path), entry.width * 2, entry.height * 2, error))
                return Fail(error);
            aliases << DoubleSizePath(entry.path);
        }
    }

    QFile qrc(qrcPath);
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return Fail(QStringLiteral("cannot write %1").arg(qrcPath));
    QTextStream xml(&qrc);
    xml << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/res\">\n";
    for (const QString& alias : aliases)
        xml << "  <file alias=\"" << alias.mid(1) << "\">" << QDir(outDir).absolutePath() << alias << "</file>\n";
    xml << "</qresource>\n</RCC>\n";
    return 0;
}

// Every image on one page: a white cell each, the name under it. Small glyphs are shown
// at twice their size as well, so their pixels can be judged.
int Sheet(const QString& listPath, const QString& dir, const QString& outPath)
{
    QVector<Entry> entries;
    QString error;
    if (!ReadList(listPath, entries, error))
        return Fail(error);
    const int cellW = 180;
    const int cellH = 150;
    const int columns = 10;
    const int rows = (entries.size() + columns - 1) / columns;
    QImage page(columns * cellW + 20, rows * cellH + 20, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(240, 240, 240));
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    painter.setFont(font);
    int missing = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const QRect cell(10 + (i % columns) * cellW + 3, 10 + (i / columns) * cellH + 3, cellW - 6, cellH - 6);
        painter.fillRect(cell, Qt::white);
        QImage image(dir + entry.path);
        if (image.isNull()) {
            ++missing;
            painter.fillRect(cell.adjusted(4, 4, -4, -24), QColor(255, 0, 0));
        } else {
            const QRect area = cell.adjusted(6, 6, -6, -26);
            QSize shown = image.size();
            if (qMax(shown.width(), shown.height()) <= 24)
                shown *= 2;
            shown = shown.boundedTo(area.size()) == shown ? shown : shown.scaled(area.size(), Qt::KeepAspectRatio);
            const QRect target(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2,
                               shown.width(), shown.height());
            painter.drawImage(target, image);
        }
        painter.setPen(QColor(72, 72, 72));
        painter.drawText(cell.adjusted(2, cellH - 30, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere,
                         entry.path.mid(1) + QStringLiteral("  %1x%2").arg(entry.width).arg(entry.height));
    }
    painter.end();
    if (!page.save(outPath, "PNG"))
        return Fail(QStringLiteral("cannot write %1").arg(outPath));
    return missing == 0 ? 0 : Fail(QStringLiteral("%1 images could not be loaded").arg(missing));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("build"))
        return Build(args[2], args[3], args[4], args[5]);
    if (args.size() == 6 && args[1] == QLatin1String("svg")) {
        QString error;
        return RenderSvg(args[2], args[3], args[4].toInt(), args[5].toInt(), error) ? 0 : Fail(error);
    }
    if (args.size() == 5 && args[1] == QLatin1String("sheet"))
        return Sheet(args[2], args[3], args[4]);
    return Fail(QStringLiteral("usage: build <names.txt> <srcdir> <outdir> <qrc> | svg <in> <out> <w> <h> | sheet <names.txt> <dir> <out.png>"));
}
