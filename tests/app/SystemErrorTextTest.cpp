// A failed save names its cause in the interface language when it is a common one, and
// in the system's own words otherwise.
#include "SystemErrorText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <cerrno>
#include <cstring>

TEST(SystemErrorText, CommonCausesAreTranslatedOthersKeepTheSystemText)
{
    const struct {
        const char* language;
        int error;
        const char* shown;  // nullptr: the system's text
    } cases[] = {
        {"English", EFBIG, "The file is too large for this disk"},
        {"English", EDQUOT, "Not enough space on the disk"},
        {"German", EROFS, "Der Datenträger ist schreibgeschützt"},
        {"German", EPERM, "Zugriff verweigert"},
        {"Spanish", ENXIO, "El dispositivo no está conectado"},
        {"German", ENOTSOCK, nullptr},
        {"German", 0, nullptr},
        {"German", -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.error));
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(c.language)));
        QCoreApplication::installTranslator(&catalogue);
        EXPECT_EQ(SystemErrorText::Shown(c.error),
                  c.shown != nullptr ? QString::fromUtf8(c.shown) : QString::fromLocal8Bit(std::strerror(c.error)));
        QCoreApplication::removeTranslator(&catalogue);
    }
}
