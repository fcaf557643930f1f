// The preview application's picture view with a 6000 x 4000 JPEG (24 megapixels): the
// time from the request to the first drawn frame of the content area, for the file
// shown from where it lies and for its bytes, each the best and the median of five
// runs. Target: under one second.
//
// Usage: preview_picture [runs]
#include "PreviewViews.h"
#include "SoftwareDrawing.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double Milliseconds(const std::function<QWidget*(QWidget*)>& make, QWidget& content)
{
    QElapsedTimer timer;
    timer.start();
    QWidget* view = make(&content);
    view->show();
    // The first frame as the window would draw it.
    const QImage frame = content.grab().toImage();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    delete view;
    return frame.isNull() ? -1 : elapsed;
}

void Report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-32s best %7.1f ms   median %7.1f ms\n", what, times.front(), times[times.size() / 2]);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::app::DrawInSoftwareOnly();   // as the programs draw
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    {
        // A picture with detail everywhere, so that the decoder has real work.
        QImage picture(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb((x * 7 + y) & 0xff, (y * 3 ^ x) & 0xff, (x * y) & 0xff);
        }
        if (!picture.save(path, "JPEG", 90)) {
            std::fprintf(stderr, "preview_picture: the test picture could not be written\n");
            return 1;
        }
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::printf("6000 x 4000 JPEG, %.1f MiB, %d runs\n", bytes.size() / 1048576.0, runs);

    QWidget content;
    content.resize(580, 400);
    content.show();
    std::vector<double> fromFile;
    std::vector<double> fromBytes;
    for (int i = 0; i < runs; ++i) {
        fromFile.push_back(
            Milliseconds([&](QWidget* parent) { return previewviews::createPreviewView(path, parent); }, content));
        fromBytes.push_back(Milliseconds(
            [&](QWidget* parent) { return previewviews::getImageViewFromData(bytes, parent->rect(), parent); },
            content));
    }
    Report("shown from the file", fromFile);
    Report("shown from its bytes", fromBytes);
    return 0;
}
