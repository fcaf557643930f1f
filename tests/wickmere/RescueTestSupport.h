// Helpers of the rescue copier's tests: answering its modal message boxes as a user
// would, a fake volumes folder, and the source tree's ticks.
#ifndef FENNICK_TESTS_RESCUE_SUPPORT_H
#define FENNICK_TESTS_RESCUE_SUPPORT_H

#include "TestSupport.h"

#include <QString>
#include <QStringList>

#include <functional>

class CSelFileWidget;
class KpMessageBox;

namespace rescuetest {

// Every message box shown while the object lives is handed to `answer` once it is on
// screen (its text is recorded); by default the first visible button is clicked.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::function<void(KpMessageBox*)> answer = nullptr);
    ~BoxAnswerer();
    QStringList texts() const { return *m_texts; }
    // Clicks the box's visible button with that text.
    static bool Click(KpMessageBox* box, const QString& button);

private:
    std::shared_ptr<QStringList> m_texts;
    std::shared_ptr<bool> m_alive;
};

// A volumes folder of its own, set as the system's for the life of the object; volumes
// whose names start with "USB" count as USB disks.
class FakeVolumes {
public:
    FakeVolumes();
    ~FakeVolumes();
    // Makes a volume folder and returns its path.
    QString Add(const QString& name);
    QString root() const { return m_root; }

private:
    testsupport::TempDir m_dir;
    QString m_root;
};

// Unticks every top-level row of the source tree (the model lives for the whole run).
void UntickAll();
// Ticks the top-level row shown for `path` (through the model, as the row's box does).
bool TickVolume(const QString& path);

// The names the source page lists, top to bottom.
QStringList Offered(CSelFileWidget* page);

// Fills a file with `size` bytes of a pattern.
void WriteFile(const QString& path, qint64 size, char seed);
// Output of `diff -r a b` ("" when they are the same).
QString DiffTrees(const QString& a, const QString& b);

}  // namespace rescuetest

#endif
