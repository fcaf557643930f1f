// The programs' debug lines reach the console only when asked for: in a normal run the
// everyday events (a list's check boxes released, a property list that does not parse)
// print nothing; the logging rules for "fennick.debug" bring them back.
#include "CheckBoxDelegate.h"
#include "PListParser.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLoggingCategory>
#include <QStringList>

#include <functional>

namespace {

QStringList g_printed;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { g_printed.append(text); }

// What the action prints under the rules given.
QStringList PrintedBy(const std::function<void()>& action, const QString& rules)
{
    QLoggingCategory::setFilterRules(rules);
    g_printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepMessage);
    action();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    return g_printed;
}

}  // namespace

TEST(QuietConsole, DebugLinesOnlyWhenAskedFor)
{
    const struct {
        const char* what;
        std::function<void()> action;
    } cases[] = {
        {"a list's check box delegate goes", [] { delete new CheckBoxDelegate; }},
        {"a property list does not parse",
         [] {
             QByteArray bytes("<plist><dict><key>a</key>");
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::ReadOnly);
             PListParser::parsePList(&buffer);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList normal = PrintedBy(c.action, QString());
        EXPECT_TRUE(normal.isEmpty()) << normal.join('\n').toStdString();
        EXPECT_FALSE(PrintedBy(c.action, QStringLiteral("fennick.debug.debug=true")).isEmpty());
    }
}
