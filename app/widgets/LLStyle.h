// Fixed style sheets that give standard Qt widgets the program's look.
#ifndef FENNICK_WIDGETS_LLSTYLE_H
#define FENNICK_WIDGETS_LLSTYLE_H

#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace LL {
// Four rules (hover, pressed, disabled, normal), each with its text style and the
// folder immediately followed by its image name as background.
void SetPushButtonStyle(QPushButton* button, const QString& normalImage, const QString& hoverImage,
                        const QString& pressedImage, const QString& disabledImage, const QString& normalStyle,
                        const QString& hoverStyle, const QString& pressedStyle, const QString& disabledStyle,
                        const QString& imageFolder);
// The style sheet SetPushButtonStyle gives, for callers that compose their own.
QString PushButtonStyleSheet(const QString& normalImage, const QString& hoverImage, const QString& pressedImage,
                             const QString& disabledImage, const QString& normalStyle, const QString& hoverStyle,
                             const QString& pressedStyle, const QString& disabledStyle, const QString& imageFolder);
void SetVerticalScrollbar(QScrollBar* bar);
void SetDetailVerticalScrollbar(QScrollBar* bar);
void SetTableWidgetScrollbar(QScrollBar* bar);
void SetHorizontalScrollbar(QScrollBar* bar);
void SetTableWidgetVerticalScrollBarStyle(QTableWidget* table);
void SetFrameStyle(QFrame* frame);
void SetImageLoadFrame(QScrollArea* area);
void SetImageLoadSpacing(QGridLayout* layout);
void SetWidgetFrame(QWidget* widget, QString color, long width);
void SetTableWidgetFrame(QTableWidget* table);
void SetSearchAttributes(QLineEdit* edit);
// Shows the text elided on the right to the width (in the application's default font)
// and the full text as tool tip, both as plain text.
void SetLabelText(QLabel* label, QString text, long width);
void SetTableWidgetStyle(QTableWidget* table);
}

#endif
