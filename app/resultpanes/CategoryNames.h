#ifndef FENNICK_CATEGORYNAMES_H
#define FENNICK_CATEGORYNAMES_H

#include <QString>

// The type tree's root and categories are made with fixed English names ("All Files",
// "Photo", ...). Where such a name is shown it is translated at that moment, so a
// language change shows on the next repaint. Only an exact, case-sensitive match is a
// category: a file or folder a disk happens to call "Audio" is shown as it is named.
bool IsCategoryName(const QString& text);
// Replaces a category name by its translation in place; any other text is left alone.
void TranslateCategoryName(QString& text);
// The same for a folder path of the type tree ("All Files/Photo/JPG"): its root and, below
// a category root, its category are translated, as the tree shows them; a name further
// down came from a disk and is left alone.
void TranslateCategoryPath(QString& path);

#endif
