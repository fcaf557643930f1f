// Texts that show a count take the plural form of the interface language for that count.
#include "ScanEndText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

TEST(CountTexts, TheUnreadableSectorCountChoosesThePluralForm)
{
    const struct {
        const char* language;
        unsigned long long sectors;
        const char* start;
    } cases[] = {
        {"German", 1, "Nicht lesbarer Sektor: 1. "},
        {"German", 2, "Nicht lesbare Sektoren: 2. "},
        // Beyond what the plural rules take: the number stays whole, the form is the plural's.
        {"German", 5000000000ULL, "Nicht lesbare Sektoren: 5000000000. "},
        {"French", 1, "Secteur illisible : 1. "},
        {"French", 3, "Secteurs illisibles : 3. "},
        {"English", 1, "Sectors that could not be read: 1. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.sectors));
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(c.language)));
        QCoreApplication::installTranslator(&catalogue);
        EXPECT_TRUE(ScanEndText::UnreadableSectors(c.sectors).startsWith(QString::fromUtf8(c.start)))
            << ScanEndText::UnreadableSectors(c.sectors).toStdString();
        EXPECT_EQ(ScanEndText::UnreadableSectors(0), QString());
        QCoreApplication::removeTranslator(&catalogue);
    }
}
