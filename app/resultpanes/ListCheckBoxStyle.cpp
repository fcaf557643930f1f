/*
 * Joins the first rules of a fixed table into one style sheet, filling each with the image path
 * CResourceMgr returns for its name.
 */
#include "ListCheckBoxStyle.h"

#include "CResourceMgr.h"

#include <algorithm>

QString ListCheckBoxStyleSheet(CheckBoxImageSet set, int rules)
{
    static const char* const kRules[][2] = {
        {"QCheckBox::indicator:unchecked { image: url(%1);}", "normal"},
        {"QCheckBox::indicator:unchecked:hover {image: url(%1);}", "hover"},
        {"QCheckBox::indicator:checked {image: url(%1);}", "selected"},
        {"QCheckBox::indicator:checked:hover {image: url(%1);}", "selected_hover"},
        {"QCheckBox::indicator:indeterminate {image: url(%1);}", "half_selected"},
        {"QCheckBox::indicator:indeterminate:hover {image: url(%1);}", "half_selected_hover"},
        {"QCheckBox::indicator:unchecked:disabled {image: url(%1);}", "disable"},
    };
    // With Header the second rule asks for checkbox32_hover, with Row for checkbox_hover.
    const QString prefix = set == CheckBoxImageSet::Header ? QStringLiteral("/checkbox/checkbox32_")
                                                           : QStringLiteral("/checkbox/checkbox_");
    // The upper bound is the table's row count and has to grow with it; -1 gives an empty sheet
    // and 6 leaves out the disabled rule.
    const int count = std::clamp(rules, 0, 7);
    QString sheet;
    for (int i = 0; i < count; ++i)
        sheet += QString::fromLatin1(kRules[i][0])
                     .arg(CResourceMgr::GetPicResource(prefix + QLatin1String(kRules[i][1]), 0));
    return sheet;
}
