/*
 * Looks text up in a fixed table of English names and swaps a match for its translation; the test
 * and the translation share one lookup, so they cannot disagree.
 */
#include "CategoryNames.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP only marks a literal for extraction, so the later translate() call must name
// the same "QObject" context.
const char* const kCategoryNames[] = {
    QT_TRANSLATE_NOOP("QObject", "All Files"), QT_TRANSLATE_NOOP("QObject", "Photo"),
    QT_TRANSLATE_NOOP("QObject", "Document"),  QT_TRANSLATE_NOOP("QObject", "Video"),
    QT_TRANSLATE_NOOP("QObject", "Audio"),     QT_TRANSLATE_NOOP("QObject", "Archive"),
    QT_TRANSLATE_NOOP("QObject", "Other"),
};

const char* CategoryKey(const QString& text)
{
    for (const char* name : kCategoryNames)
        if (text == QLatin1String(name))
            return name;
    return nullptr;
}

} // namespace

bool IsCategoryName(const QString& text)
{
    return CategoryKey(text) != nullptr;
}

void TranslateCategoryName(QString& text)
{
    if (const char* key = CategoryKey(text))
        text = QCoreApplication::translate("QObject", key);
}

void TranslateCategoryPath(QString& path)
{
    // Without a slash this is -1, and left(-1) gives the whole path.
    const int first = path.indexOf(QLatin1Char('/'));
    QString root = path.left(first);
    if (!IsCategoryName(root))
        return;
    TranslateCategoryName(root);
    if (first < 0) {
        path = root;
        return;
    }
    // In "All Files/Photo/JPG" first is 9 and second is 15: "Photo" is translated and "/JPG" is
    // appended unchanged.
    const int second = path.indexOf(QLatin1Char('/'), first + 1);
    QString category = path.mid(first + 1, second < 0 ? -1 : second - first - 1);
    TranslateCategoryName(category);
    path = root + QLatin1Char('/') + category + (second < 0 ? QString() : path.mid(second));
}
